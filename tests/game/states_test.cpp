// The per-frame step and the states of the tick: the score count-up, the tick gate and a
// stall, the lost shake, a saved board that is already lost, the new-game show, the removal
// pause and the entry points of the dialogs' states.
#include <cstdlib>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class StatesTest : public GameSceneTest {};

// Steps of d / 2 while the gap is 10 or more, then single points: 1000 takes seven halving
// frames and eight single ones (the count-up's own rule; "the last nine points" miscounts it).
TEST_F(StatesTest, ScoreCountsUpByHalvesThenByOnes) {
    open(rules_test::noMatchBoard());
    kiv_stateGame = kStateContinueOpen;  // a still board
    kiv_best = 0;
    kiv_scoreNew = 1000;
    std::vector<std::int64_t> steps;
    while (kiv_score < kiv_scoreNew) {
        frames(1);
        steps.push_back(game->scoreStep);
    }
    EXPECT_EQ(steps,
              (std::vector<std::int64_t>{500, 250, 125, 62, 31, 16, 8, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(game->scoreLabel->getString(), "1,000");
    EXPECT_EQ(kiv_best, 1000);
    EXPECT_EQ(game->bestLabel->getString(), "1,000");
}

TEST_F(StatesTest, TickEveryOtherFrameAndOneTickForAStall) {
    open(rules_test::noMatchBoard());
    kiv_stateGame = kStateFalling;  // counts its ticks in tickCounter
    game->fallCount = 0;
    game->tickCounter = 0;
    frames(10);
    EXPECT_EQ(game->tickCounter, 5);
    engine::Offscreen::setFrameTime(0.5);
    frames(1);
    EXPECT_EQ(game->tickCounter, 6);
    engine::Offscreen::setFrameTime(1.0 / 30.0);
    frames(3);
    EXPECT_EQ(game->tickCounter, 9);
    engine::Offscreen::setFrameTime(1.0 / 60.0);
}

// 50 ticks of shaking by the eight-phase angles, sound 27 at the twelfth, then state 24.
TEST_F(StatesTest, LostBoardShakesThenAsksForTheContinueOffer) {
    Board b = rules_test::noMatchBoard();
    b[0][0] = 21;  // a loaded 21 does not shake
    open(b);
    // The saved board is already lost: the shake starts at once.
    EXPECT_EQ(kiv_stateGame, kStateLostShake);
    EXPECT_EQ(game->shakeCounter, 0);
    const std::vector<float> angles = {0, 2, 4, 2, 0, 358, 356, 358, 0, 2};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        ticks(1);
        EXPECT_FLOAT_EQ(game->board.tileSprites[3][4]->getRotation(), angles[i]) << i;
        EXPECT_FLOAT_EQ(game->board.tileSprites[0][0]->getRotation(), 0.0f);
    }
    ticks(1);
    auto played = sounds();
    EXPECT_TRUE(std::find(played.begin(), played.end(), 27) == played.end());
    ticks(1);  // the twelfth
    played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), 27), 1);
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStateContinueRequested; }), 50 - 12);
    EXPECT_FLOAT_EQ(game->board.tileSprites[3][4]->getRotation(), 0.0f);
    EXPECT_EQ(game->shakeCounter, 0);
    // The next tick shows the continue offer.
    ticks(1);
    EXPECT_EQ(kiv_stateGame, kStateContinueOpen);
}

// A settled move on a board without a move shakes it.
TEST_F(StatesTest, SettleWithoutMoveEntersTheShake) {
    open(filled(3));
    rules_test::setBoard(rules_test::noMatchBoard());
    game->board.setAllTileRotation(7.0f);
    kiv_stateGame = kStateSettle;
    ticks(1);
    EXPECT_EQ(kiv_stateGame, kStateLostShake);
    EXPECT_EQ(game->tickCounter, 0);
    EXPECT_FLOAT_EQ(game->board.tileSprites[2][2]->getRotation(), 0.0f);
}

