// The lessons: what each step shows, the notes and sounds of a lesson's chain, the short merge
// sequence tick by tick, its points, and the touches a lesson ignores.
#include <algorithm>

#include "engine/menu.h"
#include "engine/offscreen.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

class Lesson : public TutorialTest {};

int visibleTiles(const GAME2TUTORIAL& t) {
    int n = 0;
    for (const auto& row : t.board.tileSprites) {
        n += static_cast<int>(std::count_if(row.begin(), row.end(),
                                            [](engine::MenuItem* m) { return m->isVisible(); }));
    }
    return n;
}

TEST_F(Lesson, EachLessonShowsItsThreeTilesAmongHiddenEights) {
    rules_test::setBoard(rules_test::noMatchBoard());
    GAME2TUTORIAL& t = open();
    EXPECT_EQ(t.tutorialStep, kTutorialRow);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_EQ(visibleTiles(t), 3);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const bool lesson = r == 2 && c >= 1 && c <= 3;
            EXPECT_EQ(kiv_arrPlom_current[r][c], lesson ? 1 : 8) << r << "," << c;
            EXPECT_EQ(t.board.slotSprites[r][c]->isVisible(), lesson) << r << "," << c;
        }
    }
    EXPECT_EQ(t.board.tileSprites[2][2]->normalImage(), "Game/number1.png");
    // The hand's path: from left of (2, 1) to right of (2, 3), by the row's middle.
    const float w = kiv_wSlot;
    EXPECT_FLOAT_EQ(t.handPathX[0], centre(2, 1).x - 0.2f * w);
    EXPECT_FLOAT_EQ(t.handPathX[4], centre(2, 3).x + 0.2f * w);
    EXPECT_FLOAT_EQ(t.handPathX[2], (t.handPathX[0] + t.handPathX[4]) * 0.5f);
    EXPECT_FLOAT_EQ(t.handPathY[2], centre(2, 2).y);

    t.setupStepTutorial(kTutorialV);
    EXPECT_EQ(visibleTiles(t), 3);
    EXPECT_EQ(kiv_arrPlom_current[1][2], 1);
    EXPECT_EQ(kiv_arrPlom_current[2][2], 8);
    EXPECT_TRUE(t.board.tileSprites[1][2]->isVisible());
    EXPECT_FALSE(t.board.tileSprites[2][2]->isVisible());
    EXPECT_EQ(t.handPathX[2], centre(1, 2).x);
    EXPECT_EQ(t.handPathY[2], centre(1, 2).y);
    EXPECT_FLOAT_EQ(t.handPathX[1], (t.handPathX[0] + t.handPathX[2]) * 0.5f);
    EXPECT_FLOAT_EQ(t.handPathY[3], (t.handPathY[2] + t.handPathY[4]) * 0.5f);
    EXPECT_EQ(t.handTick, -1);
    EXPECT_TRUE(t.handActive);

    // Steps other than 1, 3 and 5 change nothing.
    t.setupStepTutorial(4);
    EXPECT_EQ(t.tutorialStep, kTutorialV);
}

// The start plays the melody's next note, each slot joining plays 21, and the merge three
// more notes; the melody then goes on where it stood.
TEST_F(Lesson, SoundsOfALessonChain) {
    GAME2TUTORIAL& t = open();
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialRowPause; }), 0);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{60, 21, 21, 61, 62, 63}));
    EXPECT_EQ(t.board.chainSoundIndex, 4);
}

