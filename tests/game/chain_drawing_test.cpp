// Touch and chain drawing: a chain drawn through equal tiles, its marks and preview, going
// back along it, a second finger, the automatic extension between slots, and releases that
// merge nothing.
#include <cmath>
#include <set>
#include <string>

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class ChainDrawingTest : public GameSceneTest {
  protected:
    // Row 2 holds 1s in columns 0 to 4 and (3, 3) a 1 too; everything else alternates so that
    // nothing else joins.
    static Board lessonBoard() {
        Board b{};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                b[r][c] = 10 + (r % 2) * 2 + (c % 2);
            }
        }
        for (int c = 0; c < 5; ++c) {
            b[2][c] = 1;
        }
        b[3][3] = 1;
        return b;
    }
    BoardView& view() { return game->board; }
};

TEST_F(ChainDrawingTest, DrawsChainThroughEqualTiles) {
    open(lessonBoard());
    down(centre(2, 0));
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
    EXPECT_TRUE(view().chainShortMark->isVisible());
    EXPECT_FALSE(view().chainOkMark->isVisible());
    EXPECT_TRUE(view().headTile->isVisible());
    EXPECT_TRUE(view().fingerLine->isVisible());
    EXPECT_EQ(view().previewIcon->normalImage(), "Game/number1.png");
    EXPECT_TRUE(view().pulseSprites[0]->isVisible());
    EXPECT_EQ(view().pulseSprites[0]->normalImage(), "Game/number1circle.png");

    move(centre(2, 1));
    frames(2);
    EXPECT_EQ(view().chainLength, 2);
    EXPECT_TRUE(view().lineSprites[1]->isVisible());
    EXPECT_FLOAT_EQ(view().lineSprites[1]->getRotation(), 0.0f);
    EXPECT_EQ(view().previewIcon->normalImage(), "Game/number2.png");
    EXPECT_TRUE(view().chainShortMark->isVisible());

    move(centre(2, 2));
    frames(2);
    move(centre(3, 3));
    frames(2);
    EXPECT_EQ(view().chainLength, 4);
    EXPECT_EQ(view().lastRow, 3);
    EXPECT_EQ(view().lastCol, 3);
    // (2, 2) -> (3, 3): the diagonal from upper left to lower right.
    EXPECT_FLOAT_EQ(view().lineSprites[3]->getRotation(), 45.0f);
    EXPECT_TRUE(view().chainOkMark->isVisible());
    EXPECT_FALSE(view().chainShortMark->isVisible());
    EXPECT_EQ(view().previewIcon->normalImage(), "Game/number3.png");
    EXPECT_EQ(view().headTile->getPosition(), centre(3, 3));
    // Every change played the next note of the melody: 60, 61, 62, 63.
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{60, 61, 62, 63}));

    // Back onto the first slot: a chain of 1 showing its own value, short again.
    move(centre(2, 1));
    frames(2);
    EXPECT_EQ(view().chainLength, 2);
    EXPECT_FALSE(view().lineSprites[2]->isVisible());
    EXPECT_FALSE(view().lineSprites[3]->isVisible());
    move(centre(2, 0));
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
    EXPECT_EQ(view().previewIcon->normalImage(), "Game/number1.png");
    EXPECT_TRUE(view().chainShortMark->isVisible());
    EXPECT_FALSE(view().chainOkMark->isVisible());
}

// The chain's notes are loaded as the scene opens, so the first chain reads no sound file.
TEST_F(ChainDrawingTest, TheSceneLoadsTheChainMelodyAsItOpens) {
    open(lessonBoard());
    engine::AudioPlayer::clearRecording();
    engine::Director::instance().replaceScene(GAME2VEXMORGame::scene());
    frames(2);
    std::set<std::string> preloaded;
    for (const engine::AudioEvent& e : engine::AudioPlayer::recording()) {
        if (e.kind == engine::AudioEvent::Kind::Preload) {
            preloaded.insert(std::string(e.path));
        }
    }
    for (std::int32_t note : kChainMelody) {
        EXPECT_TRUE(preloaded.count(g_soundFiles.at(note)) == 1) << "note " << note;
    }
    game = dynamic_cast<GAME2VEXMORGame*>(SceneBase::running());
}

TEST_F(ChainDrawingTest, UnequalOrDistantSlotsDoNotJoin) {
    open(lessonBoard());
    down(centre(2, 0));
    frames(2);
    move(centre(1, 0));  // another value
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
    move(centre(2, 2));  // equal, but not a neighbour of (2, 0)
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
}

TEST_F(ChainDrawingTest, SecondFingerFreezesTheChain) {
    open(lessonBoard());
    down(centre(2, 0));
    frames(2);
    down(centre(5, 5), 1);
    frames(2);
    EXPECT_EQ(game->activeTouches, 2);
    move(centre(2, 1));
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
    up(centre(5, 5), 1);
    frames(1);
    // Lifting a finger ends the drawing like any lifted touch; the next touch starts afresh.
    EXPECT_EQ(game->activeTouches, 1);
    move(centre(2, 1));
    frames(2);
    EXPECT_EQ(view().chainLength, 2);
}

