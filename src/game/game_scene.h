// GAME2VEXMORGame: the game scene. When its entry has finished it lays itself out from the
// screen factors, builds every picture it will ever show (background, top bar and progress
// bar, booster row, board, dialogs, effect pools) and from then on only moves, shows, hides and
// re-images them. A per-frame step counts the score up, breathes the pulses and advances the
// wheel's play timer, and runs one logic tick whenever more than 0.02 s have gathered; the tick
// advances the effects, then does the work of the current kiv_stateGame.
// The board's pictures, chain drawing and effects live in BoardView (shared with the tutorial).
// The rules (chain, refill, searches, new game, saved game) live in src/rules and are only
// called from here. Depends on SceneBase, the rules' globals, the picture tables and the audio.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_base.h"
#include "base/state_handlers.h"
#include "game/board/board_view.h"
#include "game/boosters/video_offer.h"
#include "game/dialogs/continue_offer.h"
#include "game/dialogs/game_over_dialog.h"
#include "game/dialogs/pause_dialog.h"
#include "rules/refill.h"
#include "rules/search.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
struct Touch;
}  // namespace engine

namespace inspect {
class Registry;
}

// Pools of the rewards during play.
inline constexpr std::size_t kCoinPoolSize = 50;
inline constexpr std::size_t kRemoveBurstSize = 50;
// Ticks of each leg of a coin or ticket flight.
inline constexpr std::int32_t kFlightTicks = 20;

// One bonus coin or coin flight.
struct CoinFlight {
    bool active = false;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    std::int32_t step = 0;
};

// One particle of the removal burst.
struct RemoveParticle {
    float radius = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;
};

class GAME2VEXMORGame : public SceneBase, public FallList, public HintSearch {
  public:
    // A scene holding a GAME2VEXMORGame layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();
    // Every picture the game scene can show (the board's tiles, lines, circles and pop-ups of
    // every value, the bars, the boosters in each state, the dialogs, the effects and the
    // background of the current style), for decoding before the scene is made.
    static std::vector<std::string> pictures();

    // Decides kiv_canUseVideoAds from the consent module and names the fields for scripts.
    GAME2VEXMORGame();
    ~GAME2VEXMORGame() override;

    bool init() override;
    // Builds the screen in its fixed order, runs the lost test of a saved board and registers
    // the key and touch listeners and the per-frame step.
    void onEntryFinished() override;

    const char* sceneName() const override { return "GAME2VEXMORGame"; }
    std::int64_t sceneState() const override;

    // --- construction and layout (game_scene_layout.cpp) ---------------------------------------
    void myInit();
    void createBg();
    void getxyTouch(const std::vector<engine::Touch>& touches, int& x, int& y) const;
    void getxyTouchFloat(const std::vector<engine::Touch>& touches, float& x, float& y) const;

    // --- touch (game_scene_touch.cpp) -----------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    void onTouchesCancelled(const std::vector<engine::Touch>& touches);

    // --- per-frame step and states (game_scene_tick.cpp, game_scene_merge.cpp) -------------------
    void update(float dt) override;
    // One logic tick: rings, interstitial check, effects, swap animation, the state's work.
    void tick(float dt);
    // The released chain becomes the merge sequence (state 12).
    void releaseChain();
    void doingMerge();
    void doingRefill();
    void doingFall();
    void doingSettle();
    void doingLostShake();
    // One step of a shake (lost board, remove mode): tiles of 1 to highest turn to the step's
    // angle, and the step counter goes round its eight angles.
    void shakeTiles(std::int32_t highest);
    void doingRemovePause();
    // Enters the lost shake: state 25, counters 0, every tile upright.
    void enterLostShake();
    // The new-game show, one call per tick of state 20 with step 1, 2, 3, ...
    void doingNewgameShow(std::int32_t step);
    // The data and board steps of a new game (first step of the show).
    void newGame();

    // --- top bar (game_scene_top_bar.cpp) ---------------------------------------------------
    void createTop();
    void createProgressBar();
    void updateProgressBar();
    void updateScoreLabel();
    void updateBestLabel();
    void updateCoinLabel();

    // --- rewards (game_scene_rewards.cpp) ----------------------------------------------------
    void createEffectCoinGen();
    void createEffectCoinPlus();
    void createEffectLuckyWheelGenAndPlus();
    void setupEffectCoinGen(float x0, float y0, float x1, float y1);
    void setupEffectCoinPlus(float x, float y);
    void setupEffectLuckyWheelGenAndPlus();
    void doingEffectCoinGen(float dt);
    void doingEffectCoinPlus(float dt);
    void doingLuckyWheelGenAndPlus(float dt);

