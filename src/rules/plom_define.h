// The game's process-wide state: the 6 x 6 board and its marks, scores, coins, booster prices,
// lucky-wheel progress, switches, screen factors and the scene state number, all plain globals
// read and written in place on the main thread. Also the neighbour rule and the two geometric
// helpers of the chain drawing. The saved-game file mirrors most of these.
// Standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/game_states.h"
#include "rules/number_text.h"

// Board dimensions, tile value limits and the neighbour rule.
class PLOMDefine {
  public:
    static constexpr std::int32_t ROWS = 6;
    static constexpr std::int32_t COLS = 6;
    static constexpr std::int32_t SLOTS = ROWS * COLS;
    // Highest value a merge can produce (face value 2^20).
    static constexpr std::int32_t MAX_TILE = 20;
    // Highest value a loaded board may hold; 21 and 22 are drawn as 20.
    static constexpr std::int32_t MAX_LOADED_TILE = 22;
    static constexpr std::int32_t BACKGROUND_COUNT = 15;

    // True when (row, col) lies on the board.
    static constexpr bool isOnBoard(std::int32_t row, std::int32_t col) {
        return row >= 0 && row < ROWS && col >= 0 && col < COLS;
    }
    // True when two different slots differ by at most 1 in row and in column.
    static constexpr bool isNeighbour(std::int32_t r1, std::int32_t c1, std::int32_t r2,
                                      std::int32_t c2) {
        const std::int32_t dr = r1 > r2 ? r1 - r2 : r2 - r1;
        const std::int32_t dc = c1 > c2 ? c1 - c2 : c2 - c1;
        return dr <= 1 && dc <= 1 && (dr != 0 || dc != 0);
    }
};

// The board, indexed [row][col], row 0 at the top. A value v shows 2^v; 0 is an empty slot.
extern std::int32_t kiv_arrPlom_current[PLOMDefine::ROWS][PLOMDefine::COLS];
// Coin carried by the tile in each slot.
extern bool kiv_arrPlom_coin[PLOMDefine::ROWS][PLOMDefine::COLS];
// Columns above the slots of the last released chain; nothing reads it.
extern bool kiv_arrPlom_change[PLOMDefine::ROWS][PLOMDefine::COLS];
// Visited marks of the searches for three connected equal tiles.
extern bool kiv_arrPlom_visit[PLOMDefine::ROWS][PLOMDefine::COLS];

// Scores and coins.
extern std::int64_t kiv_score;             // score as shown; counts up toward kiv_scoreNew
extern std::int64_t kiv_scoreNew;          // score target: credited points land here first
extern std::int64_t kiv_best;              // best score
extern std::int64_t kiv_coin;              // coin balance
extern std::int64_t kiv_coinValue1Remove;  // price of the remove booster
extern std::int64_t kiv_coinValue3Swap;    // price of the swap booster
extern std::int32_t kiv_curMaxNumber;      // highest tile value of the current game
extern std::int32_t kiv_niceMaxNumber;     // persisted only
extern std::int32_t kiv_nHint;             // persisted only

// Lucky-wheel progress.
extern std::int32_t kiv_nSpin;        // free spins owned
extern std::int32_t kiv_progressBar;  // whole seconds of play toward the next spin, 0 to 300
extern float kiv_dt;                  // fraction of a second not yet counted

// Settings.
extern bool kiv_hasSound;
extern bool kiv_hasMusic;
extern std::int32_t kiv_style;  // background 0 to 14
extern std::array<std::string, PLOMDefine::BACKGROUND_COUNT> imgBgKIV;
extern std::int32_t kiv_countLaunch;  // 0 or 1, flips on each launch that starts play
extern std::int32_t kiv_typeBot;      // written to the saved game, never read back

// Screen geometry in design units, set at start-up from the visible area.
extern float kiv_scrWidth;
extern float kiv_scrHeight;
extern float kiv_rate;        // height / width
extern float kiv_rateScale;   // width / 800
extern float kiv_wSlot;       // width / 10: unit of tile offsets and effect distances
extern float kiv_hSlot;       // equal to kiv_wSlot
extern float kiv_1part2Slot;  // kiv_wSlot * 0.5
extern float kiv_1part4Slot;  // kiv_wSlot * 0.25

// Flags and other shared values.
extern std::int32_t kiv_stateGame;  // see rules/game_states.h
extern bool kiv_isHomeScreen;
extern bool kiv_showTuto;
extern bool g_isFirstLaunch;
extern bool kiv_isShowGDPR;
extern bool kiv_canUseVideoAds;
extern std::string g_sdFolder;  // writable directory holding the saved game
extern std::int32_t m_countLostAds;
extern bool m_doOnceAds;

// Text buffers of the number formatter (rules/number_text.h).
extern char strCurScore[20];
extern char strCurScore2[20];

// Distance between two points; 0 when they are equal.
float dodaiAB(float x1, float y1, float x2, float y2);
// Direction from the first point to the second in degrees, 0 to 360, counter-clockwise from
// the positive x axis with y up (right 0, up 90, left 180, down 270); 0 when they are equal.
float gocAB(float x1, float y1, float x2, float y2);
