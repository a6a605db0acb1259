// Frames with touches make no heap allocation from their first touch on: the engine's touch
// dispatch has room for every node of a scene bigger than any before (reserved as the engine
// starts and as a scene enters), and a menu item that turns to a picture with a longer path
// (a switch turned off) keeps room for it. Each case runs in a process of its own, so its
// touches are the first the engine sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "engine_fixture.h"
#include "support/alloc_counter.h"

namespace {

using engine::Vec2;

class FrameAllocations : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EngineTest::SetUp());
        std::filesystem::create_directories(dir_ / "Game");
    }

    // A 40 x 40 picture at the resource path given; returns that path.
    std::string picture(const std::string& path) {
        writePicture(path, 40, 40, {200, 40, 40, 255});
        return path;
    }
};

TEST_F(FrameAllocations, FirstTouchesOnASceneBiggerThanAnyBeforeAllocateNothing) {
    const std::string button = picture("Game/button.png");
    auto scene = engine::Scene::create();
    // Well over the room the engine starts with, as a board with its effect pools can be.
    engine::Node* pool = scene->addChild(engine::Node::create());
    for (int i = 0; i < 1500; ++i) {
        pool->addChild(engine::Node::create());
    }
    int fired = 0;
    int heard = 0;
    auto menu = engine::Menu::create();
    menu->addChild(
            engine::MenuItem::create(button, button, [&fired](engine::MenuItem*) { ++fired; }))
        ->setPosition({100.0f, 100.0f});
    scene->addChild(std::move(menu), 1);
    auto board = std::make_unique<engine::TouchListener>();
    const auto hear = [&heard](const std::vector<engine::Touch>&) { ++heard; };
    board->onTouchesBegan = hear;
    board->onTouchesMoved = hear;
    board->onTouchesEnded = hear;
    scene->addTouchListener(std::move(board));
    engine::Director::instance().runWithScene(std::move(scene));
    engine::Offscreen::step(1);

    const std::uint64_t before = alloc_counter::threadCount();
    // A press on the button (claimed by its menu), then a drag on the board beside it with a
    // second finger still down.
    engine::Offscreen::touchDown(0, {100.0f, 100.0f});
    engine::Offscreen::touchUp(0, {100.0f, 100.0f});
    engine::Offscreen::touchDown(1, {300.0f, 400.0f});
    engine::Offscreen::touchDown(2, {320.0f, 420.0f});
    engine::Offscreen::touchMove(1, {310.0f, 450.0f});
    engine::Offscreen::touchUp(1, {310.0f, 450.0f});
    engine::Offscreen::touchUp(2, {320.0f, 420.0f});
    EXPECT_EQ(alloc_counter::threadCount() - before, 0u);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(heard, 5);
}

TEST_F(FrameAllocations, AMenuItemTakesALongerPicturePathWithoutAllocating) {
    // The first path fits in a string's own storage, the others do not.
    const std::string on = picture("Game/music.png");
    const std::string off = picture("Game/musicOff.png");
    const std::string offPressed = picture("Game/musicOff2.png");
    auto item = engine::MenuItem::create(on, on);
    // Decoded ahead, as the scenes do for the pictures a switch takes.
    engine::ImageCache::get(off);
    engine::ImageCache::get(offPressed);

    const std::uint64_t before = alloc_counter::threadCount();
    item->setNormalImage(off);
    item->setSelectedImage(offPressed);
    item->setNormalImage(on);
    item->setSelectedImage(on);
    EXPECT_EQ(alloc_counter::threadCount() - before, 0u);
    EXPECT_EQ(item->normalImage(), on);
    EXPECT_EQ(item->selectedImage(), on);
}

}  // namespace
