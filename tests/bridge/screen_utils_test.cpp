// Screen geometry with the real host classes answering: 1080 x 2340 pixels, 2.625 pixels
// per dp, so the 320 x 50 dp banner is 840 x 131 pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/launcher.h"
#include "jvm_environment.h"
#include "screen_geometry.h"

namespace {

class ScreenGeometry : public ::testing::Test {
  protected:
    void SetUp() override { resetScreenUtils(); }
    void TearDown() override { resetScreenUtils(); }
};

struct GeometryCase {
    const char* what;
    engine::Size design;
    int left, top, right, bottom;
    engine::Rect safe;
    engine::Size bannerGL;
    engine::Vec2 topAnchor, bottomAnchor;
};

TEST_F(ScreenGeometry, HostReportBecomesSafeAreaAndBannerAnchors) {
    const engine::Size frame{kScreenWidth, kScreenHeight};
    const GeometryCase cases[] = {
        // Drawn 1:1, a status bar and no bottom inset.
        {"status bar",
         frame,
         0,
         kStatusBar,
         kScreenWidth,
         kScreenHeight,
         {{0, 0}, {1080, 2230}},
         {840, 131},
         {120, 110},
         {120, 2340 - 131}},
        // Insets on every side.
        {"all sides",
         frame,
         30,
         kStatusBar,
         1050,
         2200,
         {{30, 140}, {1020, 2090}},
         {840, 131},
         {120, 110},
         {120, 2340 - 140 - 131}},
        // Half the design size: two pixels per unit; the banner's layout size is the host's
        // conversion of 160 x 25 dp.
        {"two pixels per unit",
         {540, 1170},
         0,
         kStatusBar,
         kScreenWidth,
         kScreenHeight,
         {{0, 0}, {540, 1115}},
         {420, 66},
         {120, 110},
         {120, 2340 - 2 * 66}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetScreenUtils();
        ScreenUtils::takeEngineValues(engineScreen(c.design, frame));
        EXPECT_FALSE(ScreenUtils::isInitialized());
        ScreenUtils::setSafeAreaByAndroidDevice(c.left, c.top, c.right, c.bottom);
        ASSERT_TRUE(ScreenUtils::isInitialized());
        expectRect(ScreenUtils::_safeArea, c.safe.origin.x, c.safe.origin.y, c.safe.size.width,
                   c.safe.size.height);
        EXPECT_FLOAT_EQ(ScreenUtils::_originSize.width, kScreenWidth);
        EXPECT_FLOAT_EQ(ScreenUtils::_originSize.height, kScreenHeight);
        EXPECT_FLOAT_EQ(ScreenUtils::_bannerSizeGL.width, c.bannerGL.width);
        EXPECT_FLOAT_EQ(ScreenUtils::_bannerSizeGL.height, c.bannerGL.height);
        expectPoint(ScreenUtils::_bannerPositionTopByOriginSize, c.topAnchor.x, c.topAnchor.y);
        expectPoint(ScreenUtils::_bannerPositionBottomByOriginSize, c.bottomAnchor.x,
                    c.bottomAnchor.y);
    }
}

// A phone may report its insets before the first screen is built.
TEST_F(ScreenGeometry, ReportBeforeTheEngineValuesIsAppliedWhenTheyArrive) {
    ScreenUtils::setSafeAreaByAndroidDevice(0, kStatusBar, kScreenWidth, kScreenHeight);
    EXPECT_FALSE(ScreenUtils::isInitialized());
    ScreenUtils::takeEngineValues(engineScreen({1080, 2340}, {1080, 2340}));
    ASSERT_TRUE(ScreenUtils::isInitialized());
    expectRect(ScreenUtils::_safeArea, 0, 0, 1080, 2230);
}

TEST_F(ScreenGeometry, SafeAreaCallbackFromAJavaThread) {
    ScreenUtils::takeEngineValues(engineScreen({1080, 2340}, {1080, 2340}));
    host::HostLauncher::windowCreated(kScreenWidth, kScreenHeight);
    // The host reports on its own thread; wait for it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ScreenUtils::isInitialized() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(ScreenUtils::isInitialized()) << "no safe-area report arrived";
    expectRect(ScreenUtils::_safeArea, 0, 0, 1080, 2230);
    expectPoint(ScreenUtils::_bannerPositionTopByOriginSize, 120, 110);
    expectPoint(ScreenUtils::_bannerPositionBottomByOriginSize, 120, 2340 - 131);
}

}  // namespace
