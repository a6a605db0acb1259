// The tutorial's layout: three bands of screen aspect set the tile size and the board's
// height, the board stands 0.8 slot units right of the middle, and the pictures around it.
#include "engine/menu.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

struct BandCase {
    const char* name;
    engine::Size screen;
    float banner;
    float tileScale;
    float boardCenterY;
    engine::Vec2 slot21;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialLayout : public TutorialTest, public ::testing::WithParamInterface<BandCase> {};

// At 800 wide the slot unit is 80: bottomEdge = banner + 64, the board's centre x is 464.
// Slot (2, 1) is one pitch right of boardLeft and half a pitch above boardCenterY.
TEST_P(TutorialLayout, AspectBandPlacesTheLessonSlot) {
    const BandCase& c = GetParam();
    startEngine(c.screen, c.banner);
    GAME2TUTORIAL& t = open();
    const float pitch = 190.0f * c.tileScale;
    EXPECT_NEAR(t.board.tileScale, c.tileScale, 1e-5);
    EXPECT_NEAR(t.board.slotPitchX, pitch, 1e-3);
    EXPECT_NEAR(t.board.slotPitchY, pitch, 1e-3);
    EXPECT_NEAR(t.bottomEdge, c.banner + 0.8f * kiv_wSlot, 1e-3);
    EXPECT_NEAR(t.boardCenterY, c.boardCenterY, 1e-3);
    EXPECT_NEAR(t.boardCenterX, c.screen.width * 0.5f + 0.8f * kiv_wSlot, 1e-3);
    const engine::Vec2 at = t.board.slotCenter(2, 1);
    EXPECT_NEAR(at.x, c.slot21.x, 1e-3);
    EXPECT_NEAR(at.y, c.slot21.y, 1e-3);
    // The pictures stand there too, at tile scale (the game's tiles are 5 % larger).
    EXPECT_EQ(t.board.tileSprites[2][1]->getPosition(), at);
    EXPECT_NEAR(t.board.tileSprites[2][1]->getScale(), c.tileScale, 1e-6);
    EXPECT_NEAR(t.board.slotSprites[2][1]->getScale(), c.tileScale, 1e-6);
    // A square grid: (2, 3) two pitches right, (1, 2) a pitch up and right.
    EXPECT_NEAR(t.board.slotCenter(2, 3).x - at.x, 2.0f * pitch, 1e-3);
    EXPECT_NEAR(t.board.slotCenter(1, 2).y - at.y, pitch, 1e-3);
    const float panelY = t.bottomEdge + (c.screen.height - t.bottomEdge) * 0.5f;
    EXPECT_NEAR(t.playButton->getPosition().y, panelY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialLayout,
    ::testing::Values(
        BandCase{"Low1100", {800, 1100}, 100.0f, 0.736f, 464.0f, {254.24f, 533.92f}},
        BandCase{"Low1100NoBanner", {800, 1100}, 0.0f, 0.736f, 364.0f, {254.24f, 433.92f}},
        BandCase{"Middle1150", {800, 1150}, 100.0f, 0.768f, 494.0f, {245.12f, 566.96f}},
        BandCase{"Middle1150NoBanner", {800, 1150}, 0.0f, 0.768f, 394.0f, {245.12f, 466.96f}},
        BandCase{"Tall1280", {800, 1280}, 100.0f, 0.8f, 524.0f, {236.0f, 600.0f}},
        BandCase{"Tall1280NoBanner", {800, 1280}, 0.0f, 0.8f, 424.0f, {236.0f, 500.0f}},
        // 1.39 and 1.48 both belong to the middle band.
        BandCase{"Edge139", {800, 1112}, 0.0f, 0.768f, 394.0f, {245.12f, 466.96f}},
        BandCase{"Edge148", {800, 1184}, 0.0f, 0.768f, 394.0f, {245.12f, 466.96f}},
        BandCase{"JustAbove148", {800, 1185}, 0.0f, 0.8f, 424.0f, {236.0f, 500.0f}},
        // Wider: everything scales with the width (unit 108, scale 1.35).
        BandCase{"Tall1080x1920", {1080, 1920}, 0.0f, 1.08f, 572.4f, {318.6f, 675.0f}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TutorialLayout, PicturesAroundTheBoard) {
    startEngine({800.0f, 1280.0f}, 100.0f);
    GAME2TUTORIAL& t = open();
    EXPECT_EQ(t.skipButton->getPosition(), (engine::Vec2{680.0f, 1200.0f}));
    EXPECT_FLOAT_EQ(t.skipButton->getScale(), 0.8f);
    EXPECT_EQ(t.skipButton->normalImage(), "Tutorial/skip.png");
    EXPECT_EQ(t.skipButton->selectedImage(), "Tutorial/skip2.png");
    EXPECT_TRUE(t.skipButton->isVisible());
    // Drawn for an aspect of 1.6: exactly that here.
    EXPECT_EQ(t.background->getPosition(), (engine::Vec2{400.0f, 640.0f}));
    EXPECT_FLOAT_EQ(t.background->getScale(), 2.0f);
    // The final panel waits hidden around the panel centre (164 + 1116 / 2 = 722).
    EXPECT_EQ(t.dimmer->getPosition(), (engine::Vec2{400.0f, 640.0f}));
    EXPECT_FLOAT_EQ(t.dimmer->getScale(), 10.0f);
    EXPECT_EQ(t.playBgSprite->getPosition(), (engine::Vec2{400.0f, 722.0f}));
    EXPECT_FLOAT_EQ(t.playBgSprite->getScale(), 0.85f);
    EXPECT_EQ(t.playButton->getPosition(), (engine::Vec2{400.0f, 722.0f}));
    EXPECT_EQ(t.playButton->selectedImage(), "Tutorial/play2.png");
    EXPECT_EQ(t.doneText->getPosition(), (engine::Vec2{400.0f, 502.0f}));
    for (engine::MenuItem* item : {t.dimmer, t.playBgSprite, t.playButton, t.doneText}) {
        EXPECT_FALSE(item->isVisible());
    }
    // No booster marks and no preview row on this board.
    EXPECT_EQ(t.board.coinSprites[0][0], nullptr);
    EXPECT_EQ(t.board.previewIcon, nullptr);
    EXPECT_EQ(t.board.ringSprite, nullptr);
    EXPECT_EQ(t.board.swapMark1, nullptr);
}

// A screen wider than 1.6 over-fills the other way.
TEST_F(TutorialLayout, BackgroundOverfillsALowScreen) {
    startEngine({800.0f, 1100.0f}, 0.0f);
    GAME2TUTORIAL& t = open();
    EXPECT_NEAR(t.background->getScale(), 2.0f * 1.6f / 1.375f, 1e-5);
}

}  // namespace
}  // namespace tutorialtest
