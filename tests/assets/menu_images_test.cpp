// Swapping a menu item's pictures in place.

#include <gtest/gtest.h>

#include "engine/menu.h"
#include "engine/offscreen.h"
#include "resources/resources.h"

namespace {

// Each test gets its own offscreen engine, started before the menu item is created.
class MenuImages : public ::testing::Test {
  protected:
    void SetUp() override { engine::Offscreen::start({800.0f, 1280.0f}); }
    void TearDown() override { engine::Offscreen::stop(); }
};

TEST_F(MenuImages, SwapsNormalOrBothPictures) {
    auto item = engine::MenuItem::create(getImgGame(371), getImgGame(372));
    // With one picture given, only the normal one is replaced; the selected one stays as it was
    // created.
    setNewImgKIV(item.get(), getImgGame(373));
    EXPECT_EQ(item->normalImage(), "Game/soundOff.png");
    EXPECT_EQ(item->selectedImage(), "Game/sound2.png");

    // Shown pressed: the pair in reverse order.
    setNewImgKIV(item.get(), getImgGame(61), getImgGame(60));
    EXPECT_EQ(item->normalImage(), "Game/swapBtn2.png");
    EXPECT_EQ(item->selectedImage(), "Game/swapBtn.png");
}

TEST_F(MenuImages, NullItemIsLeftAlone) {
    // Both forms of the call must accept a null item. There is nothing to inspect afterwards, so
    // returning at all is the pass.
    setNewImgKIV(nullptr, getImgGame(371));
    setNewImgKIV(nullptr, getImgGame(371), getImgGame(372));
    SUCCEED();
}

}  // namespace
