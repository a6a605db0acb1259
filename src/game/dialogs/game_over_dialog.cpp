// The game-over dialog: its opening saves the finished game with every point earned, it
// slides in from the right, and offers a new game, the way home (which ends the game first),
// the leaderboard and sharing. Closing it slides it out and asks for the interstitial check.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "audio/audio.h"
#include "base/inspector.h"
#include "base/scene_flow.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/dialogs/dialog_font.h"
#include "game/game_scene.h"
#include "game/game_sounds.h"
#include "platform/app_utils.h"
#include "platform/game_center.h"
#include "resources/image_tables.h"
#include "rules/number_text.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

namespace {

constexpr std::int32_t kSoundTop10 = 34;
// Opening: shown at 2, left a slot a tick at 3..14, right half a slot at 15..18, open from 19.
constexpr std::int32_t kSaveAt = 1;
constexpr std::int32_t kGameOverShowAt = 2;
constexpr std::int32_t kGameOverOpenLeftFrom = 3;
constexpr std::int32_t kGameOverOpenLeftTo = 14;
// The opening nets 10 slots left: 12 ticks of a whole slot, less 4 ticks of half a slot back. The
// items wait kiv_scrWidth to the right, so they land on their laid-out places only if that width
// equals 10 * kiv_wSlot; these ticks have to change together.
constexpr std::int32_t kGameOverOpenRightTo = 18;
constexpr std::int32_t kGameOverOpenDoneTick = 19;
// Closing: left half a slot at 1..4, right a slot at 5..16 (the blocker hidden at 12), done
// from 18.
constexpr std::int32_t kGameOverCloseLeftTo = 4;
constexpr std::int32_t kGameOverCloseRightFrom = 5;
// Undoes the opening: 4 half slots left and 12 whole slots right net 10 slots back to the waiting
// places.
constexpr std::int32_t kGameOverCloseRightTo = 16;
// Before tick 12 the group has gone 2 slots left and 7 right, so the blocker disappears when the
// dialog is 5 of its 10 slots out.
constexpr std::int32_t kBlockerHiddenAt = 12;
constexpr std::int32_t kGameOverCloseDoneTick = 18;
// Going home deals a board of 1 to 4 (a new game from the dialogs deals 1 to 3).
constexpr std::int32_t kQuitDealValues = 4;
constexpr std::int64_t kBoosterStartPrice = 20;
constexpr std::int32_t kStartMaxNumber = 4;

}  // namespace

// createGameOver copies this order into the slide by index, so an item added here needs
// kGameOverItems raised too.
std::array<engine::Node*, kGameOverItems> GameOverDialog::all() const {
    return {overBlocker,     overPanel,      overBestLabel,   overScoreLabel, overNewGameButton,
            overCloseButton, overHomeButton, overTop10Button, overShareButton};
}

void GameOverDialog::registerWith(inspect::Registry& r) {
    r.item("overBlocker", overBlocker);
    r.item("overPanel", overPanel);
    r.item("overBestLabel", overBestLabel);
    r.item("overScoreLabel", overScoreLabel);
    r.item("overNewGameButton", overNewGameButton);
    r.item("overCloseButton", overCloseButton);
    r.item("overHomeButton", overHomeButton);
    r.item("overTop10Button", overTop10Button);
    r.item("overShareButton", overShareButton);
}

