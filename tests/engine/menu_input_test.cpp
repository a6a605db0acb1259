#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::Offscreen;
using engine::Vec2;

class MenuInputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        normal_ = writePicture("normal.png", 40, 40, {255, 0, 0, 255});
        pressed_ = writePicture("pressed.png", 40, 40, {0, 255, 0, 255});
        auto scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        director().runWithScene(std::move(scene));
        Offscreen::step(1);
    }

    engine::MenuItem* addItem(engine::Menu* menu, const std::string& name, Vec2 at, int z = 0) {
        auto item = engine::MenuItem::create(
            normal_, pressed_, [this, name](engine::MenuItem*) { fired_.push_back(name); });
        item->setPosition(at);
        return menu->addChild(std::move(item), z);
    }

    // A listener on the layer that logs what it receives.
    void listen() {
        auto l = std::make_unique<engine::TouchListener>();
        l->onTouchesBegan = [this](const std::vector<engine::Touch>& t) {
            seen_.push_back("began:" + std::to_string(t.size()));
        };
        l->onTouchesMoved = [this](const std::vector<engine::Touch>& t) {
            seen_.push_back("moved:" + std::to_string(t.size()));
        };
        l->onTouchesEnded = [this](const std::vector<engine::Touch>& t) {
            seen_.push_back("ended:" + std::to_string(t.size()));
        };
        l->onTouchesCancelled = [this](const std::vector<engine::Touch>& t) {
            seen_.push_back("cancelled:" + std::to_string(t.size()));
        };
        layer_->addTouchListener(std::move(l));
    }

    std::string normal_, pressed_;
    engine::Layer* layer_ = nullptr;
    std::vector<std::string> fired_;
    std::vector<std::string> seen_;
};

TEST_F(MenuInputTest, TouchGoesToTheTopmostVisibleEnabledItemAndFiresOnRelease) {
    auto* menu = layer_->addChild(engine::Menu::create());
    auto* below = addItem(menu, "below", {100, 100}, 0);
    auto* above = addItem(menu, "above", {110, 100}, 1);
    auto* far = addItem(menu, "far", {300, 300});

    // Overlap: the item above wins, shows its pressed picture while held, fires on release.
    Offscreen::touchDown(0, {105, 100});
    EXPECT_TRUE(above->isSelected());
    Offscreen::touchUp(0, {106, 101});
    EXPECT_FALSE(above->isSelected());
    EXPECT_EQ(fired_, (std::vector<std::string>{"above"}));

    // Hidden or disabled, it lets the touch through to the item below.
    above->setVisible(false);
    Offscreen::touchDown(0, {105, 100});
    Offscreen::touchUp(0, {105, 100});
    above->setVisible(true);
    above->setEnabled(false);
    Offscreen::touchDown(0, {105, 100});
    Offscreen::touchUp(0, {105, 100});
    EXPECT_EQ(fired_, (std::vector<std::string>{"above", "below", "below"}));

    // Released off the item, with or without a move reported first: nothing fires.
    fired_.clear();
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchMove(0, {250, 250});
    Offscreen::touchUp(0, {250, 250});
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchUp(0, {250, 250});
    EXPECT_TRUE(fired_.empty());

    // The touch stays with the item it began on: sliding onto another presses nothing
    // there, and coming back presses it again.
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchMove(0, {95, 100});
    EXPECT_FALSE(far->isSelected());
    EXPECT_FALSE(below->isSelected());
    Offscreen::touchUp(0, {95, 100});
    EXPECT_TRUE(fired_.empty());
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchMove(0, {250, 250});
    Offscreen::touchMove(0, {301, 301});
    EXPECT_TRUE(far->isSelected());
    Offscreen::touchUp(0, {301, 301});
    EXPECT_EQ(fired_, (std::vector<std::string>{"far"}));

    // Scaled to nothing, an item covers nothing, not even the screen's corner.
    fired_.clear();
    auto* shrunk = addItem(menu, "shrunk", {300, 200});
    shrunk->setScale(0.0f);
    Offscreen::touchDown(0, {10, 10});
    Offscreen::touchUp(0, {10, 10});
    Offscreen::touchDown(0, {300, 200});
    Offscreen::touchUp(0, {300, 200});
    EXPECT_TRUE(fired_.empty());

    // A disabled menu takes nothing.
    menu->setEnabled(false);
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchUp(0, {300, 300});
    EXPECT_TRUE(fired_.empty());
}

TEST_F(MenuInputTest, PressedPictureAndRunTimePictureChange) {
    auto* menu = layer_->addChild(engine::Menu::create());
    auto* item = addItem(menu, "b", {100, 100});
    const std::string wide = writePicture("wide.png", 80, 20, {0, 0, 255, 255});
    item->setNormalImage(wide);
    item->setSelectedImage(wide);
    EXPECT_EQ(item->normalImage(), wide);
    EXPECT_EQ(item->getContentSize(), (engine::Size{80, 20}));
    // The hit area follows the new picture: 35 units right is now inside, 15 up is not.
    Offscreen::touchDown(0, {135, 100});
    EXPECT_TRUE(item->isSelected());
    Offscreen::touchUp(0, {135, 100});
    Offscreen::touchDown(0, {100, 115});
    Offscreen::touchUp(0, {100, 115});
    EXPECT_EQ(fired_, (std::vector<std::string>{"b"}));
}

