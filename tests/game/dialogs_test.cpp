// The dialogs: the pause dialog's save, slides, switches and ways out; the back key in every
// state; the continue offer bought with coins and for videos; the game-over dialog's save,
// slides, buttons and the way home with a fresh game; the interstitial after every second
// game-over close.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "ads_double.h"
#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "rules/save_file.h"

namespace gametest {
namespace {

class DialogTest : public AdsSceneTest {
  protected:
    void SetUp() override {
        AdsSceneTest::SetUp();
        scene_flow::setFactory(scene_flow::SceneId::Home, [] { return engine::Scene::create(); });
    }
    void TearDown() override {
        scene_flow::setFactory(scene_flow::SceneId::Home, {});
        AdsSceneTest::TearDown();
    }
    // The value text of a saved line with this key ("" when the file or line is missing).
    static std::string saved(const std::string& key) {
        std::ifstream in(saveFilePath());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(key, 0) == 0) {
                return line.substr(key.size());
            }
        }
        return "";
    }
    static std::string stored(std::int64_t v) { return cvtInt2Char(v * kStorageFactor); }
    bool gameRunning() const {
        return dynamic_cast<GAME2VEXMORGame*>(engine::Director::instance().runningScene() != nullptr
                                                  ? SceneBase::running()
                                                  : nullptr) != nullptr;
    }
    // Runs ticks until the state is reached; fails the test when it is not within limit.
    void until(std::int32_t state, int limit = 200) {
        ASSERT_GE(ticksUntil([state] { return kiv_stateGame == state; }, limit), 0)
            << "state " << kiv_stateGame << " never became " << state;
    }
    void key(int code) {
        engine::Offscreen::key(code);
        frames(1);
    }
};

// The table positions of the pause dialog's seven sliding items, home first.
struct PausePlace {
    engine::MenuItem* PauseDialog::*item;
    float dx;  // in kiv_rateScale units from centerX
    float dy;  // from dialogCenterY
};
const PausePlace kPausePlaces[] = {
    {&PauseDialog::pauseHomeButton, 0, -240},   {&PauseDialog::pauseResumeButton, 0, -120},
    {&PauseDialog::pauseNewGameButton, 0, 0},   {&PauseDialog::pauseSoundButton, -150, 120},
    {&PauseDialog::pauseMusicButton, 150, 120}, {&PauseDialog::pauseTitle, 0, 240},
    {&PauseDialog::pauseCloseButton, 320, 330},
};

// Pausing a second after a move credits the running pop-ups and the points still counting
// up, so the save holds every point and the best they make.
TEST_F(DialogTest, PauseSavesEveryPointEarnedSoFar) {
    kiv_best = 100;
    play(withTriple());
    kiv_score = 90;
    kiv_scoreNew = 150;
    game->board.setupEffectColorPlus(100.0f, 100.0f, 64, 6);
    tap(game->pauseButton);
    EXPECT_EQ(kiv_stateGame, kStatePauseOpening);
    EXPECT_EQ(kiv_score, 214);
    EXPECT_EQ(kiv_best, 214);
    EXPECT_EQ(game->scoreLabel->getString(), "214");
    EXPECT_EQ(game->bestLabel->getString(), "214");
    EXPECT_EQ(saved("9001"), stored(214));
    EXPECT_EQ(saved("9010"), stored(214));
    EXPECT_EQ(game->movesSinceSave, 0);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{5}));
}