// Lays each item out at its open place, then moves the whole group a screen to the right and
// records that as the waiting place. The open place is not stored: the opening slide gets back to
// it only through the sum of its steps.
void GAME2VEXMORGame::createGameOver() {
    GameOverDialog& d = gameOver;
    const float s = board.designScale;
    const float ws = kiv_wSlot;
    const float cx = board.centerX;
    const float cy = dialogCenterY - 0.4f * ws;
    auto label = [this](engine::Color colour, engine::Vec2 at) {
        auto made = engine::Label::create("0", kDialogFont, 74.0f * board.designScale);
        made->setTextColor(colour);
        made->setPosition(at);
        return addChild(std::move(made), 1);
    };

    d.overBlocker = addBlocker(12.0f * s);
    d.overPanel = addChild(makeItem(getImgGame(28), getImgGame(28), {cx, cy}, s, nullptr), 1);
    d.overBestLabel = label({255, 210, 0, 255}, {cx + 2.2f * ws, cy + 0.6f * ws});
    d.overScoreLabel = label({40, 200, 40, 255}, {cx - 2.18f * ws, cy + 0.6f * ws});
    auto newGame = makeItem(getImgGame(394), getImgGame(395), {cx, cy - 2.5f * ws}, s,
                            &GAME2VEXMORGame::onGameOverNewgame);
    // Close shares the new-game handler, so dismissing the dialog also starts a new game.
    auto close =
        makeItem(getImgWatchAnAds(422), getImgWatchAnAds(423), {cx + 3.8f * ws, cy + 4.6f * ws},
                 1.25f * s, &GAME2VEXMORGame::onGameOverNewgame);
    auto home = makeItem(getImgGame(385), getImgGame(386), {cx - 2.6f * ws, cy - 2.7f * ws},
                         0.75f * s, &GAME2VEXMORGame::onGameOverQuit);
    auto top10 = makeItem(getImgGame(390), getImgGame(391), {cx + 2.6f * ws, cy - 2.7f * ws},
                          0.75f * s, &GAME2VEXMORGame::onGameOverTop10);
    // The share button waits far outside the screen.
    auto share =
        makeItem(getImgGame(392), getImgGame(393), {cx + kiv_scrWidth, cy - 2.0f * kiv_scrHeight},
                 0.9f * s, &GAME2VEXMORGame::onGameOverShare);
    auto menu = engine::Menu::create();
    d.overNewGameButton = menu->addChild(std::move(newGame));
    d.overHomeButton = menu->addChild(std::move(home));
    d.overTop10Button = menu->addChild(std::move(top10));
    d.overShareButton = menu->addChild(std::move(share));
    d.overCloseButton = menu->addChild(std::move(close));
    addChild(std::move(menu), 1);

    // The slide needs its nodes before updatexyRetry can move them, and rememberWaiting has to
    // follow the move, or putAway would return the items to their open places.
    const auto items = d.all();
    for (std::size_t i = 0; i < items.size(); ++i) {
        d.slide.items[i].node = items[i];
    }
    updatexyRetry(kiv_scrWidth);
    d.slide.rememberWaiting();
    for (engine::Node* node : d.all()) {
        node->setVisible(false);
    }
}

// Moves by a difference, so places add up from tick to tick until putAway resets them.
void GAME2VEXMORGame::updatexyRetry(float dx) {
    gameOver.slide.moveAll(dx);
}

void GAME2VEXMORGame::showGameOver(bool visible) {
    for (engine::Node* node : gameOver.all()) {
        if (node != nullptr) {
            node->setVisible(visible);
        }
    }
    if (!visible) {
        return;
    }
    if (gameOver.overScoreLabel != nullptr) {
        gameOver.overScoreLabel->setString(cvtInt2CharCurScore(kiv_score));
    }
    if (gameOver.overBestLabel != nullptr) {
        gameOver.overBestLabel->setString(cvtInt2CharCurScore(kiv_best));
    }
}

// The state table passes ++tickCounter, so t runs 1, 2, 3. Whoever enters the opening state has to
// set tickCounter to 0 first, or the save at tick 1 is missed.
void GAME2VEXMORGame::doingGameOverShow(std::int32_t t) {
    const float ws = kiv_wSlot;
    if (t == kSaveAt) {
        // Has to come before the save: with a shown score of 900, a target of 1000 and no pop-ups
        // running, 1000 is saved instead of 900.
        creditPendingScore();
        saveKIV();
        movesSinceSave = 0;
    } else if (t == kGameOverShowAt) {
        showGameOver(true);
    } else if (t >= kGameOverOpenLeftFrom && t <= kGameOverOpenLeftTo) {
        updatexyRetry(-ws);
    } else if (t > kGameOverOpenLeftTo && t <= kGameOverOpenRightTo) {
        updatexyRetry(ws / 2.0f);
    }
    // The state table has no entry for the open state, so the slide stops here and the dialog
    // waits for a button or the back key.
    if (tickCounter >= kGameOverOpenDoneTick) {
        kiv_stateGame = kStateGameOverOpen;
    }
}

