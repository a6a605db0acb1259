/*
 * Checks the drawing side of the engine by its pixels. A test writes small one-colour pictures,
 * builds a scene from them, hands it to the director and steps one frame offscreen. It then saves
 * a screenshot, reads it back through a small wrapper class and compares chosen points with
 * expected colours within a tolerance. The sprites must be created after their picture files are
 * written. A last test, which draws nothing, checks how font family names turn into font files.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine_fixture.h"
#include "fonts.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Offscreen;

// A screenshot read back, addressed in design units (y up).
class Shot {
  public:
    // A file that cannot be loaded or converted leaves the surface null, so ok() must be checked
    // before any other method is called. Converting to RGBA32 fixes the byte order as red, green,
    // blue, alpha on every platform, which at() relies on.
    explicit Shot(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(s_); }
    // The object owns its surface; a copy would free the same one twice.
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    Color at(int x, int yUp) const {
        // Surface rows run from the top down, so y is flipped: in a shot 600 high, yUp 0 reads row
        // 599 and yUp 599 reads row 0. There is no range check.
        const int row = s_->h - 1 - yUp;
        // The pitch is the row length in bytes and may include padding, so rows are stepped by it
        // and not by width times 4.
        const auto* p = static_cast<const Uint8*>(s_->pixels) + row * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* s_ = nullptr;
};

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 3) {
    // The limit is inclusive: with tolerance 3 a difference of 3 passes and 4 fails. Alpha is not
    // compared.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
               << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class ScreenshotTest : public EngineTest {};

TEST_F(ScreenshotTest, KnownSpritesGiveKnownPixels) {
    const std::string red = writePicture("red.png", 40, 40, {255, 0, 0, 255});
    const std::string green = writePicture("green.png", 60, 20, {0, 255, 0, 255});
    const std::string blue = writePicture("blue.png", 40, 40, {0, 0, 255, 255});

    auto scene = engine::Scene::create();
    auto* plain = scene->addChild(engine::Sprite::create(red));
    // A sprite is placed by its centre, so this one covers 30 to 70 both ways: (68, 32) is inside
    // and (75, 50) is beside it.
    plain->setPosition({50, 50});
    // 60 x 20 turned a quarter clockwise: it now stands 20 wide and 60 high.
    auto* turned = scene->addChild(engine::Sprite::create(green));
    turned->setPosition({200, 100});
    turned->setRotation(90.0f);
    // Half-transparent blue over a white patch.
    auto* patch = scene->addChild(engine::ColorLayer::create({255, 255, 255, 255}, 100, 100));
    // A colour layer is placed by its lower left corner, so the patch covers 250 to 350 and
    // surrounds the blue sprite at 280 to 320.
    patch->setPosition({250, 250});
    auto* glass = scene->addChild(engine::Sprite::create(blue));
    glass->setPosition({300, 300});
    // 128 of 255 lets about half of the white through: red and green come to about 127 while blue
    // stays 255.
    glass->setOpacity(128);
    // Opacity of a parent dims its children; a hidden node and a missing picture draw nothing.
    auto* dim = scene->addChild(engine::Node::create());
    dim->setOpacity(128);
    // The parent stands at the origin, so the child's position is also its place in the scene.
    // Full red at opacity 128 over black gives about (128, 0, 0).
    dim->addChild(engine::Sprite::create(red))->setPosition({100, 500});
    auto* hidden = scene->addChild(engine::Sprite::create(red));
    hidden->setPosition({300, 500});
    hidden->setVisible(false);
    scene->addChild(engine::Sprite::create("missing.png"))->setPosition({200, 500});
    // Later children draw above earlier ones at equal z; a higher z draws above both.
    auto* under = scene->addChild(engine::Sprite::create(blue), 2);
    under->setPosition({350, 100});
    auto* over = scene->addChild(engine::Sprite::create(red), 1);
    over->setPosition({360, 100});

    director().runWithScene(std::move(scene));
    Offscreen::step(1);
    const std::string path = (dir() / "shot.png").string();
    ASSERT_TRUE(Offscreen::screenshot(path));
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 400);
    EXPECT_EQ(shot.height(), 600);

    const Color black{0, 0, 0, 255};
    struct Probe {
        const char* what;
        int x, y;
        Color expected;
    };
    const Probe probes[] = {
        {"red centre", 50, 50, {255, 0, 0, 255}},
        {"red edge inside", 68, 32, {255, 0, 0, 255}},
        {"beside red", 75, 50, black},
        {"turned, high up", 200, 125, {0, 255, 0, 255}},
        {"turned, where it was wide", 225, 100, black},
        {"blue over white", 300, 300, {127, 127, 255, 255}},
        {"white around blue", 260, 260, {255, 255, 255, 255}},
        {"dimmed by parent", 100, 500, {128, 0, 0, 255}},
        {"hidden", 300, 500, black},
        {"missing picture", 200, 500, black},
        {"higher z on top", 362, 100, {0, 0, 255, 255}},
    };
    for (const Probe& p : probes) {
        // EXPECT lets the remaining probes run after a failure, and the label names the one that
        // failed.
        EXPECT_TRUE(near(shot.at(p.x, p.y), p.expected)) << p.what;
    }
}

TEST_F(ScreenshotTest, PressedButtonAndLabelAreDrawn) {
    const std::string normal = writePicture("n.png", 40, 40, {255, 0, 0, 255});
    const std::string pressed = writePicture("p.png", 40, 40, {0, 255, 0, 255});
    auto scene = engine::Scene::create();
    auto* menu = scene->addChild(engine::Menu::create());
    auto item = engine::MenuItem::create(normal, pressed);
    item->setPosition({100, 100});
    // The item is positioned before this line because the move leaves the local pointer empty.
    menu->addChild(std::move(item));
    auto* label = scene->addChild(engine::Label::create("8,888", "Arial", 48));
    label->setPosition({200, 400});
    label->setTextColor({250, 171, 83, 255});
    director().runWithScene(std::move(scene));
    Offscreen::step(1);

    // A label without a size would leave the pixel search below nothing to visit, so the test
    // stops here instead.
    ASSERT_GT(label->getContentSize().width, 60.0f);
    ASSERT_GT(label->getContentSize().height, 30.0f);
    // The finger stays down until the end of the test, so the screenshot must show the green
    // picture and not the red one.
    Offscreen::touchDown(0, {100, 100});
    const std::string path = (dir() / "pressed.png").string();
    ASSERT_TRUE(Offscreen::screenshot(path));
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(100, 100), {0, 255, 0, 255}));

    // Somewhere in the label's box the text colour shows.
    const engine::Rect box = label->getBoundingBox();
    bool found = false;
    // The inner break leaves only one row; the check of found ends the outer loop as well.
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()) && !found; ++y) {
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            if (near(shot.at(x, y), {250, 171, 83, 255}, 8)) {
                found = true;
                break;
            }
        }
    }
    EXPECT_TRUE(found);
    Offscreen::touchUp(0, {100, 100});
}

TEST(Fonts, FamilyNamesResolveToInstalledFonts) {
    const std::string liberation =
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(liberation) || !std::filesystem::exists(dejavu)) {
        GTEST_SKIP() << "fonts-liberation or fonts-dejavu-core is not installed";
    }
    EXPECT_EQ(engine::fonts::resolve("Arial"), liberation);
    // Lookup ignores case, an unknown family falls back to DejaVu Sans, and a full font path comes
    // back unchanged.
    EXPECT_EQ(engine::fonts::resolve("arial"), liberation);
    EXPECT_EQ(engine::fonts::resolve("No Such Family"), dejavu);
    EXPECT_EQ(engine::fonts::resolve(dejavu), dejavu);
}

}  // namespace
}  // namespace enginetest