// The groups slide in one tick apart and settle on their table places; the dialog is open
// from tick 25.
TEST_F(DialogTest, PauseSlidesInGroupByGroup) {
    play(withTriple());
    game->onPause();
    const float cx = game->board.centerX;
    const float cy = game->dialogCenterY;
    const float r = kiv_rateScale;
    ticks(1);
    EXPECT_FALSE(game->pauseDialog.pauseHomeButton->isVisible());
    ticks(1);
    EXPECT_TRUE(game->pauseDialog.pauseHomeButton->isVisible());
    EXPECT_TRUE(game->pauseDialog.pauseBlocker->isVisible());
    EXPECT_FLOAT_EQ(game->pauseDialog.pauseHomeButton->getPosition().x, cx + kiv_scrWidth);
    ticks(2);  // t = 4: home moves first
    EXPECT_FLOAT_EQ(game->pauseDialog.pauseHomeButton->getPosition().x,
                    cx + kiv_scrWidth - kiv_wSlot);
    EXPECT_FLOAT_EQ(game->pauseDialog.pauseResumeButton->getPosition().x, cx + kiv_scrWidth);
    ticks(15);  // t = 19: home is in place (12 left, 4 right by half)
    EXPECT_FLOAT_EQ(game->pauseDialog.pauseHomeButton->getPosition().x, cx);
    ticks(5);
    EXPECT_EQ(kiv_stateGame, kStatePauseOpening);
    ticks(1);
    EXPECT_EQ(kiv_stateGame, kStatePauseOpen);
    for (const PausePlace& p : kPausePlaces) {
        const engine::Vec2 at = (game->pauseDialog.*p.item)->getPosition();
        EXPECT_FLOAT_EQ(at.x, cx + p.dx * r);
        EXPECT_FLOAT_EQ(at.y, cy + p.dy * r);
    }
}

// A button pressed mid-slide closes from where the items are; the next opening still puts
// every button on its place.
TEST_F(DialogTest, ButtonPressedMidSlideLeavesTheNextOpeningInPlace) {
    play(withTriple());
    game->onPause();
    ticks(10);
    tap(game->pauseDialog.pauseResumeButton);
    EXPECT_EQ(kiv_stateGame, kStatePauseClosing);
    until(kStatePlay);
    EXPECT_FALSE(game->pauseDialog.pauseResumeButton->isVisible());
    game->onPause();
    until(kStatePauseOpen);
    for (const PausePlace& p : kPausePlaces) {
        EXPECT_FLOAT_EQ((game->pauseDialog.*p.item)->getPosition().x,
                        game->board.centerX + p.dx * kiv_rateScale);
    }
}

TEST_F(DialogTest, SoundAndMusicSwitchesSaveAndShowTheirSetting) {
    kiv_hasSound = true;
    kiv_hasMusic = false;
    play(withTriple());
    game->onPause();
    until(kStatePauseOpen);
    EXPECT_EQ(game->pauseDialog.pauseSoundButton->normalImage(), "Game/sound.png");
    EXPECT_EQ(game->pauseDialog.pauseMusicButton->normalImage(), "Game/musicOff.png");
    engine::AudioPlayer::clearRecording();
    tap(game->pauseDialog.pauseSoundButton);
    EXPECT_FALSE(kiv_hasSound);
    EXPECT_TRUE(sounds().empty());  // switching off is silent
    EXPECT_EQ(game->pauseDialog.pauseSoundButton->normalImage(), "Game/soundOff.png");
    EXPECT_EQ(saved("9011"), "0");
    tap(game->pauseDialog.pauseSoundButton);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(saved("9011"), "1");
    tap(game->pauseDialog.pauseMusicButton);
    EXPECT_TRUE(kiv_hasMusic);
    EXPECT_EQ(g_bgm_file, kGameMusicFile);
    EXPECT_EQ(saved("9012"), "1");
    EXPECT_EQ(game->pauseDialog.pauseMusicButton->normalImage(), "Game/music.png");
    tap(game->pauseDialog.pauseMusicButton);
    EXPECT_FALSE(kiv_hasMusic);
    EXPECT_EQ(g_bgm_file, "");
    EXPECT_EQ(saved("9012"), "0");
}