void GAME2VEXMORGame::doingGameOverClose(std::int32_t t) {
    const float ws = kiv_wSlot;
    if (t >= 1 && t <= kGameOverCloseLeftTo) {
        updatexyRetry(-ws / 2.0f);
    }
    if (t >= kGameOverCloseRightFrom && t <= kGameOverCloseRightTo) {
        if (t == kBlockerHiddenAt && gameOver.overBlocker != nullptr) {
            gameOver.overBlocker->setVisible(false);
        }
        updatexyRetry(ws);
        return;
    }
    if (tickCounter < kGameOverCloseDoneTick) {
        return;
    }
    showGameOver(false);
    // A closing slide started from the middle of the opening one ends elsewhere; the next
    // opening starts from the waiting places.
    gameOver.slide.putAway();
    kiv_stateGame = kStatePlay;
    // Home is tested first and returns, so no music starts. The finished game was saved when the
    // dialog opened; the fresh board has to be dealt before saveKIV so that it replaces that one.
    if (quitToHome) {
        newGameAndQuit();
        saveKIV();
        quitToHome = false;
        scene_flow::replaceWith(scene_flow::SceneId::Home);
        return;
    }
    playMusicGame();
    // With the counter at 0 the next tick runs doingNewgameShow(1), the step that sets up the new
    // game.
    if (startNewGame) {
        startNewGame = false;
        kiv_stateGame = kStateNewGameShow;
        tickCounter = 0;
    }
}

// The score is settled before it is cleared: with score 900, target 1000 and best 950, the best
// becomes 1000 and then both scores go to 0. Labels are left alone, because the caller replaces
// the scene.
void GAME2VEXMORGame::newGameAndQuit() {
    board.creditScorePopups();
    kiv_score = std::max(kiv_score, kiv_scoreNew);
    kiv_best = std::max(kiv_best, kiv_score);
    kiv_score = 0;
    kiv_scoreNew = 0;
    kiv_coinValue1Remove = kBoosterStartPrice;
    kiv_coinValue3Swap = kBoosterStartPrice;
    freeRemove = false;
    freeSwap = false;
    kiv_curMaxNumber = kStartMaxNumber;
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            // The remainder is 0 to 3, so tiles are 1 to 4; a slot gets a coin about one time in
            // three.
            kiv_arrPlom_current[r][c] = std::rand() % kQuitDealValues + 1;
            kiv_arrPlom_coin[r][c] = std::rand() % 3 == 1;
        }
    }
}

// The counter has to restart: left at 19 by the opening, it would make the first closing tick 20,
// past the done tick 18, and the dialog would vanish without sliding.
void GAME2VEXMORGame::startGameOverClose() {
    playSoundGame(kSoundClick);
    kiv_stateGame = kStateGameOverClosing;
    tickCounter = 0;
    interstitialPending = true;
    interstitialWait = 0;
}

void GAME2VEXMORGame::onGameOverNewgame(engine::MenuItem* /*sender*/) {
    startGameOverClose();
    startNewGame = true;
}

// Home from the pause dialog keeps the saved game; here the same flag leads to newGameAndQuit when
// the slide ends.
void GAME2VEXMORGame::onGameOverQuit(engine::MenuItem* /*sender*/) {
    startGameOverClose();
    quitToHome = true;
}

void GAME2VEXMORGame::onGameOverTop10(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundTop10);
    if (GameCenter* center = GameCenter::getInstance()) {
        // The leaderboard takes a 32-bit score: the low 32 bits of the best.
        center->submitScore(static_cast<std::int32_t>(kiv_best));
        center->showLeaderBoard();
    }
}

void GAME2VEXMORGame::onGameOverShare(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundClick);
    AppUtils::shareApp();
}
