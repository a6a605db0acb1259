// The game scene's making: the video-ads decision, the names scripts see, the construction
// order and the listeners.

#include "game/game_scene.h"

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "game/board/board_touches.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "rules/plom_define.h"
#include "rules/search.h"

std::unique_ptr<engine::Scene> GAME2VEXMORGame::scene() {
    return sceneWith<GAME2VEXMORGame>();
}

GAME2VEXMORGame::GAME2VEXMORGame() {
    imgBoosterButtons = {};
    imgSoundMusic = {};
    // Video ads need an initialised consent module and one of three things: non-personal ads
    // allowed, personal ads allowed, or a geography that is neither EU nor unknown. So a player
    // outside the EU passes even with both kinds of ad disallowed. The flag is only raised here; a
    // failed test leaves it as it was.
    kalimo::Consent* consent = firebase != nullptr ? firebase->consent() : nullptr;
    if (consent != nullptr && consent->isInitialized() &&
        (consent->isNonPersonalAdAllowed() || consent->isPersonalAdAllowed() ||
         !consent->getGeographyIsEuOrUnknow())) {
        kiv_canUseVideoAds = true;
    }
    // Work done per tick in each state. Five sequences share tickCounter and see steps 1, 2, 3, so
    // whoever enters one of them sets it to 0 first. Sharing works because only one state is
    // current at a time.
    stateHandlers = {
        {kStateFalling, [this](float) { doingFall(); }},
        {kStateRefill, [this](float) { doingRefill(); }},
        {kStateMerge, [this](float) { doingMerge(); }},
        {kStatePauseOpening, [this](float) { doingPauseShow(++tickCounter); }},
        {kStatePauseClosing, [this](float) { doingPauseClose(++tickCounter); }},
        {kStateNewGameShow, [this](float) { doingNewgameShow(++tickCounter); }},
        {kStateGameOverOpening, [this](float) { doingGameOverShow(++tickCounter); }},
        {kStateGameOverClosing, [this](float) { doingGameOverClose(++tickCounter); }},
        {kStateContinueRequested, [this](float) { showContinue(true); }},
        {kStateLostShake, [this](float) { doingLostShake(); }},
        {kStateSwapChoose, [this](float) { doingSwapShake(); }},
        {kStateSettle, [this](float) { doingSettle(); }},
        {kStateRemoveChoose, [this](float) { doingRemoveShake(); }},
        {kStateRemovePause, [this](float) { doingRemovePause(); }},
    };
    registerFields();
}

GAME2VEXMORGame::~GAME2VEXMORGame() {
    // The ads layer outlives the scene; an interstitial closing after the scene is gone must
    // not call back into it.
    if (interstitialCallbackSet) {
        // Only a callback set by this scene is cleared; without the flag, one set elsewhere would
        // be wiped too.
        if (AdsManager* ads = AdsManager::getInstance()) {
            ads->setInterstitalCloseCallback({});
        }
    }
}

bool GAME2VEXMORGame::init() {
    return engine::Layer::init();
}

std::int64_t GAME2VEXMORGame::sceneState() const {
    return kiv_stateGame;
}

// Layout comes first, since createPause and createGameOver read the design scale and the centres.
// The lost test waits until the board is built, because the shake turns its tiles. Input and the
// frame step are registered last, when the pictures they work on exist.
void GAME2VEXMORGame::onEntryFinished() {
    SceneBase::onEntryFinished();
    myInit();
    preloadChainMelody();
    createBg();
    createTop();
    createProgressBar();
    createBot();
    board.createMid(*this, BoardLook{});
    createPause();
    createContinue();
    createGameOver();
    board.createEffectColorPlus(*this);
    board.createEffectHexUp(*this);
    board.createEffectCut(*this);
    createEffectRemove();
    createEffectLuckyWheelGenAndPlus();
    createEffectCoinGen();
    createEffectCoinPlus();
    playMusicGame();
    // A saved board can already be lost.
    if (checkLost()) {
        enterLostShake();
    }

    auto keys = std::make_unique<engine::KeyListener>();
    // Back acts by state: it can pause, go home from the open pause dialog or start a new game
    // from the game-over dialog. Home only asks for a pause, which onPause ignores outside play
    // and remove mode or while a video offer is waiting.
    keys->onKeyPressed = [this](int keyCode) {
        if (keyCode == engine::KEY_BACK) {
            onKeyBackClicked();
        } else if (keyCode == engine::KEY_HOME) {
            onPause();
        }
    };
    // The handler has to be set before this move, which leaves keys null.
    addKeyListener(std::move(keys));
    addTouchListener(boardTouchListener(*this));
    scheduleUpdate();
}

