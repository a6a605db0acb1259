// The layout formulas of the game screen and the board pictures they place.
#include <cmath>

#include "engine/menu.h"
#include "game_fixture.h"

namespace gametest {
namespace {

struct LayoutCase {
    const char* name;
    float banner;
    float bottomEdge;
    float boardAreaHeight;
    float boardCenterY;
    engine::Vec2 slot00;
    engine::Vec2 slot55;
};

class LayoutTest : public GameSceneTest, public ::testing::WithParamInterface<LayoutCase> {};

// 800 x 1280: the slot unit is W / 10 = 80, so bottomEdge = inset + banner + 28.
TEST_P(LayoutTest, PortraitFigures) {
    const LayoutCase& c = GetParam();
    startEngine({800.0f, 1280.0f}, c.banner);
    GAME2VEXMORGame& g = open(filled(5));
    EXPECT_FLOAT_EQ(g.board.designScale, 1.0f);
    EXPECT_NEAR(g.bottomEdge, c.bottomEdge, 1e-3);
    EXPECT_NEAR(g.topBarHeight, 170.0f, 1e-3);
    EXPECT_NEAR(g.boardAreaHeight, c.boardAreaHeight, 1e-3);
    EXPECT_NEAR(g.board.tileScale, 0.68f, 1e-6);
    EXPECT_NEAR(g.board.slotPitchX, 129.2f, 1e-3);
    EXPECT_NEAR(g.board.slotPitchY, 129.2f, 1e-3);
    EXPECT_NEAR(g.boardCenterY, c.boardCenterY, 1e-3);
    EXPECT_NEAR(g.board.slotCenter(0, 0).x, c.slot00.x, 1e-3);
    EXPECT_NEAR(g.board.slotCenter(0, 0).y, c.slot00.y, 1e-3);
    EXPECT_NEAR(g.board.slotCenter(5, 5).x, c.slot55.x, 1e-3);
    EXPECT_NEAR(g.board.slotCenter(5, 5).y, c.slot55.y, 1e-3);
    // The tiles stand on their slots, at the slot scale.
    EXPECT_EQ(g.board.tileSprites[5][5]->getPosition(), g.board.slotSprites[5][5]->getPosition());
    EXPECT_NEAR(g.board.tileSprites[0][0]->getScale(), 0.68f * 1.05f, 1e-6);
    EXPECT_NEAR(g.coinIconX, 80.0f, 1e-4);
    EXPECT_NEAR(g.coinIconY, 1250.0f, 1e-4);
    EXPECT_NEAR(g.board.markRowY, (1230.0f + c.slot00.y) * 0.5f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        LayoutCase{"Banner100", 100.0f, 128.0f, 872.0f, 564.0f, {77, 887}, {723, 241}},
        LayoutCase{"NoBanner", 0.0f, 28.0f, 972.0f, 514.0f, {77, 837}, {723, 191}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A wide screen leaves the board little height: the tiles shrink in 4 % steps until six
// pitches and 0.2 fit, and no further.
TEST_F(LayoutTest, WideScreenShrinksTilesInFourPercentSteps) {
    startEngine({1280.0f, 800.0f}, 100.0f);
    GAME2VEXMORGame& g = open(filled(5));
    const float start = 1.6f * 0.68f;
    const float steps = std::log(g.board.tileScale / start) / std::log(0.96f);
    EXPECT_GT(steps, 1.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3) << "a whole number of 4 % steps";
    EXPECT_LE(190.0f * g.board.tileScale * 6.2f, g.boardAreaHeight);
    EXPECT_GT(190.0f * (g.board.tileScale / 0.96f) * 6.2f, g.boardAreaHeight);
    EXPECT_NEAR(g.board.slotPitchX, 190.0f * g.board.tileScale, 1e-3);
}

// A screen with no room at all for a board still opens (the shrinking stops).
TEST_F(LayoutTest, ScreenWithoutBoardRoomStillOpens) {
    startEngine({1600.0f, 400.0f}, 100.0f);
    GAME2VEXMORGame& g = open(filled(5));
    EXPECT_LT(g.boardAreaHeight, 0.0f);
    EXPECT_GT(g.board.tileScale, 0.0f);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
}

// Construction builds every board picture in its place: pulses, segments and copies wait
// hidden, the coin pictures follow the coin marks, the ring turns from the first tick.
TEST_F(LayoutTest, BoardPicturesAtConstruction) {
    Marks coins{};
    coins[2][3] = true;
    GAME2VEXMORGame& g = open(filled(4), coins);
    EXPECT_TRUE(g.board.coinSprites[2][3]->isVisible());
    EXPECT_FALSE(g.board.coinSprites[2][4]->isVisible());
    EXPECT_FALSE(g.board.hammerMarks[0][0]->isVisible());
    EXPECT_EQ(g.board.tileSprites[1][1]->normalImage(), "Game/number4.png");
    for (engine::MenuItem* copy : g.board.chainCopies) {
        EXPECT_FALSE(copy->isVisible());
    }
    EXPECT_EQ(g.board.chainCopies[0]->getPosition(),
              (engine::Vec2{g.board.boardLeft, g.board.boardTop - 6.0f * g.board.slotPitchY}));
    EXPECT_TRUE(g.board.previewIcon->isVisible());
    EXPECT_FALSE(g.board.chainOkMark->isVisible());
    const float before = g.board.ringSprite->getRotation();
    ticks(1);
    EXPECT_FLOAT_EQ(g.board.ringSprite->getRotation(), before + 3.0f);
    EXPECT_FLOAT_EQ(g.coinGalaxy->getRotation(), 3.0f);
}

// A loaded board may hold 21 and 22: drawn with the picture of 20.
TEST_F(LayoutTest, ValuesAboveTwentyUseTheTwentyPicture) {
    Board b = filled(3);
    b[0][0] = 22;
    b[0][1] = 21;
    GAME2VEXMORGame& g = open(b);
    EXPECT_EQ(g.board.tileSprites[0][0]->normalImage(), "Game/number20.png");
    EXPECT_EQ(g.board.tileSprites[0][1]->normalImage(), "Game/number20.png");
}

}  // namespace
}  // namespace gametest