// Resume on a lost board shakes it; new game shows a new deal; home leaves the game saved
// as it was when paused.
TEST_F(DialogTest, PauseWaysOut) {
    play(rules_test::noMatchBoard());
    game->onPause();
    until(kStatePauseOpen);
    tap(game->pauseDialog.pauseResumeButton);
    until(kStateLostShake, 30);
    EXPECT_FALSE(game->pauseDialog.pauseBlocker->isVisible());

    kiv_stateGame = kStatePlay;
    kiv_scoreNew = kiv_score = 500;
    game->onPause();
    until(kStatePauseOpen);
    tap(game->pauseDialog.pauseNewGameButton);
    until(kStateNewGameShow, 30);
    until(kStatePlay, 30);
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_best, 500);

    kiv_coin = 77;
    game->onPause();
    const std::string whenPaused = [] {
        std::ifstream in(saveFilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    until(kStatePauseOpen);
    tap(game->pauseDialog.pauseHomeButton);
    until(kStatePlay, 30);
    frames(2);
    EXPECT_FALSE(gameRunning());
    std::ifstream in(saveFilePath());
    std::stringstream now;
    now << in.rdbuf();
    EXPECT_EQ(now.str(), whenPaused);
}

// Remove mode is left when pausing: the granted removal is dropped and play resumes in 1.
TEST_F(DialogTest, PausingInRemoveModeDropsAGrantedRemoval) {
    playWithVideoRemoval();
    ASSERT_TRUE(game->freeRemove);
    key(engine::KEY_HOME);
    EXPECT_EQ(kiv_stateGame, kStatePauseOpening);
    EXPECT_FALSE(game->freeRemove);
    EXPECT_FALSE(game->board.hammerMarks[0][0]->isVisible());
    EXPECT_EQ(game->removeButton->normalImage(), "Game/removeBtn.png");
    until(kStatePauseOpen);
    tap(game->pauseDialog.pauseCloseButton);
    until(kStatePlay, 30);
    ticks(3);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
}

// The back key by state (the key listener's routing is seen in the home key case above).
TEST_F(DialogTest, BackKeyByState) {
    struct Case {
        std::int32_t state;
        std::int32_t after;
    };
    const Case cases[] = {
        {kStatePlay, kStatePauseOpening},
        {kStateRemoveChoose, kStatePauseOpening},
        {kStateSwapChoose, kStateSwapChoose},
        {kStatePauseOpen, kStatePauseClosing},
        {kStateGameOverOpen, kStateGameOverClosing},
        {kStateContinueOpen, kStateGameOverOpening},
        {kStateMerge, kStateMerge},
        {kStatePauseOpening, kStatePauseOpening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        play(withTriple());
        kiv_stateGame = c.state;
        game->onKeyBackClicked();
        EXPECT_EQ(kiv_stateGame, c.after);
        EXPECT_EQ(game->quitToHome, c.state == kStatePauseOpen);
        EXPECT_EQ(game->startNewGame, c.state == kStateGameOverOpen);
    }
}

// The offer after the lost shake: labels, then a coin-bought removal that still leaves the
// board lost brings the offer again, at the raised price.
TEST_F(DialogTest, ContinueOfferRepeatsWithRisingPrices) {
    open(rules_test::noMatchBoard());
    kiv_coin = 150;
    kiv_score = 70;
    kiv_scoreNew = 70;
    kiv_best = 50;
    until(kStateContinueOpen, 60);
    EXPECT_EQ(kiv_best, 70);
    const ContinueOffer& d = game->continueOffer;
    EXPECT_TRUE(d.continueBlocker->isVisible());
    EXPECT_EQ(d.continueScoreLabel->getString(), "70");
    EXPECT_EQ(d.continueBestLabel->getString(), "70");
    EXPECT_EQ(d.continueCoinLabel->getString(), "150");
    EXPECT_EQ(d.continueRemovePriceLabel->getString(), "20");
    for (std::int64_t price = 20; price <= 60; price += 20) {
        SCOPED_TRACE(price);
        EXPECT_EQ(d.continueRemovePriceLabel->getString(), std::to_string(price));
        tap(d.continueRemoveButton);
        ASSERT_EQ(kiv_stateGame, kStateRemoveChoose);
        EXPECT_FALSE(d.continueBlocker->isVisible());
        EXPECT_EQ(game->removeButton->normalImage(), "Game/removeBtn2.png");
        // A board of 10..13 stays lost after a removal when the refill brings no triple;
        // the slot is set back so the test does not depend on the draw.
        const std::int32_t kept = kiv_arrPlom_current[0][0];
        tapSlot(0, 0);
        EXPECT_EQ(kiv_coinValue1Remove, price + 20);
        until(kStateFalling, 20);
        kiv_arrPlom_current[0][0] = kept;
        until(kStateContinueOpen, 120);
    }
    EXPECT_EQ(kiv_coin, 150 - 20 - 40 - 60);
}

// 25 coins, a remove price of 40 and a swap price of 20: swap enters swap mode; remove
// offers a video, or says no without video ads.
TEST_F(DialogTest, ContinueButtonsByCoins) {
    kiv_coin = 25;
    kiv_coinValue1Remove = 40;
    kiv_coinValue3Swap = 20;
    open(rules_test::noMatchBoard());
    until(kStateContinueOpen, 60);
    const ContinueOffer& d = game->continueOffer;
    EXPECT_EQ(d.continueRemoveButton->normalImage(), "Game/removeBtnDis.png");
    engine::AudioPlayer::clearRecording();
    tap(d.continueRemoveButton);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{20}));
    EXPECT_EQ(kiv_stateGame, kStateContinueOpen);

    kiv_canUseVideoAds = true;
    game->updateContinueBotButtonStatus();
    EXPECT_EQ(d.continueRemoveButton->normalImage(), "Game/removeBtn.png");
    EXPECT_TRUE(d.continueRemoveVideoBadge->isVisible());
    EXPECT_FALSE(d.continueRemovePriceLabel->isVisible());
    tap(d.continueRemoveButton);
    EXPECT_TRUE(game->videoOffer.isWaiting());
    ads->answerVideo(false);  // closed early: the offer stays
    frames(2);
    EXPECT_EQ(kiv_stateGame, kStateContinueOpen);
    EXPECT_TRUE(d.continueBlocker->isVisible());

    tap(d.continueSwapButton);
    EXPECT_EQ(kiv_stateGame, kStateSwapChoose);
    EXPECT_FALSE(game->freeSwap);
    EXPECT_EQ(game->swapButton->normalImage(), "Game/swapBtn2.png");
}

