// A process without a host VM: every call is a no-op with its default result, and the
// screen geometry keeps the engine's values when the host cannot tell its screen size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director.h"
#include "platform/app_utils.h"
#include "platform/game_center.h"
#include "platform/native_bridge.h"
#include "screen_geometry.h"

namespace {

TEST(NoHost, CallsGiveDefaults) {
    EXPECT_EQ(NativeBridge::getEnv(), nullptr);
    NativeBridge::callStaticVoidMethod("com/zirevudezidi/utils/Utils", "anything", 1);
    EXPECT_FALSE(
        NativeBridge::callStaticBooleanMethod("com/zirevudezidi/utils/Utils", "isUseConsentUMP"));
    EXPECT_EQ(
        NativeBridge::callStaticIntMethod("com/zirevudezidi/utils/ScreenUtils", "getScreenWidth"),
        0);
    EXPECT_EQ(NativeBridge::callStaticStringMethod("a/B", "c"), "");
    EXPECT_EQ(NativeBridge::to_string(nullptr), "");
    LocalRef refs(nullptr);
    EXPECT_EQ(NativeBridge::convert2JniType("text", refs), nullptr);

    GameCenter* center = GameCenter::getInstance();
    ASSERT_NE(center, nullptr);
    center->init();
    center->submitScore(10);
    center->showLeaderBoard();
    AppUtils::shareApp();
    AppUtils::setTestVersion(true);
    EXPECT_TRUE(AppUtils::isTestVersion());
}

TEST(NoHost, DestroyedLeaderboardIsNotRecreated) {
    GameCenter::destroyInstance();
    EXPECT_EQ(GameCenter::getInstance(), nullptr);
    GameCenter::resetInstance();
}

class ZeroScreen : public ::testing::Test {
  protected:
    void SetUp() override { resetScreenUtils(); }
    void TearDown() override { resetScreenUtils(); }
};

TEST_F(ZeroScreen, BeforeAnyReportTheGeometryIsNotReady) {
    ScreenUtils::takeEngineValues(engineScreen({1080, 2340}, {1080, 2340}));
    EXPECT_FALSE(ScreenUtils::isInitialized());
}

// The host answers 0 for its screen size: its rectangle cannot be scaled, so the engine's
// safe area stays and the banner is placed on the view's frame; nothing is infinite.
TEST_F(ZeroScreen, KeepsTheEngineValues) {
    const engine::Rect engineSafe{{0, 40}, {1080, 2200}};
    ScreenUtils::takeEngineValues(engineScreen({1080, 2340}, {1080, 2340}, engineSafe));
    ScreenUtils::setSafeAreaByAndroidDevice(0, 110, 1080, 2340);
    ASSERT_TRUE(ScreenUtils::isInitialized());
    expectRect(ScreenUtils::_safeArea, 0, 40, 1080, 2200);
    EXPECT_FLOAT_EQ(ScreenUtils::_originSize.width, 1080);
    EXPECT_FLOAT_EQ(ScreenUtils::_originSize.height, 2340);
    // No host conversion either: no banner size.
    EXPECT_FLOAT_EQ(ScreenUtils::_bannerSizeGL.width, 0);
    EXPECT_FLOAT_EQ(ScreenUtils::_bannerSizeGL.height, 0);
    expectPoint(ScreenUtils::_bannerPositionTopByOriginSize, 540, 100);
    expectPoint(ScreenUtils::_bannerPositionBottomByOriginSize, 540, 2340 - 40);
}

// Every construction takes the engine's values again until the host has reported; after
// that the geometry stays.
TEST_F(ZeroScreen, ConstructionsTakeTheEngineValuesUntilComplete) {
    engine::Director& director = engine::Director::instance();
    director.setScreenSize({720, 1280});
    director.setSafeArea({{0, 0}, {720, 1200}});
    { ScreenUtils first; }
    expectRect(ScreenUtils::_visibleRect, 0, 0, 720, 1280);
    expectRect(ScreenUtils::_safeArea, 0, 0, 720, 1200);
    EXPECT_FLOAT_EQ(ScreenUtils::_frameSize.width, 720);

    director.setScreenSize({800, 1280});
    { ScreenUtils second; }
    EXPECT_FLOAT_EQ(ScreenUtils::_visibleRect.size.width, 800);

    ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280);
    ASSERT_TRUE(ScreenUtils::isInitialized());
    director.setScreenSize({1000, 1000});
    { ScreenUtils third; }
    EXPECT_FLOAT_EQ(ScreenUtils::_visibleRect.size.width, 800);
}

}  // namespace