// Runs from the constructor, when the picture pointers are still null; onEntryFinished builds the
// pictures later. Scripts look things up by these names, so renaming one breaks the scripts that
// use it.
void GAME2VEXMORGame::registerFields() {
    inspect::Registry& r = inspector();
    board.registerWith(r);
    r.field("bottomEdge", bottomEdge);
    r.field("topBarHeight", topBarHeight);
    r.field("boardAreaHeight", boardAreaHeight);
    r.field("dialogCenterY", dialogCenterY);
    r.field("boardCenterY", boardCenterY);
    r.field("coinIconX", coinIconX);
    r.field("coinIconY", coinIconY);
    r.field("logicTimer", logicTimer);
    r.field("tickCounter", tickCounter);
    r.field("shakeCounter", shakeCounter);
    // Goes back to 0 beside the saves made on pausing and at the first tick of the game-over
    // opening.
    r.field("movesSinceSave", movesSinceSave);
    r.field("mergeStep", mergeStep);
    r.field("activeTouches", activeTouches);
    r.field("fallRows", fallRows);
    r.field("fallCols", fallCols);
    r.field("fallCount", fallCount);
    r.field("hintRows", hintRows);
    r.field("hintCols", hintCols);
    r.field("slotOrderRows", slotOrderRows);
    r.field("slotOrderCols", slotOrderCols);
    r.field("scoreStep", scoreStep);
    // Raised, with interstitialWait at 0, when the game-over dialog starts to close.
    r.field("interstitialPending", interstitialPending);
    r.field("interstitialWait", interstitialWait);
    r.field("freeRemove", freeRemove);
    r.field("freeSwap", freeSwap);
    r.field("swapHasFirst", swapHasFirst);
    r.field("swapFirstRow", swapFirstRow);
    r.field("swapFirstCol", swapFirstCol);
    r.field("swapSecondRow", swapSecondRow);
    r.field("swapSecondCol", swapSecondCol);
    r.field("swapShakeStep", swapShakeStep);
    r.field("burstScale", burstScale);
    // The pause and game-over dialogs share this flag and startNewGame: their buttons set them,
    // and the end of the closing slide acts on them and clears them.
    r.field("quitToHome", quitToHome);
    r.field("startNewGame", startNewGame);
    r.field("ticketToCenter", ticketToCenter);
    r.field("ticketToCounter", ticketToCounter);
    r.field("ticketX", ticketX);
    r.field("ticketY", ticketY);
    r.field("ticketDx", ticketDx);
    r.field("ticketDy", ticketDy);
    r.field("ticketStep", ticketStep);
    r.field("ticketScale", ticketScale);
    r.field("ticketAngle", ticketAngle);
    // Writes one object per pool slot, inactive ones included, so an index in the output is the
    // slot's index and the array has 50 entries however few coins are flying.
    const auto flights = [](const std::array<CoinFlight, kCoinPoolSize>& pool) {
        nlohmann::json out = nlohmann::json::array();
        for (const CoinFlight& f : pool) {
            out.push_back({{"active", f.active},
                           {"x", f.x},
                           {"y", f.y},
                           {"dx", f.dx},
                           {"dy", f.dy},
                           {"step", f.step}});
        }
        return out;
    };
    // The getter holds its own copy of flights, a local that ends with this method, and reads the
    // pool when it is called, so scripts get the current numbers.
    r.value("coinPops", [this, flights] { return flights(coinPops); });
    r.value("coinFlights", [this, flights] { return flights(coinFlights); });

    r.item("background", background);
    r.item("topBar", topBar);
    r.item("coinGalaxy", coinGalaxy);
    r.item("coinIcon", coinIcon);
    r.item("cupIcon", cupIcon);
    r.item("pauseButton", pauseButton);
    r.item("coinLabel", coinLabel);
    r.item("bestLabel", bestLabel);
    r.item("scoreLabel", scoreLabel);
    r.item("progressBarBg", progressBarBg);
    r.item("progressBarLine", progressBarLine);
    r.item("removeButton", removeButton);
    r.item("swapButton", swapButton);
    r.item("changeBgButton", changeBgButton);
    r.item("hintButton", hintButton);
    r.item("removeVideoBadge", removeVideoBadge);
    r.item("swapVideoBadge", swapVideoBadge);
    r.item("removeCoinIcon", removeCoinIcon);
    r.item("swapCoinIcon", swapCoinIcon);
    r.item("removePriceLabel", removePriceLabel);
    r.item("swapPriceLabel", swapPriceLabel);
    r.item("ticketSprite", ticketSprite);
    // Shares its name with the value registered above: that one gives the flight numbers, this one
    // the pictures.
    r.item("coinPops", coinPopPictures);
    r.item("coinFlights", coinFlightPictures);
    r.item("removeBurst", removeBurstPictures);
    registerBoosterAndDialogFields(r);
}