TEST_F(DialogTest, ContinueGrantedForAWatchedVideo) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        kiv_coin = 0;
        ads->videoReady = true;
        open(rules_test::noMatchBoard());
        kiv_canUseVideoAds = true;
        until(kStateContinueOpen, 60);
        tap(swap ? game->continueOffer.continueSwapButton
                 : game->continueOffer.continueRemoveButton);
        ads->answerVideo(true, 2);
        frames(1);
        EXPECT_EQ(kiv_stateGame, swap ? kStateSwapChoose : kStateRemoveChoose);
        EXPECT_EQ(swap ? game->freeSwap : game->freeRemove, true);
        EXPECT_FALSE(game->continueOffer.continueBlocker->isVisible());
        EXPECT_EQ(kiv_coin, 0);
    }
}

// Closing the offer: the game-over opening saves at its first tick with the best raised,
// slides in and opens; home ends the game with a board of 1 to 4 and score 0, saved.
TEST_F(DialogTest, GameOverSavesThenHomeDealsAFreshGame) {
    kiv_best = 10;
    kiv_coin = 33;
    kiv_coinValue1Remove = 60;
    open(rules_test::noMatchBoard());
    until(kStateContinueOpen, 60);
    kiv_scoreNew = 400;  // still counting up
    tap(game->continueOffer.continueCloseButton);
    EXPECT_EQ(kiv_stateGame, kStateGameOverOpening);
    EXPECT_EQ(sounds().back(), 28);
    ticks(1);
    EXPECT_EQ(saved("9001"), stored(400));
    EXPECT_EQ(saved("9010"), stored(400));
    EXPECT_EQ(game->scoreLabel->getString(), "400");
    until(kStateGameOverOpen, 30);
    const GameOverDialog& d = game->gameOver;
    EXPECT_EQ(d.overScoreLabel->getString(), "400");
    EXPECT_EQ(d.overBestLabel->getString(), "400");
    EXPECT_FLOAT_EQ(d.overNewGameButton->getPosition().x, game->board.centerX);
    EXPECT_FLOAT_EQ(d.overHomeButton->getPosition().x, game->board.centerX - 2.6f * kiv_wSlot);
    EXPECT_GT(d.overShareButton->getPosition().x, kiv_scrWidth);

    tap(d.overHomeButton);
    EXPECT_EQ(kiv_stateGame, kStateGameOverClosing);
    until(kStatePlay, 40);
    frames(2);
    EXPECT_FALSE(gameRunning());
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_best, 400);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(kiv_curMaxNumber, 4);
    for (const auto& row : kiv_arrPlom_current) {
        for (const std::int32_t v : row) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 4);
        }
    }
    EXPECT_EQ(saved("9001"), "0");
    EXPECT_EQ(saved("9027"), "20");
    EXPECT_EQ(saved("9025"), stored(33));
}

