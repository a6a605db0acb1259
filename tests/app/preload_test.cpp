// Pictures decoded ahead: from the splash to the home, then play to the game (or, on a first
// launch, the tutorial) and seconds of each screen, no picture file is read in a frame; the
// splash's own two were queued as the application started (decoded while a window opens),
// every other picture came from the loader the splash started. A picture a scene shows but
// does not list makes these fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/scene_base.h"
#include "app_launch.h"
#include "engine/image.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "platform/screen_utils.h"

namespace {

using app_launch::sceneName;

constexpr int kFps = 60;

class PreloadTest : public ::testing::Test {
  protected:
    // firstLaunch: no settings, so play opens the tutorial; else a returning player's.
    void launch(bool firstLaunch) {
        dataDir = app_launch::freshDataFolder("preload");
        if (!firstLaunch) {
            engine::Settings::setBool("g_isFirstLaunch", false);
            engine::Settings::setBool("kiv_showTuto", false);
        }
        engine::ImageCache::clear();
        ASSERT_TRUE(app_launch::launch());
        engine::Offscreen::step(1);
        ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280);
    }

    void TearDown() override { app_launch::finish(dataDir); }

    static bool runUntilScene(const std::string& name) {
        for (int i = 0; i < 20 * kFps && sceneName() != name; ++i) {
            engine::Offscreen::step(1);
        }
        return sceneName() == name;
    }

    // Touch down and up on the centre of the running scene's named item.
    static bool tap(const std::string& name) {
        for (const auto& [itemName, tree] : SceneBase::running()->inspector().items()) {
            if (itemName == name && tree.node != nullptr) {
                const engine::Node* parent = tree.node->getParent();
                const engine::Vec2 at = parent->convertToWorldSpace(tree.node->getPosition());
                engine::Offscreen::touchDown(0, at);
                engine::Offscreen::step(1);
                engine::Offscreen::touchUp(0, at);
                engine::Offscreen::step(1);
                return true;
            }
        }
        return false;
    }

    static std::uint64_t readOnDemand() { return engine::ImageCache::counters().readOnDemand; }

    static const engine::Node* item(const std::string& name) {
        for (const auto& [itemName, tree] : SceneBase::running()->inspector().items()) {
            if (itemName == name) {
                return tree.node;
            }
        }
        return nullptr;
    }

    std::filesystem::path dataDir;
};

// The first frame shows the logo pictures whole, taken from the loader (waited for when it
// had not finished them), not read in the frame.
TEST_F(PreloadTest, TheSplashsFirstFrameHasItsLogoPicturesFromTheLoader) {
    launch(false);
    ASSERT_EQ(sceneName(), "Logo");
    const struct {
        const char* name;
        const char* picture;
        engine::Size size;
    } kLogo[] = {{"circleItem", "Logo/circle.png", {300.0f, 300.0f}},
                 {"lineItem", "Logo/line.png", {420.0f, 110.0f}}};
    for (const auto& logo : kLogo) {
        SCOPED_TRACE(logo.name);
        const auto* menuItem = dynamic_cast<const engine::MenuItem*>(item(logo.name));
        ASSERT_NE(menuItem, nullptr);
        EXPECT_EQ(menuItem->normalImage(), logo.picture);
        EXPECT_EQ(menuItem->getContentSize().width, logo.size.width);
        EXPECT_EQ(menuItem->getContentSize().height, logo.size.height);
    }
    EXPECT_EQ(readOnDemand(), 0u);
}

TEST_F(PreloadTest, TheHomeAndTheGameReadNoPictureFileInTheirFrames) {
    launch(false);
    ASSERT_TRUE(runUntilScene("GAME2VEXMORHome"));
    // The ring's frames, the badge, a few seconds of the menu.
    engine::Offscreen::step(4 * kFps);
    EXPECT_EQ(readOnDemand(), 0u);
    ASSERT_TRUE(tap("playButton"));
    ASSERT_TRUE(runUntilScene("GAME2VEXMORGame"));
    engine::Offscreen::step(4 * kFps);
    ASSERT_TRUE(tap("pauseButton"));
    engine::Offscreen::step(2 * kFps);
    EXPECT_EQ(readOnDemand(), 0u);
}

TEST_F(PreloadTest, TheTutorialOfAFirstLaunchReadsNoPictureFileInItsFrames) {
    launch(true);
    ASSERT_TRUE(runUntilScene("GAME2VEXMORHome"));
    engine::Offscreen::step(kFps);
    ASSERT_TRUE(tap("playButton"));
    ASSERT_TRUE(runUntilScene("GAME2TUTORIAL"));
    engine::Offscreen::step(4 * kFps);
    EXPECT_EQ(readOnDemand(), 0u);
}

}  // namespace
