// The home menu: layout and balance, play to the tutorial or the game with the launch
// interstitial, the back key's notice and quit, the play timer toward free spins, the
// background change and the leaderboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/scene_flow.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "home/home_scene.h"
#include "home_fixture.h"
#include "kalimo/ads/ads_manager.h"
#include "rules/plom_define.h"

namespace hometest {
namespace {

void expectAt(engine::Vec2 p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
}

class HomeMenu : public HomeTest {};

TEST_F(HomeMenu, LaysTheScreenOutAboveTheBanner) {
    startHome();
    // 800 x 1280: s = r = 1, ws = 80, banner 100: bottom 140, centre 710.
    EXPECT_FLOAT_EQ(field("homeBottom"), 140.0f);
    // Midway between homeBottom and the top edge: (140 + 1280) / 2 = 710.
    EXPECT_FLOAT_EQ(field("homeCenterY"), 710.0f);
    EXPECT_FLOAT_EQ(field("playY"), 542.0f);
    EXPECT_NEAR(field("coinRowY"), 788.16, 1e-3);
    expectAt(where("logo"), 400, 1100, "logo");
    expectAt(where("playButton"), 400, 542, "play");
    expectAt(where("playRing"), 400, 542, "ring");
    // The four menu buttons stand 2 ws = 160 apart, the first at 160.
    expectAt(where("optionButton"), 160, 230, "options");
    expectAt(where("top10Button"), 320, 230, "leaderboard");
    expectAt(where("wheelButton"), 480, 230, "wheel");
    expectAt(where("homeChangeBgButton"), 640, 230, "background");
    expectAt(where("homeBestLabel"), 320, 182, "best");
    expectAt(where("backAgainText"), 400, 200, "notice");
    EXPECT_FLOAT_EQ(item("homeBackground")->getScale(), 2.0f);
    EXPECT_EQ(image("homeBackground"), "Default/background9.png");
    EXPECT_FALSE(visible("homeCupIcon"));
    EXPECT_FALSE(visible("wheelBadge"));
    EXPECT_FALSE(visible("optionBlocker"));
    EXPECT_FALSE(visible("wheelDisc"));
    EXPECT_FALSE(visible("burstCoins.0"));
}

TEST_F(HomeMenu, PlayButtonRisesWithTheScreensAspect) {
    struct Case {
        float height;
        float playY;
    };
    // menuRowY = 230, then + 200 and the lift of the aspect band.
    for (const Case& c : {Case{1100.0f, 430.0f}, Case{1200.0f, 510.0f}, Case{1280.0f, 542.0f},
                          Case{1600.0f, 606.0f}}) {
        // Each height is a new start within one test, hence the stop at the end of the loop. The
        // lifts are 0, 80, 112 and 176: at 1280, 230 + 200 + 112 = 542.
        startHome({800.0f, c.height});
        EXPECT_FLOAT_EQ(field("playY"), c.playY) << "height " << c.height;
        engine::Offscreen::stop();
    }
}

TEST_F(HomeMenu, BalanceMovesWithItsDigits) {
    struct Case {
        std::int64_t coins;
        const char* text;
        float icon;
        float label;
    };
    // One case for each length from one to five digits. From 9,999 to 10,000 the label moves from
    // 440 to 448 while the icon stays at 304, so the two shift independently.
    const Case cases[] = {
        {9, "9", 360, 440},        {10, "10", 344, 440},        {100, "100", 336, 448},
        {9999, "9,999", 304, 440}, {10000, "10,000", 304, 448},
    };
    for (const Case& c : cases) {
        kiv_coin = c.coins;
        startHome();
        EXPECT_EQ(text("homeCoinLabel"), c.text);
        EXPECT_NEAR(where("homeCoinIcon").x, c.icon, 1e-3) << c.coins;
        EXPECT_NEAR(where("homeCoinLabel").x, c.label, 1e-3) << c.coins;
        engine::Offscreen::stop();
    }
}

TEST_F(HomeMenu, FirstLaunchHasNoBannerAndPlayOpensTheTutorialAfterSaving) {
    g_isFirstLaunch = true;
    kiv_showTuto = true;
    startHome();
    EXPECT_FALSE(flag("bannerPending"));
    kiv_coin = 321;
    tap("playButton");
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2TUTORIAL");
    EXPECT_FALSE(g_isFirstLaunch);
    // The fallback passed here is true, so a false result must have been stored.
    EXPECT_FALSE(engine::Settings::getBool("kiv_showTuto", true));
    // The global is the tutorial's to clear.
    EXPECT_TRUE(kiv_showTuto);
    // The tail 2,247 is 7 x 321, the balance set above; the other balance checks on the save
    // follow the same factor, with 250 giving 1,750 and 160 giving 1,120.
    EXPECT_NE(savedText().find("90252,247\n"), std::string::npos) << savedText();
}

TEST_F(HomeMenu, LaterLaunchesWaitForTheBanner) {
    startHome();
    EXPECT_TRUE(flag("bannerPending"));
}

TEST_F(HomeMenu, PlayLeadsToTheGameOnTheTenthHomeTick) {
    kiv_countLaunch = 0;
    startHome();
    // The ad is ready on purpose: with kiv_countLaunch at 0 it must still not be shown.
    ads->interstitialReady = true;
    tap("playButton");
    EXPECT_EQ(takeSounds(), std::vector<int>{26});
    ticks(9);
    EXPECT_EQ(sceneName(), "GAME2VEXMORHome");
    // The tenth tick asks for the change of scene; the extra frame lets the game become the
    // running one.
    ticks(1);
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2VEXMORGame");
    // This launch shows no interstitial; the next one will.
    EXPECT_EQ(kiv_countLaunch, 1);
    EXPECT_EQ(ads->interstitialShows, 0);
}

TEST_F(HomeMenu, AlternateLaunchShowsAReadyInterstitialBeforeTheGame) {
    kiv_countLaunch = 1;
    startHome();
    ads->interstitialReady = true;
    tap("playButton");
    ticks(1);
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_EQ(kiv_countLaunch, 0);
    EXPECT_EQ(m_countLostAds, 0);
    // The home stands still while the ad is up.
    const double timer = field("homeTickTimer");
    const double ring = field("playRingFrame");
    frames(60);
    EXPECT_EQ(field("homeTickTimer"), timer);
    EXPECT_EQ(field("playRingFrame"), ring);
    EXPECT_EQ(sceneName(), "GAME2VEXMORHome");
    ASSERT_TRUE(ads->closeCallback);
    // Called through a copy because the callback clears ads->closeCallback while it runs; calling
    // the member directly would destroy the function being executed.
    auto close = ads->closeCallback;
    close();
    EXPECT_FALSE(ads->closeCallback) << "the close callback clears itself";
    // After closing, the game follows within one frame; the ten-tick wait is not repeated.
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2VEXMORGame");
}

TEST_F(HomeMenu, AlternateLaunchWithoutAReadyAdStillFlipsAndPlays) {
    kiv_countLaunch = 1;
    startHome();
    tap("playButton");
    ticks(10);
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2VEXMORGame");
    EXPECT_EQ(ads->interstitialShows, 0);
    // The flag flips though no ad was shown, so a launch without a ready ad still uses up its
    // turn.
    EXPECT_EQ(kiv_countLaunch, 0);
}

TEST_F(HomeMenu, OnlyTheFirstPlayOfALaunchConsidersTheInterstitial) {
    kiv_countLaunch = 0;
    startHome();
    tap("playButton");
    ticks(10);
    frames(1);
    ASSERT_EQ(sceneName(), "GAME2VEXMORGame");
    // Back home in the same process, with an ad ready and the launch flag set again.
    kiv_countLaunch = 1;
    ads->interstitialReady = true;
    ASSERT_TRUE(scene_flow::replaceWith(scene_flow::SceneId::Home));
    frames(1);
    ASSERT_EQ(sceneName(), "GAME2VEXMORHome");
    tap("playButton");
    ticks(10);
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2VEXMORGame");
    EXPECT_EQ(ads->interstitialShows, 0);
    EXPECT_EQ(kiv_countLaunch, 1);
}

TEST_F(HomeMenu, BackOnceShowsATremblingNoticeThatHidesAfterPointEightSeconds) {
    startHome();
    backKey();
    EXPECT_TRUE(flag("backArmed"));
    EXPECT_TRUE(visible("backAgainBg"));
    EXPECT_TRUE(visible("backAgainText"));
    EXPECT_TRUE(takeSounds().empty());
    bool moved = false;
    // 0.8 s of home-tick time is 48 ticks of 1/60 s at 60 frames a second.
    for (int t = 0; t < 47; ++t) {
        ticks(1);
        const engine::Vec2 p = where("backAgainText");
        EXPECT_LE(std::fabs(p.x - 400.0f), 1.0f);
        EXPECT_LE(std::fabs(p.y - 200.0f), 1.0f);
        // A single offset may happen to be zero, so movement is collected over the whole loop and
        // checked once afterwards.
        moved = moved || p.x != 400.0f || p.y != 200.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(visible("backAgainText"));
    expectAt(where("backAgainBg"), 400, 200, "the plate stays");
    ticks(3);
    EXPECT_FALSE(visible("backAgainText"));
    EXPECT_FALSE(visible("backAgainBg"));
    EXPECT_FALSE(flag("backArmed"));
    // Too late for a second press: this one only arms again.
    backKey();
    EXPECT_TRUE(flag("backArmed"));
    EXPECT_FALSE(engine::Director::instance().isEndRequested());
}

TEST_F(HomeMenu, BackTwiceSavesAndEndsTheApplication) {
    startHome();
    kiv_coin = 250;
    backKey();
    // Ten ticks are well inside the 48 for which the first press stays armed. That press alone
    // writes no save.
    ticks(10);
    EXPECT_EQ(savedText(), "");
    backKey();
    EXPECT_NE(savedText().find("90251,750\n"), std::string::npos) << savedText();
    EXPECT_TRUE(engine::Director::instance().isEndRequested());
}

TEST_F(HomeMenu, FiveMinutesOnTheHomeScreenEarnASpinAndShowTheBadge) {
    startHome();
    // The bar counts seconds up to 300. The checks stand at 299 s and 301 s, around the boundary,
    // so a frame more or less does not matter; the bar has by then restarted, hence at most 2.
    frames(299 * 60);
    EXPECT_EQ(kiv_nSpin, 0);
    EXPECT_FALSE(visible("wheelBadge"));
    frames(2 * 60);
    EXPECT_EQ(kiv_nSpin, 1);
    EXPECT_TRUE(visible("wheelBadge"));
    EXPECT_LE(kiv_progressBar, 2);
}

TEST_F(HomeMenu, ThreeSpinsHeldStopThePlayTimer) {
    kiv_nSpin = 3;
    // A bar part way along shows that the timer is paused, not reset: it still reads 120 after ten
    // seconds.
    kiv_progressBar = 120;
    startHome();
    frames(10 * 60);
    EXPECT_EQ(kiv_progressBar, 120);
    EXPECT_EQ(kiv_nSpin, 3);
}

TEST_F(HomeMenu, ASavedFullTimerEarnsItsSpinOnTheNextSecond) {
    kiv_progressBar = 300;
    startHome();
    // 70 frames are about 1.17 s, enough for one second to be counted but not two. That one grants
    // the spin and empties the bar.
    frames(70);
    EXPECT_EQ(kiv_nSpin, 1);
    EXPECT_EQ(kiv_progressBar, 0);
}

TEST_F(HomeMenu, BackgroundChangeCyclesTheFifteenStyles) {
    // Starting at 13 covers the last style and the wrap: 13, 14, 0.
    kiv_style = 13;
    startHome();
    tap("homeChangeBgButton");
    EXPECT_EQ(kiv_style, 14);
    EXPECT_EQ(image("homeBackground"), "Default/background14.png");
    tap("homeChangeBgButton");
    EXPECT_EQ(kiv_style, 0);
    EXPECT_EQ(image("homeBackground"), "Default/background0.png");
    EXPECT_EQ(takeSounds(), (std::vector<int>{25, 25}));
    // Saved with the next save, not now.
    EXPECT_EQ(savedText(), "");
}

TEST_F(HomeMenu, LeaderboardButtonPlaysItsSound) {
    startHome();
    tap("top10Button");
    EXPECT_EQ(takeSounds(), std::vector<int>{34});
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeMenu);
}

TEST_F(HomeMenu, TheRingPlaysElevenFramesThenRests) {
    startHome();
    std::vector<std::string> shown;
    // Entry t holds the image after tick t + 1. The counter runs from -1 to 44, a cycle of 46
    // ticks, so tick 46 shows frame 0 and tick 47 frame 1 again; 49 ticks reach past the wrap.
    for (int t = 0; t < 46 + 3; ++t) {
        ticks(1);
        shown.push_back(image("playRing"));
    }
    // Ticks 1..10 show frames 1..10; then it rests on frame 10 until the counter wraps.
    EXPECT_EQ(shown[0], "Home/playUp1.png");
    EXPECT_EQ(shown[9], "Home/playUp10.png");
    EXPECT_EQ(shown[43], "Home/playUp10.png");
    EXPECT_EQ(shown[44], "Home/playUp10.png");  // the counter at -1
    EXPECT_EQ(shown[45], "Home/playUp0.png");
    EXPECT_EQ(shown[46], "Home/playUp1.png");
}

}  // namespace
}  // namespace hometest
