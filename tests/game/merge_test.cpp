// Releasing a chain: the merge sequence tick by tick, its pop-ups, coins and bonus coin, the
// commit, the refill with its draws, the 20-tick fall and the settle with its autosave.
#include <filesystem>

#include "engine/menu.h"
#include "game_fixture.h"
#include "rules/save_file.h"

namespace gametest {
namespace {

// A snake over the board from (5, 0): row 5 left to right, row 4 right to left, ...
std::vector<std::pair<int, int>> snake(int n) {
    std::vector<std::pair<int, int>> path;
    for (int i = 0; i < n; ++i) {
        const int row = 5 - i / 6;
        const int k = i % 6;
        path.emplace_back(row, (i / 6) % 2 == 0 ? k : 5 - k);
    }
    return path;
}

class MergeTest : public GameSceneTest {
  protected:
    // Draws the path and lifts the finger without running the lift's frame.
    void drawAndRelease(const std::vector<std::pair<int, int>>& path) {
        down(centre(path.front().first, path.front().second));
        frames(2);
        for (std::size_t i = 1; i < path.size(); ++i) {
            move(centre(path[i].first, path[i].second));
            frames(2);
        }
        ASSERT_EQ(game->board.chainLength, static_cast<int>(path.size()));
        up(centre(path.back().first, path.back().second));
    }
};

struct LengthCase {
    int n;
    std::int32_t value;
    std::int32_t merged;
};

class MergeLengthTest : public MergeTest, public ::testing::WithParamInterface<LengthCase> {};

// 6n + 8 ticks from the release to the refill state, then one refill tick, a 20-tick fall and
// one settle tick; every tile scores 2^v when its pop-up ends.
TEST_P(MergeLengthTest, TicksScoreAndMergedValue) {
    const LengthCase& c = GetParam();
    open(filled(c.value));
    const auto path = snake(c.n);
    drawAndRelease(path);
    EXPECT_EQ(kiv_stateGame, kStateMerge);
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStateRefill; }), 6 * c.n + 8);
    const auto [lr, lc] = path.back();
    EXPECT_EQ(kiv_arrPlom_current[lr][lc], c.merged);
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStateFalling; }), 1);
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStateSettle; }), 20);
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStatePlay; }), 1);
    ticks(60);  // every pop-up has ended and the score has counted up
    const std::int64_t face = std::int64_t{1} << c.value;
    EXPECT_EQ(kiv_scoreNew, c.n * (c.value < 2 ? 2 : face));
    EXPECT_EQ(kiv_score, kiv_scoreNew);
    for (int r = 0; r < 6; ++r) {
        for (int col = 0; col < 6; ++col) {
            EXPECT_GE(kiv_arrPlom_current[r][col], 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, MergeLengthTest,
                         ::testing::Values(LengthCase{3, 5, 6}, LengthCase{4, 5, 7},
                                           LengthCase{7, 2, 4}, LengthCase{8, 2, 5},
                                           LengthCase{36, 1, 6}),
                         [](const auto& param_info) {
                             // Appended, not prepended: GCC 12 at -O3 warns falsely on "N" +
                             // string.
                             std::string name = "N";
                             name += std::to_string(param_info.param.n);
                             return name;
                         });

// The merge, tick by tick, for a chain of 3: copies stand for the tiles, each entry is
// collected at t = 4 and hidden at t = 9, the merged picture comes at the first hide, the
// commit at t = 14.
TEST_F(MergeTest, SequenceOfAChainOfThree) {
    Marks coins{};
    coins[5][0] = true;
    coins[5][2] = true;
    open(filled(3), coins);
    const std::int64_t coinsBefore = kiv_coin;
    drawAndRelease({{5, 0}, {5, 1}, {5, 2}});
    rules_test::RandTape tape(7);
    const bool bonus = tape.next() % 4 == 1;
    BoardView& b = game->board;
    EXPECT_TRUE(b.hexUpActive);
    EXPECT_TRUE(b.hexUpRing->isVisible());
    EXPECT_EQ(b.hexUpTile->normalImage(), "Game/number3.png");
    EXPECT_EQ(b.chainCopies[0]->normalImage(), "Game/number3.png");
    EXPECT_EQ(b.chainCopies[2]->normalImage(), "Game/number0.png");
    EXPECT_EQ(b.tileSprites[5][1]->normalImage(), "Game/number0.png");
    EXPECT_TRUE(b.lineSprites[1]->isVisible());
    EXPECT_TRUE(kiv_arrPlom_change[0][0] && kiv_arrPlom_change[5][2] && !kiv_arrPlom_change[0][3]);

    ticks(3);
    EXPECT_FALSE(b.popups[0].inUse);
    ticks(1);  // t = 4: entry 0 collected
    EXPECT_TRUE(b.popups[0].inUse);
    EXPECT_EQ(b.popups[0].points, 8);
    EXPECT_FALSE(b.lineSprites[1]->isVisible());
    EXPECT_TRUE(b.lineSprites[2]->isVisible());
    EXPECT_FALSE(kiv_arrPlom_coin[5][0]);
    EXPECT_FALSE(b.coinSprites[5][0]->isVisible());
    EXPECT_TRUE(game->coinFlights[0].active);
    const engine::Vec2 c0 = centre(5, 0);
    const engine::Vec2 c1 = centre(5, 1);
    EXPECT_NEAR(b.chainCopies[0]->getPosition().x, (c0.x + c1.x) * 0.5f, 1e-3);
    ticks(5);  // t = 9: copy 0 hidden, hex-up shows the merged value
    EXPECT_FALSE(b.chainCopies[0]->isVisible());
    EXPECT_EQ(game->mergeStep, 1);
    EXPECT_EQ(game->tickCounter, 3);
    EXPECT_EQ(b.hexUpTile->normalImage(), "Game/number4.png");
    ticks(6);  // second entry: the last branch collects the last tile too
    EXPECT_EQ(game->mergeStep, 2);
    EXPECT_FALSE(b.hexUpActive);
    EXPECT_FALSE(b.hexUpRing->isVisible());
    EXPECT_TRUE(b.popups[2].inUse);
    EXPECT_FALSE(kiv_arrPlom_coin[5][2]);
    EXPECT_TRUE(game->coinFlights[1].active);
    ticks(5);  // t = 14: commit
    EXPECT_EQ(kiv_arrPlom_current[5][0], 0);
    EXPECT_EQ(kiv_arrPlom_current[5][1], 0);
    EXPECT_EQ(kiv_arrPlom_current[5][2], 4);
    EXPECT_EQ(b.tileSprites[5][2]->normalImage(), "Game/number4.png");
    EXPECT_EQ(b.tileSprites[5][0]->getPosition(), c0);
    int pieces = 0;
    for (const CutPieceEntry& p : b.cuts) {
        pieces += p.inUse ? 1 : 0;
    }
    EXPECT_EQ(pieces, 3);
    ticks(60);  // every flight has landed
    EXPECT_EQ(kiv_coin, coinsBefore + 2 + (bonus ? 1 : 0));
    EXPECT_EQ(kiv_scoreNew, 24);
}

// Bonus coin odds: one draw at t = 12 (rand() % 4 == 1 for 3 or 4 tiles, % 3 for 5, % 2 for
// 6), none from 7 tiles on. The draw is the first of the generator after the release.
struct BonusCase {
    int n;
    int modulus;  // 0: always
};

class BonusCoinTest : public MergeTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusCoinTest, OddsByLength) {
    const BonusCase& c = GetParam();
    for (bool wanted : {true, false}) {
        if (c.modulus == 0 && !wanted) {
            continue;
        }
        // A seed whose first draw gives the wanted outcome.
        unsigned seed = 1;
        for (;; ++seed) {
            rules_test::RandTape tape(seed, 1);
            const bool hit = c.modulus == 0 || tape.next() % c.modulus == 1;
            if (hit == wanted) {
                break;
            }
        }
        open(filled(4));
        drawAndRelease(snake(c.n));
        std::srand(seed);
        ticksUntil([this, &c] { return game->tickCounter == 12 && game->mergeStep == c.n - 1; });
        bool flying = false;
        for (const CoinFlight& f : game->coinPops) {
            flying = flying || f.active;
        }
        EXPECT_EQ(flying, wanted) << "seed " << seed;
        if (wanted) {
            const std::int64_t before = kiv_coin;
            // 20 moves out; on the 21st tick the flight starts and, as coin flights advance
            // after bonus coins in the same tick, makes its first move at once: 20 moves and
            // the credit on the next tick, 41 ticks after the bonus coin started.
            EXPECT_EQ(ticksUntil([before] { return kiv_coin == before + 1; }), 41);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BonusCoinTest,
                         ::testing::Values(BonusCase{3, 4}, BonusCase{4, 4}, BonusCase{5, 3},
                                           BonusCase{6, 2}, BonusCase{7, 0}),
                         [](const auto& param_info) {
                             // Appended, not prepended: GCC 12 at -O3 warns falsely on "N" +
                             // string.
                             std::string name = "N";
                             name += std::to_string(param_info.param.n);
                             return name;
                         });

// After a merge in the bottom row the tiles above drop one row and new tiles come from
// above the board, in the rules' draw order (column by column, a value then a coin draw).
TEST_F(MergeTest, RefillDropsTilesAndSpawnsAboveTheBoard) {
    Board b = filled(0);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            b[r][c] = 10 + r + (c % 2) * 6;  // unequal neighbours
        }
    }
    b[5][0] = b[5][1] = b[5][2] = 1;
    b[4][2] = 2;
    b[3][2] = 3;
    open(b);
    drawAndRelease({{5, 0}, {5, 1}, {5, 2}});
    // From the release on the game draws exactly these values.
    rules_test::RandTape tape(4242);
    ticksUntil([] { return kiv_stateGame == kStateRefill; });
    // The draws before the refill: the bonus coin (1, plus 2 offsets when won), then three
    // burst pieces of 3 draws each.
    if (tape.next() % 4 == 1) {
        tape.next();
        tape.next();
    }
    for (int i = 0; i < 9; ++i) {
        tape.next();
    }
    const int hex0 = tape.next();
    const bool coin0 = tape.next() % 3 == 1;
    const int hex1 = tape.next();
    const bool coin1 = tape.next() % 3 == 1;
    ticks(1);  // the refill
    ASSERT_EQ(kiv_stateGame, kStateFalling);
    EXPECT_EQ(kiv_arrPlom_current[0][0], rules_test::expectedHex(1, hex0 % 210));
    EXPECT_EQ(kiv_arrPlom_coin[0][0], coin0);
    EXPECT_EQ(kiv_arrPlom_current[0][1], rules_test::expectedHex(1, hex1 % 210));
    EXPECT_EQ(kiv_arrPlom_coin[0][1], coin1);
    // Old tiles dropped one row and start from their old slot.
    EXPECT_EQ(kiv_arrPlom_current[5][0], 14);
    EXPECT_EQ(kiv_arrPlom_current[1][1], 16);
    EXPECT_EQ(kiv_arrPlom_current[5][2], 2);  // the merged tile stays
    EXPECT_EQ(game->fallCount, 12);
    BoardView& v = game->board;
    EXPECT_NEAR(v.tileSprites[5][0]->getPosition().y, centre(4, 0).y, 1e-3);
    EXPECT_NEAR(v.tileSprites[0][0]->getPosition().y, centre(0, 0).y + 1.8f * kiv_wSlot, 1e-3);
    EXPECT_EQ(v.tileSprites[0][0]->normalImage(), v.numberImage(kiv_arrPlom_current[0][0]));
    // Each tick moves a falling tile by 1.2 slot units, never below its slot.
    ticks(1);
    EXPECT_NEAR(v.tileSprites[0][0]->getPosition().y,
                centre(0, 0).y + 1.8f * kiv_wSlot - 1.2f * kiv_wSlot, 1e-3);
    EXPECT_NEAR(v.tileSprites[5][0]->getPosition().y, centre(4, 0).y - 1.2f * kiv_wSlot, 1e-3);
    ticks(1);
    EXPECT_NEAR(v.tileSprites[5][0]->getPosition().y, centre(5, 0).y, 1e-3);
    ticks(17);
    EXPECT_EQ(kiv_stateGame, kStateFalling);
    ticks(1);
    EXPECT_EQ(kiv_stateGame, kStateSettle);
    EXPECT_EQ(v.tileSprites[0][0]->getPosition(), centre(0, 0));
}

// Every tenth settled move writes the saved game; the first nine do not.
TEST_F(MergeTest, TenthSettledMoveSaves) {
    open(filled(2));
    const std::filesystem::path file = saveFilePath();
    for (int move = 1; move <= 10; ++move) {
        kiv_stateGame = kStateSettle;
        ticks(1);
        ASSERT_EQ(kiv_stateGame, kStatePlay);
        EXPECT_EQ(std::filesystem::exists(file), move == 10) << "move " << move;
    }
    EXPECT_EQ(game->movesSinceSave, 0);
    std::filesystem::remove(file);
    for (int move = 1; move <= 10; ++move) {
        kiv_stateGame = kStateSettle;
        ticks(1);
        EXPECT_EQ(std::filesystem::exists(file), move == 10) << "second round, move " << move;
    }
}

// A tile of 22 (a loaded board may hold it) merges with the last pop-up picture; a chain of
// 36 hides only the segments it has.
TEST_F(MergeTest, LoadedTwentyTwosAndAFullBoardChain) {
    Board b = filled(22);
    open(b);
    drawAndRelease(snake(36));
    ticksUntil([this] { return game->board.popups[0].inUse; });
    EXPECT_EQ(game->board.scorePopups[0]->normalImage(), game->board.imgScorePopup[21]);
    ticksUntil([] { return kiv_stateGame == kStateRefill; });
    EXPECT_EQ(kiv_arrPlom_current[0][0], 20);  // 22 + 5, capped
    for (engine::MenuItem* line : game->board.lineSprites) {
        EXPECT_FALSE(line->isVisible());
    }
}

}  // namespace
}  // namespace gametest