// Release, then state 12 tick by tick: copies of the first two tiles slide halfway toward
// (2, 3) on every even tick to 10, take the merged picture on 5; the tiles under them leave
// on 12; on 14 the merge is written and the lesson moves to its pause.
TEST_F(Lesson, ShortMergeSequence) {
    kiv_curMaxNumber = 1;
    GAME2TUTORIAL& t = open();
    const engine::Vec2 a = centre(2, 1);
    const engine::Vec2 last = centre(2, 3);
    down(a);
    frames(2);
    move(centre(2, 2));
    frames(2);
    move(last);
    frames(2);
    ASSERT_EQ(t.board.chainLength, 3);
    EXPECT_TRUE(t.board.lineSprites[1]->isVisible());
    // Release on a frame without a tick, so that the sequence can be followed from tick 1.
    if (t.logicTimer > 0.0f) {
        frames(1);
    }
    up(last);
    frames(1);
    ASSERT_EQ(kiv_stateGame, kStateMerge);
    ASSERT_EQ(t.tickCounter, 0);
    EXPECT_FALSE(t.board.lineSprites[1]->isVisible());
    EXPECT_FALSE(t.board.lineSprites[2]->isVisible());
    EXPECT_FALSE(t.board.pulseSprites[0]->isVisible());
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(t.board.chainCopies[k]->isVisible());
        EXPECT_EQ(t.board.chainCopies[k]->normalImage(), "Game/number1.png");
        EXPECT_EQ(t.board.tileSprites[2][1 + k]->normalImage(), "Game/number0.png");
    }
    EXPECT_FALSE(t.board.chainCopies[2]->isVisible());
    EXPECT_EQ(t.board.tileSprites[2][3]->normalImage(), "Game/number1.png");
    EXPECT_EQ(t.board.chainCopies[0]->getPosition(), a);
    // Two pop-ups of 2 points, one per collected tile, and none for the last.
    int popups = 0;
    for (const ScorePopupEntry& p : t.board.popups) {
        if (p.inUse) {
            ++popups;
            EXPECT_EQ(p.points, 2);
        }
    }
    EXPECT_EQ(popups, 2);
    EXPECT_TRUE(t.board.hexUpActive);
    EXPECT_EQ(t.board.hexUpValue, 2);
    EXPECT_EQ(t.board.hexUpTile->getPosition(), last);
    EXPECT_TRUE(kiv_arrPlom_change[0][1] && kiv_arrPlom_change[2][3]);
    EXPECT_FALSE(kiv_arrPlom_change[3][1]);

    engine::Vec2 expected = a;
    for (int tick = 1; tick <= 14; ++tick) {
        ticks(1);
        ASSERT_EQ(t.tickCounter, tick == 14 ? 0 : tick);
        if (tick % 2 == 0 && tick <= 10) {
            expected = {(expected.x + last.x) * 0.5f, (expected.y + last.y) * 0.5f};
        }
        if (tick < 14) {
            EXPECT_NEAR(t.board.chainCopies[0]->getPosition().x, expected.x, 1e-3) << tick;
            EXPECT_NEAR(t.board.chainCopies[0]->getPosition().y, expected.y, 1e-3) << tick;
            EXPECT_EQ(t.board.chainCopies[1]->normalImage(),
                      tick < 5 ? "Game/number1.png" : "Game/number2.png")
                << tick;
            EXPECT_EQ(t.board.tileSprites[2][1]->getPosition().x, tick < 12 ? a.x : -200.0f)
                << tick;
            EXPECT_EQ(kiv_stateGame, kStateMerge);
            EXPECT_EQ(kiv_arrPlom_current[2][3], 1);
        }
    }
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_EQ(t.tutorialStep, kTutorialRowPause);
    EXPECT_EQ(t.handTick, 0);
    EXPECT_EQ(t.board.chainLength, 0);
    EXPECT_EQ(kiv_arrPlom_current[2][1], 0);
    EXPECT_EQ(kiv_arrPlom_current[2][2], 0);
    EXPECT_EQ(kiv_arrPlom_current[2][3], 2);
    EXPECT_EQ(kiv_curMaxNumber, 2);
    EXPECT_FALSE(t.board.chainCopies[0]->isVisible());
    EXPECT_FALSE(t.board.chainCopies[1]->isVisible());
    EXPECT_EQ(t.board.tileSprites[2][1]->getPosition(), a);
    EXPECT_EQ(t.board.tileSprites[2][1]->normalImage(), "Game/number0.png");
    EXPECT_EQ(t.board.tileSprites[2][3]->normalImage(), "Game/number2.png");
    // No burst and no coins in the tutorial.
    for (const CutPieceEntry& p : t.board.cuts) {
        EXPECT_FALSE(p.inUse);
    }
}