// New game from the dialog, pressed while it still slides in: the closing slide starts from
// where the items are, the new-game show follows, and the next opening is in place again.
TEST_F(DialogTest, GameOverNewGameMidSlide) {
    open(rules_test::noMatchBoard());
    until(kStateContinueOpen, 60);
    game->onContinueClose(nullptr);
    ticks(8);
    tap(game->gameOver.overNewGameButton);
    EXPECT_EQ(kiv_stateGame, kStateGameOverClosing);
    EXPECT_TRUE(game->startNewGame);
    EXPECT_TRUE(game->interstitialPending);
    until(kStateNewGameShow, 40);
    EXPECT_FALSE(game->gameOver.overPanel->isVisible());
    rules_test::setBoard(rules_test::noMatchBoard());
    kiv_stateGame = kStateContinueOpen;
    game->onContinueClose(nullptr);
    until(kStateGameOverOpen, 30);
    EXPECT_FLOAT_EQ(game->gameOver.overNewGameButton->getPosition().x, game->board.centerX);
    EXPECT_FLOAT_EQ(game->gameOver.overPanel->getPosition().x, game->board.centerX);
}

// Every second game-over close shows a ready interstitial, with the step stopped and the
// music paused until it is closed.
TEST_F(DialogTest, InterstitialAfterEverySecondGameOverClose) {
    m_countLostAds = 0;
    ads->interstitialReady = true;
    open(rules_test::noMatchBoard());
    kiv_hasMusic = true;
    playMusicGame();
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        rules_test::setBoard(rules_test::noMatchBoard());
        kiv_stateGame = kStateGameOverOpen;
        game->onGameOverNewgame(nullptr);
        ticks(1);
        const bool shows = round % 2 == 0;
        EXPECT_EQ(ads->interstitialShowing, shows);
        if (shows) {
            const float galaxy = game->coinGalaxy->getRotation();
            frames(10);
            EXPECT_FLOAT_EQ(game->coinGalaxy->getRotation(), galaxy);
            const auto& rec = engine::AudioPlayer::recording();
            EXPECT_TRUE(std::any_of(rec.begin(), rec.end(), [](const engine::AudioEvent& e) {
                return e.kind == engine::AudioEvent::Kind::Pause;
            }));
            ads->closeInterstitial();
        }
        until(kStateNewGameShow, 40);
        until(kStatePlay, 30);
    }
    EXPECT_EQ(ads->interstitialsShown, 2);
}

// The scene can be gone before its interstitial closes (the app leaves the game meanwhile):
// the close must not call into the scene.
TEST_F(DialogTest, AnInterstitialClosingAfterTheSceneIsGoneCallsNothing) {
    m_countLostAds = 1;
    ads->interstitialReady = true;
    open(rules_test::noMatchBoard());
    kiv_stateGame = kStateGameOverOpen;
    game->onGameOverNewgame(nullptr);
    ticks(1);
    ASSERT_TRUE(ads->interstitialShowing);
    ASSERT_TRUE(ads->closeCallback);
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    game = nullptr;
    EXPECT_FALSE(ads->closeCallback);
    ads->closeInterstitial();
}

}  // namespace
}  // namespace gametest
