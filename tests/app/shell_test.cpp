// The shell offscreen: the splash waits for the host's safe-area report, then runs one step
// a frame in table order, keeps the screen for its animation plus 0.8 s and hands over to
// the home scene; the app's moments stop and resume frames; the exit step is final.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_controller.h"
#include "app/logo.h"
#include "app/scene_base.h"
#include "app_launch.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/firebase.h"
#include "platform/game_center.h"
#include "platform/screen_utils.h"
#include "rules/plom_define.h"

namespace {

using app_launch::sceneName;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = app_launch::freshDataFolder("shell");
        ASSERT_TRUE(app_launch::launch());
    }

    void TearDown() override { app_launch::finish(dataDir); }

    // What the host does once the window exists: report the whole screen as safe.
    static void reportSafeArea() { ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280); }

    static Logo* splash() { return dynamic_cast<Logo*>(SceneBase::running()); }
    std::filesystem::path dataDir;
};

TEST_F(ShellTest, SplashWaitsForTheSafeAreaWithItsAnimationFinished) {
    engine::Offscreen::advance(5.0);
    Logo* logo = splash();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->sceneState(), Logo::INIT);
    EXPECT_EQ(logo->inspector().fields()["readyForNextScene"], true);
}

TEST_F(ShellTest, StepsRunOneAFrameInTableOrderThenHomeAfterTheAnimationAndDelay) {
    engine::Offscreen::step(1);  // the splash enters
    reportSafeArea();
    std::vector<std::int64_t> seen;
    for (int i = 0; i < 12; ++i) {
        engine::Offscreen::step(1);
        Logo* logo = splash();
        ASSERT_NE(logo, nullptr);
        if (seen.empty() || seen.back() != logo->sceneState()) {
            seen.push_back(logo->sceneState());
        }
    }
    // The consent module answers on a later frame; every other step takes one frame.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], Logo::CONFIG);
    EXPECT_EQ(seen[1], Logo::CONSENT);
    EXPECT_EQ(seen[2], Logo::ADS);
    EXPECT_EQ(seen[3], Logo::OTHERS);
    EXPECT_EQ(seen[4], Logo::NEXT_SCENE);

    // 2.0 s of animation and 0.8 s of delay from the first frame.
    while (engine::Offscreen::now() < 2.75) {
        engine::Offscreen::step(1);
        ASSERT_EQ(sceneName(), "Logo") << "at " << engine::Offscreen::now();
    }
    engine::Offscreen::advance(0.2);
    EXPECT_EQ(sceneName(), "GAME2VEXMORHome");
    EXPECT_FALSE(engine::Settings::getBool("g_isFirstLaunch", true));
    EXPECT_TRUE(g_isFirstLaunch);  // the variable keeps what this launch read
}

TEST_F(ShellTest, BackgroundStopsFramesAndForegroundResumesThem) {
    engine::Offscreen::step(3);
    const auto frames = engine::Director::instance().frameCount();
    engine::Offscreen::background();
    engine::Offscreen::step(10);
    EXPECT_EQ(engine::Director::instance().frameCount(), frames);
    engine::Offscreen::foreground();
    engine::Offscreen::step(2);
    EXPECT_EQ(engine::Director::instance().frameCount(), frames + 2);
}

TEST_F(ShellTest, AfterTheExitStepTheServicesAnswerNull) {
    engine::Offscreen::step(2);
    ASSERT_NE(GameController::getInstance(), nullptr);
    engine::Offscreen::stop();
    EXPECT_EQ(GameController::getInstance(), nullptr);
    EXPECT_EQ(kalimo::Firebase::getInstance(), nullptr);
    EXPECT_EQ(AdsManager::getInstance(), nullptr);
    EXPECT_EQ(GameCenter::getInstance(), nullptr);
}

TEST_F(ShellTest, TheSplashPreparesTheGameData) {
    engine::Offscreen::step(2);
    EXPECT_FLOAT_EQ(kiv_scrWidth, 800.0f);
    EXPECT_FLOAT_EQ(kiv_rateScale, 1.0f);
    EXPECT_FLOAT_EQ(kiv_wSlot, 80.0f);
    EXPECT_EQ(imgBgKIV[14], "Default/background14.png");
    EXPECT_EQ(g_sdFolder + "/", engine::FileUtils::writablePath());
    for (const auto& row : kiv_arrPlom_current) {
        for (std::int32_t v : row) {
            EXPECT_TRUE(v >= 1 && v <= 3) << v;
        }
    }
}

}  // namespace
