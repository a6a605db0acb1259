// The exit step on the engine's reset: every service is destroyed for good, so asking for
// one afterwards answers null instead of making a new one.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/game_controller.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/firebase.h"
#include "platform/game_center.h"
#include "platform/screen_utils.h"

namespace {

TEST(ExitStep, DestroyedServicesAnswerNullAfterTheReset) {
    const auto dir = std::filesystem::temp_directory_path() / "quarnel_exit_step_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::setWritablePath(dir.string());

    GameApp app;
    ASSERT_TRUE(engine::Offscreen::launch(app, {800.0f, 1280.0f}));
    ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280);
    // Through the splash's steps: the services are all up.
    engine::Offscreen::step(30);
    ASSERT_NE(GameController::getInstance(), nullptr);
    ASSERT_NE(kalimo::Firebase::getInstance(), nullptr);
    ASSERT_NE(AdsManager::getInstance(), nullptr);
    ASSERT_NE(GameCenter::getInstance(), nullptr);

    engine::Offscreen::stop();

    EXPECT_EQ(GameController::getInstance(), nullptr);
    EXPECT_EQ(kalimo::Firebase::getInstance(), nullptr);
    EXPECT_EQ(AdsManager::getInstance(), nullptr);
    EXPECT_EQ(GameCenter::getInstance(), nullptr);
    EXPECT_TRUE(GameController::isDestroyed());
    EXPECT_TRUE(kalimo::Firebase::isDestroyed());
    std::filesystem::remove_all(dir);
}

}  // namespace