TEST_F(ChainDrawingTest, ChainOfTwoReleasedChangesNothing) {
    const Board start = lessonBoard();
    open(start);
    drag({{2, 0}, {2, 1}});
    ticks(60);
    EXPECT_EQ(rules_test::board(), start);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_FALSE(view().pulseSprites[0]->isVisible());
    EXPECT_FALSE(view().pulseSprites[1]->isVisible());
    EXPECT_FALSE(view().lineSprites[1]->isVisible());
    EXPECT_FALSE(view().fingerLine->isVisible());
    EXPECT_FALSE(view().headTile->isVisible());
    EXPECT_FALSE(view().chainShortMark->isVisible());
    EXPECT_EQ(kiv_scoreNew, 0);
}

// A fast finger skipping the gap: more than a pitch from the last slot, the direction picks
// the neighbour (within 10 degrees of the eight directions).
struct AngleCase {
    const char* name;
    float degrees;
    float pitches;  // distance of the finger from the last slot's centre
    int joined;     // chain length after the move
};

class AutoLineTest : public ChainDrawingTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AutoLineTest, DirectionBetweenSlots) {
    Board b = filled(7);
    open(b);
    down(centre(2, 2));
    frames(2);
    const float pitch = view().slotPitchX;
    // Beyond one pitch and in a gap: 1.45 pitches straight out, 2.2 along a diagonal (the
    // diagonal neighbour's own square reaches out to almost 2 pitches).
    const float rad = GetParam().degrees * 3.14159265f / 180.0f;
    const engine::Vec2 from = centre(2, 2);
    const float d = GetParam().pitches * pitch;
    const engine::Vec2 at{from.x + std::cos(rad) * d, from.y + std::sin(rad) * d};
    std::int32_t r = 0;
    std::int32_t c = 0;
    ASSERT_FALSE(view().getijFromTouch(at, r, c)) << "the point must lie between slots";
    move(at);
    frames(2);
    EXPECT_EQ(view().chainLength, GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, AutoLineTest,
    ::testing::Values(AngleCase{"Right", 0.0f, 1.45f, 2}, AngleCase{"UpRight", 45.0f, 2.2f, 2},
                      AngleCase{"Up", 90.0f, 1.45f, 2}, AngleCase{"Left", 180.0f, 1.45f, 2},
                      AngleCase{"DownRight", 315.0f, 2.2f, 2},
                      AngleCase{"NineAndAHalf", 9.5f, 1.45f, 2},
                      AngleCase{"Twenty", 20.0f, 1.45f, 1}, AngleCase{"Seventy", 70.0f, 1.45f, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ChainDrawingTest, AutoLineTargetInChainDoesNotCutBack) {
    open(filled(7));
    hold({{2, 2}, {2, 3}, {2, 4}});
    // Back over the gap toward (2, 3), which is already in the chain.
    const engine::Vec2 from = centre(2, 4);
    move({from.x - 1.45f * view().slotPitchX, from.y});
    frames(2);
    EXPECT_EQ(view().chainLength, 3);
}

// A touch that begins between slots leaves the chain empty with no last slot; moving far from
// the previous chain's last tile must not start a chain the finger never touched.
TEST_F(ChainDrawingTest, TouchBeganBetweenSlotsStartsNothingUntilOnASlot) {
    open(filled(7));
    drag({{0, 0}, {0, 1}});  // a previous chain leaves its last tile at (0, 1)
    frames(4);
    const engine::Vec2 gap{(centre(3, 3).x + centre(3, 4).x) * 0.5f, centre(3, 3).y};
    down(gap);
    frames(2);
    EXPECT_EQ(view().chainLength, 0);
    EXPECT_EQ(view().lastRow, -1);
    // Far below the stale last tile, in the gaps, at the angles that pick a neighbour.
    for (float dy : {0.5f, 1.5f, 2.5f}) {
        move({gap.x, centre(3, 3).y - dy * view().slotPitchY});
        frames(2);
        EXPECT_EQ(view().chainLength, 0) << dy;
    }
    move(centre(4, 4));
    frames(2);
    EXPECT_EQ(view().chainLength, 1);
    EXPECT_EQ(view().lastRow, 4);
    EXPECT_EQ(view().lastCol, 4);
    EXPECT_TRUE(view().headTile->isVisible());
}

// Outside play a touch draws nothing.
TEST_F(ChainDrawingTest, TouchesOutsidePlayDoNothing) {
    open(lessonBoard());
    kiv_stateGame = kStateContinueOpen;
    drag({{2, 0}, {2, 1}, {2, 2}});
    EXPECT_EQ(view().chainLength, 0);
    EXPECT_EQ(kiv_stateGame, kStateContinueOpen);
    EXPECT_FALSE(view().headTile->isVisible());
}

}  // namespace
}  // namespace gametest