    // --- boosters (boosters/*.cpp) ------------------------------------------------------------
    void createBot();
    void updateBotButtonStatus();
    // A booster used: its price taken from the coins and raised, unless a video granted it
    // (the grant is used up either way), then the row's look follows the coins.
    void payForBooster(bool& free, std::int64_t& price, engine::Label* priceLabel);
    void onRemove(engine::MenuItem* sender);
    void onSwap(engine::MenuItem* sender);
    void onHint(engine::MenuItem* sender);
    void onChangeBg(engine::MenuItem* sender);
    // Enters remove mode from play, leaves it (with the lost test) from remove mode.
    void doRemove();
    void doSwap();
    void onRemove_byVideo();
    void onSwap_byVideo();
    void doRemove_byVideo();
    void doSwap_byVideo();
    // Every way into swap mode: state 27, selection cleared, hand marks on, button pressed.
    void enterSwapMode();
    // Hammer marks on every tile, the remove button pressed, state 34 (no coins taken yet).
    void enterRemoveMode();
    // Remove mode left without a lost test: tiles upright, hammers hidden, button released.
    void clearRemoveMode();
    // Every tile upright, with its hammer mark shown or hidden.
    void markTiles(bool marked);
    void createEffectRemove();
    void setupEffectRemove(float x, float y);
    void doingEffectRemove(float dt);
    void doingEffectSwap();
    void doingRemoveShake();
    void doingSwapShake();
    void onTouchRemoveMode(const std::vector<engine::Touch>& touches);
    void onTouchSwapMode(const std::vector<engine::Touch>& touches);
    // A tile picked for the swap: the pick sound, the tile upright, the mark on it, a pulse.
    void markSwapPick(std::int32_t r, std::int32_t c, engine::MenuItem* mark);

    // --- dialogs (dialogs/*.cpp) ---------------------------------------------------------------
    void createPause();
    void onPause();
    void showPause(bool show);
    void doingPauseShow(std::int32_t t);
    void doingPauseClose(std::int32_t t);
    void updatexyPause(float dx);
    void onPauseResume(engine::MenuItem* sender);
    void onPauseNewgame(engine::MenuItem* sender);
    void onPauseQuit(engine::MenuItem* sender);
    void onSound(engine::MenuItem* sender);
    void onMusic(engine::MenuItem* sender);
    void onKeyBackClicked();
    void createContinue();
    void showContinue(bool show);
    void updateContinueBotButtonStatus();
    void onContinueClose(engine::MenuItem* sender);
    void onContinueRemove(engine::MenuItem* sender);
    void onContinueSwap(engine::MenuItem* sender);
    void onContinueRemove_byVideo();
    void onContinueSwap_byVideo();
    void doContinueRemove_byVideo();
    void doContinueSwap_byVideo();
    void createGameOver();
    void showGameOver(bool show);
    void doingGameOverShow(std::int32_t t);
    void doingGameOverClose(std::int32_t t);
    void updatexyRetry(float dx);
    void newGameAndQuit();
    void onGameOverNewgame(engine::MenuItem* sender);
    void onGameOverQuit(engine::MenuItem* sender);
    void onGameOverTop10(engine::MenuItem* sender);
    void onGameOverShare(engine::MenuItem* sender);
    // The click, the closing slide from its start and the interstitial check asked for.
    void startGameOverClose();
    void onNone(engine::MenuItem* sender);
    // A press of one of the scene's own buttons.
    using ItemHandler = void (GAME2VEXMORGame::*)(engine::MenuItem*);
    // A menu item on these pictures at this place and scale; a press calls the handler (none:
    // a picture that takes no press).
    std::unique_ptr<engine::MenuItem> makeItem(const std::string& normal,
                                               const std::string& pressed, engine::Vec2 at,
                                               float scale, ItemHandler handler);
    // A dialog's full-screen blocker at this scale, in a menu of its own over the board, so
    // that no touch reaches what lies under the dialog.
    engine::MenuItem* addBlocker(float scale);
    // Running score pop-ups credited now, the score raised to its target and the best to the
    // score, with their labels (before a save that must hold every point earned).
    void creditPendingScore();
    // Names the boosters' and dialogs' fields and pictures for scripts.
    void registerBoosterAndDialogFields(inspect::Registry& r);
    // The scene's menus take touches or not (a video on screen holds them).
    void setMenusEnabled(bool enabled);