TEST_F(MenuInputTest, AButtonThatRemovesItsOwnMenuOnRelease) {
    auto* menu = layer_->addChild(engine::Menu::create());
    auto item = engine::MenuItem::create(normal_, pressed_,
                                         [menu](engine::MenuItem*) { menu->removeFromParent(); });
    item->setPosition({100, 100});
    menu->addChild(std::move(item));
    Offscreen::touchDown(0, {100, 100});
    Offscreen::touchUp(0, {100, 100});
    EXPECT_EQ(layer_->childCount(), 0u);
    Offscreen::step(1);
}

TEST_F(MenuInputTest, ListenersGetAllTouchesAtOnceExceptThoseAMenuClaimed) {
    listen();
    auto* menu = layer_->addChild(engine::Menu::create());
    addItem(menu, "b", {100, 100});

    const std::vector<engine::Touch> two{{1, {10, 10}, {}, {}}, {2, {20, 20}, {}, {}}};
    director().dispatchTouches(two, engine::Director::TOUCH_BEGAN);
    director().dispatchTouches(two, engine::Director::TOUCH_MOVED);
    director().dispatchTouches(two, engine::Director::TOUCH_ENDED);
    EXPECT_EQ(seen_, (std::vector<std::string>{"began:2", "moved:2", "ended:2"}));

    // A touch on the button never reaches the listener, not even its moves and end.
    seen_.clear();
    Offscreen::touchDown(0, {100, 100});
    Offscreen::touchMove(0, {300, 300});
    Offscreen::touchUp(0, {300, 300});
    EXPECT_TRUE(seen_.empty());

    // In one batch, the button keeps its touch and the listener gets the other.
    const std::vector<engine::Touch> mixed{{3, {100, 100}, {}, {}}, {4, {20, 20}, {}, {}}};
    director().dispatchTouches(mixed, engine::Director::TOUCH_BEGAN);
    director().dispatchTouches(mixed, engine::Director::TOUCH_ENDED);
    EXPECT_EQ(seen_, (std::vector<std::string>{"began:1", "ended:1"}));
    EXPECT_EQ(fired_, (std::vector<std::string>{"b"}));
}

// Handlers run in place, not as copies: one that drops its own listener, or replaces its own
// handler, must still finish safely, and the next event sees the change.
TEST_F(MenuInputTest, AHandlerMayDropOrReplaceItsOwnListener) {
    auto dropper = std::make_unique<engine::TouchListener>();
    dropper->onTouchesBegan = [this,
                               tag = std::string(64, 'd')](const std::vector<engine::Touch>&) {
        layer_->removeAllListeners();
        seen_.push_back(tag.substr(0, 1));  // the capture is still alive after the removal
    };
    layer_->addTouchListener(std::move(dropper));
    Offscreen::touchDown(0, {5.0f, 5.0f});
    Offscreen::touchUp(0, {5.0f, 5.0f});
    Offscreen::touchDown(0, {5.0f, 5.0f});
    EXPECT_EQ(seen_, (std::vector<std::string>{"d"}));

    auto* replacer = layer_->addTouchListener(std::make_unique<engine::TouchListener>());
    replacer->onTouchesMoved = [this, replacer](const std::vector<engine::Touch>&) {
        seen_.push_back("first");
        replacer->onTouchesMoved = [this](const std::vector<engine::Touch>&) {
            seen_.push_back("second");
        };
    };
    Offscreen::touchMove(0, {6.0f, 5.0f});
    Offscreen::touchMove(0, {7.0f, 5.0f});
    EXPECT_EQ(seen_, (std::vector<std::string>{"d", "first", "second"}));
}

TEST_F(MenuInputTest, ModalOverlayTakesTouchesAndKeysFirst) {
    listen();
    int sceneKeys = 0;
    int overlayKeys = 0;
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onKeyPressed = [&](int code) { sceneKeys += code; };
    layer_->addKeyListener(std::move(keys));

    auto* overlayMenu = director().overlay().addChild(engine::Menu::create());
    addItem(overlayMenu, "ad close", {100, 100});
    auto overlayKeyListener = std::make_unique<engine::KeyListener>();
    overlayKeyListener->onKeyPressed = [&](int code) { overlayKeys += code; };
    director().overlay().addKeyListener(std::move(overlayKeyListener));

    // Not modal: the overlay's button is topmost but the rest of the screen still works.
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchUp(0, {300, 300});
    Offscreen::key(engine::KEY_BACK);
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_EQ(sceneKeys, 6);

    // A scene button held down when the overlay turns modal is let go without firing, and
    // a finger on the scene's listener is called off for it, once.
    auto* sceneMenu = layer_->addChild(engine::Menu::create());
    auto* held = addItem(sceneMenu, "scene button", {300, 100});
    Offscreen::touchDown(0, {300, 100});
    EXPECT_TRUE(held->isSelected());
    seen_.clear();
    Offscreen::touchDown(1, {300, 300});
    director().setOverlayModal(true);
    Offscreen::touchUp(0, {300, 100});
    EXPECT_FALSE(held->isSelected());
    Offscreen::touchMove(1, {310, 300});
    Offscreen::touchUp(1, {310, 300});
    EXPECT_EQ(seen_, (std::vector<std::string>{"began:1", "cancelled:1"}));

    seen_.clear();
    Offscreen::touchDown(0, {300, 300});
    Offscreen::touchUp(0, {300, 300});
    Offscreen::touchDown(0, {100, 100});
    Offscreen::touchUp(0, {100, 100});
    Offscreen::key(engine::KEY_HOME);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(sceneKeys, 6);
    EXPECT_EQ(overlayKeys, 6 + 21);
    EXPECT_EQ(fired_, (std::vector<std::string>{"ad close"}));
}

}  // namespace
}  // namespace enginetest