// The merged tile shows the new value from 0.25 s and is gone at 0.4 s of tick time; its ring
// turns 3 degrees a tick meanwhile.
TEST_F(Lesson, MergedTileEffect) {
    GAME2TUTORIAL& t = open();
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_TRUE(t.board.hexUpActive);
    const float dt = 1.0f / 60.0f;
    // The release frame may already have run a tick.
    const int angle0 = t.board.hexUpAngle;
    int n = 0;
    while (t.board.hexUpTile->normalImage() != "Game/number2.png" && n < 100) {
        ticks(1);
        ++n;
        ASSERT_TRUE(t.board.hexUpActive);
        EXPECT_EQ(t.board.hexUpAngle, angle0 + 3 * n);
        EXPECT_FLOAT_EQ(t.board.hexUpRing->getRotation(), static_cast<float>(angle0 + 3 * n));
    }
    EXPECT_GE(t.board.hexUpTime, 0.25f);
    EXPECT_LT(t.board.hexUpTime - dt, 0.25f);
    while (t.board.hexUpActive && n < 100) {
        ticks(1);
        ++n;
    }
    EXPECT_GE(t.board.hexUpTime, 0.4f);
    EXPECT_LT(t.board.hexUpTime - dt, 0.4f);
    EXPECT_FALSE(t.board.hexUpRing->isVisible());
    EXPECT_FALSE(t.board.hexUpTile->isVisible());
}

// Each lesson's two pop-ups add 4 points to the target when they end (0.8 s of tick time);
// the shown score does not count up here.
TEST_F(Lesson, EachLessonCreditsFourPoints) {
    startEngine();
    kiv_score = 30;
    kiv_scoreNew = 30;
    GAME2TUTORIAL& t = open();
    drag({{2, 1}, {2, 2}, {2, 3}});
    const int credited = ticksUntil([] { return kiv_scoreNew != 30; });
    EXPECT_NEAR(credited, 49, 2);
    EXPECT_EQ(kiv_scoreNew, 34);
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialV; }), 0);
    drag({{2, 1}, {1, 2}, {2, 3}});
    ticks(60);
    EXPECT_EQ(t.tutorialStep, kTutorialDone);
    EXPECT_EQ(kiv_scoreNew, 38);
    EXPECT_EQ(kiv_score, 30);
}

// A second finger is ignored, and freezes the chain until it lifts.
TEST_F(Lesson, SecondFingerIsIgnored) {
    GAME2TUTORIAL& t = open();
    down(centre(2, 2), 1);
    frames(2);
    down(centre(2, 1), 0);
    frames(2);
    EXPECT_EQ(t.activeTouches, 2);
    EXPECT_EQ(t.board.chainLength, 0);
    up(centre(2, 2), 1);
    frames(2);
    move(centre(2, 2), 0);
    frames(2);
    EXPECT_EQ(t.board.chainLength, 0);
    up(centre(2, 2), 0);
    frames(2);
    EXPECT_EQ(t.activeTouches, 0);

    down(centre(2, 1), 0);
    frames(2);
    ASSERT_EQ(t.board.chainLength, 1);
    down(centre(2, 3), 1);
    frames(2);
    move(centre(2, 2), 0);
    frames(2);
    EXPECT_EQ(t.board.chainLength, 1) << "frozen while two fingers are down";
    EXPECT_EQ(t.activeTouches, 2);
}

// A cancelled touch only counts the finger off: no merge, the chain stays as drawn.
TEST_F(Lesson, CancelledTouchMergesNothing) {
    GAME2TUTORIAL& t = open();
    down(centre(2, 1));
    frames(2);
    move(centre(2, 2));
    frames(2);
    move(centre(2, 3));
    frames(2);
    engine::Offscreen::touchCancel(0, centre(2, 3));
    frames(2);
    EXPECT_EQ(t.activeTouches, 0);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_EQ(t.board.chainLength, 3);
    EXPECT_EQ(kiv_arrPlom_current[2][3], 1);
    // The next touch starts afresh and the lesson can still be done.
    drag({{2, 1}, {2, 2}, {2, 3}});
    EXPECT_EQ(kiv_stateGame, kStateMerge);
}

// During the merge the board takes no new chain.
TEST_F(Lesson, NoChainDuringTheMerge) {
    GAME2TUTORIAL& t = open();
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_EQ(kiv_stateGame, kStateMerge);
    down(centre(2, 1));
    frames(2);
    EXPECT_EQ(t.board.chainLength, 3) << "the merging chain is left alone";
    EXPECT_FALSE(t.board.headTile->isVisible());
    up(centre(2, 1));
    frames(1);
    EXPECT_EQ(kiv_stateGame, kStateMerge);
}

}  // namespace
}  // namespace tutorialtest