    // The board's pictures, chain and effects.
    BoardView board;

    // --- picture paths kept by the scene ------------------------------------------------------
    std::array<std::string, 10> imgEffectRemove;
    std::array<std::string, 6> imgBoosterButtons;
    std::array<std::string, 8> imgSoundMusic;

    // --- layout values (with the board's: designScale, tileScale, pitches, boardLeft/Top,
    // centerX, markRowY, touchX/Y) -----------------------------------------------------------
    float bottomEdge = 0.0f;
    float topBarHeight = 0.0f;
    float boardAreaHeight = 0.0f;
    float dialogCenterY = 0.0f;
    float boardCenterY = 0.0f;
    float coinIconX = 0.0f;
    float coinIconY = 0.0f;

    // --- other fields -----------------------------------------------------------------------
    engine::MenuItem* background = nullptr;
    float logicTimer = 0.0f;
    std::int32_t tickCounter = 0;
    std::int32_t shakeCounter = 0;
    std::int32_t movesSinceSave = 0;
    std::int32_t mergeStep = 0;
    std::int32_t activeTouches = 0;
    std::int64_t scoreStep = 0;
    bool interstitialPending = false;
    std::int32_t interstitialWait = 0;
    bool interstitialCallbackSet = false;  // its close callback points at this scene

    // --- top bar ----------------------------------------------------------------------------
    engine::MenuItem* topBar = nullptr;
    engine::MenuItem* coinGalaxy = nullptr;
    engine::MenuItem* coinIcon = nullptr;
    engine::MenuItem* cupIcon = nullptr;
    engine::MenuItem* pauseButton = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* bestLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::MenuItem* progressBarBg = nullptr;
    engine::MenuItem* progressBarLine = nullptr;

    // --- boosters (built by the booster row) ------------------------------------------------
    engine::MenuItem* removeButton = nullptr;
    engine::MenuItem* swapButton = nullptr;
    engine::MenuItem* changeBgButton = nullptr;
    engine::MenuItem* hintButton = nullptr;
    engine::MenuItem* removeVideoBadge = nullptr;
    engine::MenuItem* swapVideoBadge = nullptr;
    engine::MenuItem* removeCoinIcon = nullptr;
    engine::MenuItem* swapCoinIcon = nullptr;
    engine::Label* removePriceLabel = nullptr;
    engine::Label* swapPriceLabel = nullptr;
    bool freeRemove = false;
    bool freeSwap = false;
    bool swapHasFirst = false;
    std::int32_t swapFirstRow = 0;
    std::int32_t swapFirstCol = 0;
    std::int32_t swapSecondRow = 0;
    std::int32_t swapSecondCol = 0;
    std::int32_t swapShakeStep = 0;
    std::array<RemoveParticle, kRemoveBurstSize> removeBurst{};
    std::array<engine::MenuItem*, kRemoveBurstSize> removeBurstPictures{};
    bool removeBurstActive = false;
    std::int32_t removeBurstStep = 0;
    float removeBurstCenterX = 0.0f;
    float removeBurstCenterY = 0.0f;
    float burstScale = 0.8f;

    VideoOffer videoOffer;

    // --- dialogs (built by the pause, continue and game-over dialogs) --------------------------
    PauseDialog pauseDialog;
    ContinueOffer continueOffer;
    GameOverDialog gameOver;
    bool quitToHome = false;
    bool startNewGame = false;

    // --- rewards during play -------------------------------------------------------------------
    std::array<CoinFlight, kCoinPoolSize> coinPops{};
    std::array<CoinFlight, kCoinPoolSize> coinFlights{};
    std::array<engine::MenuItem*, kCoinPoolSize> coinPopPictures{};
    std::array<engine::MenuItem*, kCoinPoolSize> coinFlightPictures{};
    engine::MenuItem* ticketSprite = nullptr;
    bool ticketToCenter = false;
    bool ticketToCounter = false;
    float ticketX = 0.0f;
    float ticketY = 0.0f;
    float ticketDx = 0.0f;
    float ticketDy = 0.0f;
    std::int32_t ticketStep = 0;
    float ticketScale = 0.2f;
    float ticketAngle = 0.0f;
    // A ticket earned before its picture was built (a saved count of 300 at entry) starts
    // when the picture is built.
    bool ticketStartPending = false;

  private:
    void registerFields();
    // The menus of the top bar; dialogs and boosters add their own.
    engine::Menu* pauseMenu = nullptr;
    StateHandlers<std::int32_t> stateHandlers;
};