// The new-game show: pop-ups credited, data reset, a fresh deal in the draw order, the heap,
// the halving steps and the final burst and coins.
TEST_F(StatesTest, NewGameShow) {
    open(filled(3));
    kiv_score = 40;
    kiv_scoreNew = 40;
    kiv_best = 10;
    kiv_coinValue1Remove = 60;
    game->board.setupEffectColorPlus(100, 100, 50, 3);
    kiv_stateGame = kStateNewGameShow;
    game->tickCounter = 0;
    // Draws from here: the deal (value, coin per slot), then 2 per tile for the heap, then 3 per
    // burst piece.
    rules_test::RandTape tape(99, 8192);
    ticks(1);
    EXPECT_EQ(kiv_best, 90);  // 40 + the 50 still flying
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_scoreNew, 0);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(kiv_curMaxNumber, 4);
    EXPECT_FALSE(game->board.popups[0].inUse);
    EXPECT_EQ(game->bestLabel->getString(), "90");
    EXPECT_EQ(game->scoreLabel->getString(), "0");
    bool anyCoin = false;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(kiv_arrPlom_current[r][c], tape.next() % 3 + 1);
            EXPECT_EQ(kiv_arrPlom_coin[r][c], tape.next() % 3 == 1);
            EXPECT_FALSE(game->board.coinSprites[r][c]->isVisible());
            anyCoin = anyCoin || kiv_arrPlom_coin[r][c];
        }
    }
    auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), 10), 1);
    ticks(1);
    EXPECT_FALSE(game->board.tileSprites[0][0]->isVisible());
    ticks(1);
    const int w = static_cast<int>(kiv_wSlot);
    const float heapY = centre(4, 3).y;
    std::vector<engine::Vec2> heap;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const float dx = static_cast<float>(4 * (tape.next() % w) - 2 * w);
            const float dy = static_cast<float>(4 * (tape.next() % w) - 2 * w);
            engine::MenuItem* tile = game->board.tileSprites[r][c];
            EXPECT_TRUE(tile->isVisible());
            EXPECT_NEAR(tile->getPosition().x, 400.0f + dx, 1e-3);
            EXPECT_NEAR(tile->getPosition().y, heapY + dy, 1e-3);
            EXPECT_EQ(tile->normalImage(), game->board.numberImage(kiv_arrPlom_current[r][c]));
            heap.push_back(tile->getPosition());
        }
    }
    ticks(3);  // step 6: half way
    const engine::Vec2 half{(heap[0].x + centre(0, 0).x) * 0.5f,
                            (heap[0].y + centre(0, 0).y) * 0.5f};
    EXPECT_NEAR(game->board.tileSprites[0][0]->getPosition().x, half.x, 1e-3);
    EXPECT_NEAR(game->board.tileSprites[0][0]->getPosition().y, half.y, 1e-3);
    ticks(13);  // step 19
    EXPECT_EQ(kiv_stateGame, kStateNewGameShow);
    ticks(1);  // step 20
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    int pieces = 0;
    for (const CutPieceEntry& p : game->board.cuts) {
        pieces += p.inUse ? 1 : 0;
    }
    EXPECT_EQ(pieces, 36);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(game->board.tileSprites[r][c]->getPosition(), centre(r, c));
            EXPECT_EQ(game->board.coinSprites[r][c]->isVisible(), kiv_arrPlom_coin[r][c]);
        }
    }
    (void)anyCoin;
}

// The removal pause continues the shake phase's counter and refills on the tick on which the
// counter was 9 or more.
TEST_F(StatesTest, RemovalPauseRefillsAfterTheCounterPassesNine) {
    open(filled(2));
    kiv_arrPlom_current[3][3] = 0;
    kiv_stateGame = kStateRemovePause;
    game->tickCounter = 5;
    ticks(4);  // counter 5, 6, 7, 8 before the raise
    EXPECT_EQ(kiv_stateGame, kStateRemovePause);
    ticks(1);  // 9: the refill runs in this tick
    EXPECT_EQ(kiv_stateGame, kStateFalling);
    EXPECT_GE(kiv_arrPlom_current[0][3], 1);
}

}  // namespace
}  // namespace gametest
