// Remembering and putting back the game under the tutorial, and the reload of the saved game.

#include "tutorial/tutorial_start.h"

#include <algorithm>

#include "rules/save_file.h"

void TutorialStart::take() {
    std::copy(&kiv_arrPlom_current[0][0], &kiv_arrPlom_current[0][0] + PLOMDefine::SLOTS,
              &board[0][0]);
    std::copy(&kiv_arrPlom_coin[0][0], &kiv_arrPlom_coin[0][0] + PLOMDefine::SLOTS, &coins[0][0]);
    score = kiv_score;
    scoreNew = kiv_scoreNew;
    coin = kiv_coin;
}

void TutorialStart::restore() const {
    std::copy(&board[0][0], &board[0][0] + PLOMDefine::SLOTS, &kiv_arrPlom_current[0][0]);
    std::copy(&coins[0][0], &coins[0][0] + PLOMDefine::SLOTS, &kiv_arrPlom_coin[0][0]);
    kiv_score = score;
    kiv_scoreNew = scoreNew;
    kiv_coin = coin;
}

bool boardIsPlayable() {
    const std::int32_t* first = &kiv_arrPlom_current[0][0];
    return std::all_of(first, first + PLOMDefine::SLOTS,
                       [](std::int32_t v) { return v >= 1 && v <= PLOMDefine::MAX_LOADED_TILE; });
}

void reloadSavedGame(const TutorialStart& start) {
    // The file names every slot and only the coins that are there: read it onto an empty
    // board without coins, so that a slot it leaves out stays empty and counts as damage
    // rather than keeping a tutorial tile.
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            kiv_arrPlom_current[r][c] = 0;
            kiv_arrPlom_coin[r][c] = false;
        }
    }
    if (!loadKIV() || !boardIsPlayable()) {
        start.restore();
    }
}
