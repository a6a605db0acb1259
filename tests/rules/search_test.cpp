// The lost test, the counting search and the hint: its triple, its search order and the
// shuffle of its slot order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "rules/plom_define.h"
#include "rules/search.h"
#include "rules_support.h"

namespace rules_test {
namespace {

using Slot = std::pair<int, int>;

// noMatchBoard with value 1 at the given slots.
Board withOnes(const std::vector<Slot>& ones) {
    // The pattern values 10 to 13 have no equal neighbours, so the 1s placed here are the only
    // tiles that can connect.
    Board b = noMatchBoard();
    for (const Slot& s : ones) {
        b[s.first][s.second] = 1;
    }
    return b;
}

class Search : public RulesTest {};

TEST_F(Search, LostWhenNoThreeEqualTilesAreConnected) {
    struct Case {
        const char* name;
        std::vector<Slot> ones;
        bool lost;
    };
    // Diagonal steps connect as well as straight ones, and three connected tiles are enough to go
    // on. In the isolated pairs each group stops at two tiles, and in the spaced row the gap of
    // one column separates them.
    const Case cases[] = {
        {"no equal neighbours", {}, true},
        {"isolated pairs", {{0, 0}, {0, 1}, {3, 3}, {4, 4}, {0, 5}, {5, 0}, {5, 1}}, true},
        {"every second slot of a row", {{0, 0}, {0, 2}, {0, 4}}, true},
        {"2 by 2 square", {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, false},
        {"L shape", {{0, 0}, {1, 1}, {2, 1}}, false},
        {"two diagonal steps", {{0, 0}, {1, 1}, {2, 0}}, false},
        {"row of three in the bottom corner", {{5, 3}, {5, 4}, {5, 5}}, false},
    };
    for (const Case& k : cases) {
        setBoard(withOnes(k.ones));
        EXPECT_EQ(checkLost(), k.lost) << k.name;
        // The search must leave the tiles as they were, since the game goes on with the same
        // board.
        EXPECT_EQ(board(), withOnes(k.ones)) << k.name;
    }
    // Three equal tiles of a board's own pattern values, not only 1s.
    Board b = noMatchBoard();
    // The slots (1, 1) and (1, 2) touch sideways and (0, 2) lies above the second, which makes a
    // chain of three.
    b[1][1] = b[1][2] = b[0][2] = 13;
    setBoard(b);
    EXPECT_FALSE(checkLost());
}

TEST_F(Search, CountStopsAtTwoWhenTheOnlyEqualNeighbourLeadsNowhere) {
    setBoard(withOnes({{2, 2}, {3, 3}, {5, 5}}));
    clearVisitMarks();
    // The count includes the starting tile, so the caller passes 1. Here (3, 3) raises it to 2,
    // and (5, 5) is two steps further on and out of reach.
    std::int32_t count = 1;
    checkMatch3(2, 2, count);
    EXPECT_EQ(count, 2);

    setBoard(withOnes({{2, 2}, {3, 3}, {4, 4}}));
    // Marks from the previous search would make its tiles count as already visited, so they are
    // cleared before each new start.
    clearVisitMarks();
    count = 1;
    checkMatch3(2, 2, count);
    EXPECT_GT(count, 2);
    // Three tiles are enough, so a search entered with this count must stop before marking even
    // its own slot.
    count = 3;
    clearVisitMarks();
    checkMatch3(0, 0, count);
    EXPECT_FALSE(kiv_arrPlom_visit[0][0]) << "a full count returns at once";
}

TEST_F(Search, HintTripleFollowsTheSearchOrder) {
    HintSearch hint;
    // From (2, 2): up (1, 2) is entered first; from it, up again (0, 2).
    setBoard(withOnes({{2, 2}, {1, 2}, {0, 2}, {3, 2}}));
    EXPECT_TRUE(hint.getHint(2, 2));
    EXPECT_EQ(Slot(hint.hintRows[0], hint.hintCols[0]), Slot(2, 2));
    EXPECT_EQ(Slot(hint.hintRows[1], hint.hintCols[1]), Slot(1, 2));
    EXPECT_EQ(Slot(hint.hintRows[2], hint.hintCols[2]), Slot(0, 2));

    // (1, 2) leads nowhere: the third slot is the next neighbour of the first, down (3, 2).
    setBoard(withOnes({{2, 2}, {1, 2}, {3, 2}}));
    EXPECT_TRUE(hint.getHint(2, 2));
    EXPECT_EQ(Slot(hint.hintRows[1], hint.hintCols[1]), Slot(1, 2));
    EXPECT_EQ(Slot(hint.hintRows[2], hint.hintCols[2]), Slot(3, 2));

    // Neighbours are entered up, up-left, up-right, left, right, down, down-left, down-right:
    // of two equal neighbours the earlier one is the second hint slot.
    const Slot order[] = {{1, 2}, {1, 1}, {1, 3}, {2, 1}, {2, 3}, {3, 2}, {3, 1}, {3, 3}};
    // Comparing each direction with the one after it is enough to fix the whole order. For i = 1
    // the tiles are (1, 1) and (1, 3), which do not touch, so the third slot comes from going back
    // to the start.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setBoard(withOnes({{2, 2}, order[i], order[i + 1]}));
        EXPECT_TRUE(hint.getHint(2, 2)) << i;
        EXPECT_EQ(Slot(hint.hintRows[1], hint.hintCols[1]), order[i]) << i;
        EXPECT_EQ(Slot(hint.hintRows[2], hint.hintCols[2]), order[i + 1]) << i;
    }
    EXPECT_FALSE(hint.getHint(0, 0));
}

TEST_F(Search, HintFindsTheOnlyTripleWhateverTheShuffle) {
    // The two outer slots touch (4, 1) but not each other. Which tile starts the triple depends on
    // the shuffle, hence the comparison as sets.
    const std::set<Slot> triple = {{3, 0}, {4, 1}, {5, 0}};
    const Board b = withOnes({{3, 0}, {4, 1}, {5, 0}});
    HintSearch hint;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        setBoard(b);
        std::srand(seed);
        ASSERT_TRUE(hint.findHint()) << seed;
        std::set<Slot> found;
        for (int i = 0; i < 3; ++i) {
            found.insert({hint.hintRows[i], hint.hintCols[i]});
        }
        EXPECT_EQ(found, triple) << seed;
        // The second slot is always entered from the first. The third may touch just one of the
        // two, so no such demand is made on it.
        EXPECT_TRUE(PLOMDefine::isNeighbour(hint.hintRows[0], hint.hintCols[0], hint.hintRows[1],
                                            hint.hintCols[1]));
        EXPECT_EQ(board(), b);
    }
    setBoard(noMatchBoard());
    EXPECT_FALSE(hint.findHint());
}

TEST_F(Search, ShuffleExchangesAmongTheFirstThirtyEntriesOnly) {
    HintSearch hint;
    std::vector<Slot> order;
    for (int k = 0; k < 36; ++k) {
        EXPECT_EQ(Slot(hint.slotOrderRows[k], hint.slotOrderCols[k]), Slot(k / 6, k % 6));
        order.emplace_back(k / 6, k % 6);
    }
    // Building the tape re-seeds the generator, so it must come before the first shuffle.
    RandTape tape(321);
    for (int use = 0; use < 2; ++use) {  // each use shuffles the order further
        hint.shuffleSlotOrder();
        // One shuffle makes 36 exchanges with two draws each, the first index before the second.
        // Equal indices change nothing but still use up both draws.
        for (int n = 0; n < 36; ++n) {
            const int i = tape.next() % 30;
            const int j = tape.next() % 30;
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        }
        for (int k = 0; k < 36; ++k) {
            ASSERT_EQ(Slot(hint.slotOrderRows[k], hint.slotOrderCols[k]), order[k]) << k;
        }
    }
    // Draws modulo 30 reach entries 0 to 29, so the six slots of the bottom row keep their places
    // at the end.
    for (int k = 30; k < 36; ++k) {
        EXPECT_EQ(Slot(hint.slotOrderRows[k], hint.slotOrderCols[k]), Slot(5, k - 30));
    }
    // Equal only if the two shuffles took exactly 2 * 36 * 2 = 144 draws, no more and no fewer.
    EXPECT_EQ(std::rand(), tape.next());
}

}  // namespace
}  // namespace rules_test
