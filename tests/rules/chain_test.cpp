// Building a chain with the finger, its automatic extension, the merge table, points, coins,
// the bonus coin's odds and the commit of a merge.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "rules/chain.h"
#include "rules/plom_define.h"
#include "rules_support.h"

namespace rules_test {
namespace {

using Slot = std::pair<int, int>;

// Lists the chain's entries from first to last, using only the first chainLength of the row and
// column arrays, so entries left behind by a cut are not compared.
std::vector<Slot> slotsOf(const ChainState& chain) {
    std::vector<Slot> slots;
    for (int k = 0; k < chain.chainLength; ++k) {
        slots.emplace_back(chain.chainRows[k], chain.chainCols[k]);
    }
    return slots;
}

// The first n slots of a walk through the board, left to right then right to left: each
// slot a neighbour of the one before.
std::vector<Slot> snake(int n) {
    std::vector<Slot> slots;
    for (int r = 0; r < 6; ++r) {
        for (int i = 0; i < 6; ++i) {
            // Odd rows run backwards, so the turn from (0, 5) goes to (1, 5), a direct neighbour.
            // Without the reversal the step to the next row would jump across the board and the
            // chain would stop growing.
            slots.emplace_back(r, r % 2 == 0 ? i : 5 - i);
        }
    }
    // The full walk has 36 slots and is cut to the first n. n must not exceed 36, since a larger
    // size would append (0, 0) slots.
    slots.resize(static_cast<std::size_t>(n));
    return slots;
}

// A chain of n tiles of value v along the snake, on a board of v.
ChainState chainOf(int n, int v) {
    // Works on the global board: every slot gets the value v, so each snake step is an equal
    // neighbour and extends the chain. The board stays filled after the return, and a later call
    // overwrites it for chains built earlier.
    Board b{};
    for (auto& row : b) {
        row.fill(v);
    }
    setBoard(b);
    ChainState chain;
    chain.resetChain();
    for (const Slot& s : snake(n)) {
        chain.moveOnto(s.first, s.second);
    }
    EXPECT_EQ(chain.chainLength, n);
    return chain;
}

class Chain : public RulesTest {
  protected:
    void SetUp() override {
        // Must come first: the base class takes its snapshot of the globals here, and a board
        // written before it would be restored as if it were the original.
        RulesTest::SetUp();
        // Row 2 holds 1 1 1 at columns 1..3, a diagonal of 4s runs (2,4) (3,5) (4,4).
        Board b = noMatchBoard();
        b[2][1] = b[2][2] = b[2][3] = 1;
        b[2][4] = b[3][5] = b[4][4] = 4;
        // Diagonal neighbour of (3, 3), which lets a chain go from (2, 2) through (3, 3) to here
        // once (3, 3) also holds a 1.
        b[4][2] = 1;
        // Same value as the run in row 2 but two rows away, so only the neighbour rule can refuse
        // it.
        b[0][0] = 1;
        setBoard(b);
        chain_.resetChain();
    }
    ChainState chain_;
};

TEST_F(Chain, FingerMovesStartExtendCutBackOrDoNothing) {
    struct Move {
        Slot slot;
        ChainMove result;
    };
    const std::vector<Move> moves = {
        {{2, 1}, ChainMove::Started},  {{2, 1}, ChainMove::None},  // the last slot itself
        {{2, 2}, ChainMove::Extended}, {{0, 0}, ChainMove::None},  // equal but no neighbour
        {{1, 2}, ChainMove::None},                                 // neighbour, other value
        {{2, 3}, ChainMove::Extended}, {{2, 4}, ChainMove::None},  // 4 after 1s
        {{2, 2}, ChainMove::CutBack},  {{2, 3}, ChainMove::Extended},
        {{2, 1}, ChainMove::CutBack},  // back to the first slot
    };
    // Entry i is the whole chain expected after move i. A refused move repeats the previous entry,
    // while a cut back keeps the touched slot and drops all after it: touching (2, 2) in a chain
    // of three leaves two.
    const std::vector<std::vector<Slot>> chains = {
        {{2, 1}},
        {{2, 1}},
        {{2, 1}, {2, 2}},
        {{2, 1}, {2, 2}},
        {{2, 1}, {2, 2}},
        {{2, 1}, {2, 2}, {2, 3}},
        {{2, 1}, {2, 2}, {2, 3}},
        {{2, 1}, {2, 2}},
        {{2, 1}, {2, 2}, {2, 3}},
        {{2, 1}},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(chain_.moveOnto(moves[i].slot.first, moves[i].slot.second), moves[i].result)
            << "move " << i;
        EXPECT_EQ(slotsOf(chain_), chains[i]) << "move " << i;
        // The last slot is stored apart from the list, so it has to follow cuts as well as
        // extensions.
        EXPECT_EQ(Slot(chain_.lastRow, chain_.lastCol), chains[i].back()) << "move " << i;
    }
}

TEST_F(Chain, DiagonalStepsCount) {
    chain_.startChain(2, 2);
    EXPECT_EQ(chain_.moveOnto(3, 3), ChainMove::None);  // value 13, not 1
    // The board is changed while the chain is open. The same move now succeeds, so moveOnto
    // compares against the live board and not against values taken when the chain started.
    kiv_arrPlom_current[3][3] = 1;
    EXPECT_EQ(chain_.moveOnto(3, 3), ChainMove::Extended);
    EXPECT_EQ(chain_.moveOnto(4, 2), ChainMove::Extended);
    EXPECT_TRUE(chain_.canMerge());
}

// The index reported is the position of the slot plus one, which is the chain length left after
// cutting back to it: the first entry gives 1, the second gives 2.
TEST_F(Chain, CheckRevertSearchesAllButTheLastEntry) {
    std::int32_t index = -7;
    chain_.startChain(2, 1);
    EXPECT_FALSE(chain_.checkRevert(2, 1, index)) << "a chain of one has nothing to cut";
    chain_.moveOnto(2, 2);
    chain_.moveOnto(2, 3);
    EXPECT_TRUE(chain_.checkRevert(2, 1, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(chain_.checkRevert(2, 2, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(chain_.checkRevert(2, 3, index)) << "the last slot";
    EXPECT_FALSE(chain_.checkRevert(4, 2, index));
    // Still 2 from the last successful search: a failed search leaves the output untouched.
    EXPECT_EQ(index, 2);
}

// Angles are in degrees, with 0 to the right and 90 up, towards lower rows. Each of the eight
// directions accepts a window around its axis, and angles between windows, such as 20 or 62, give
// no target. The windows for right lie at both ends of the circle, so 350 and 360 hit the same
// slot as 0.
TEST_F(Chain, AutoLineTargetByAngle) {
    struct Case {
        float angle;
        bool hit;
        Slot target;
    };
    // From slot (2, 2).
    const Case cases[] = {
        {0.0f, true, {2, 3}},   {10.0f, true, {2, 3}},  {10.5f, false, {}},
        {20.0f, false, {}},     {35.0f, true, {1, 3}},  {55.0f, true, {1, 3}},
        {80.0f, true, {1, 2}},  {100.0f, true, {1, 2}}, {125.0f, true, {1, 1}},
        {145.0f, true, {1, 1}}, {170.0f, true, {2, 1}}, {190.0f, true, {2, 1}},
        {215.0f, true, {3, 1}}, {235.0f, true, {3, 1}}, {260.0f, true, {3, 2}},
        {280.0f, true, {3, 2}}, {305.0f, true, {3, 3}}, {325.0f, true, {3, 3}},
        {349.9f, false, {}},    {350.0f, true, {2, 3}}, {360.0f, true, {2, 3}},
        {62.0f, false, {}},     {300.0f, false, {}},
    };
    chain_.startChain(2, 2);
    for (const Case& k : cases) {
        // Set back to an off-board value for each case, so a target left from the case before
        // cannot pass as a hit.
        std::int32_t row = -1;
        std::int32_t col = -1;
        EXPECT_EQ(chain_.autoLineTarget(k.angle, row, col), k.hit) << k.angle;
        if (k.hit) {
            // Only the geometry counts here: (1, 3) is a hit from (2, 2) although the two slots
            // hold different values. The value check belongs to autoLine.
            EXPECT_EQ(Slot(row, col), k.target) << k.angle;
        }
    }
    std::int32_t row = -1;
    std::int32_t col = -1;
    chain_.startChain(0, 0);
    // Going up from row 0 would give row -1, and going left from column 0 would give column -1.
    // Both must be refused before they are used as board indexes.
    EXPECT_FALSE(chain_.autoLineTarget(90.0f, row, col)) << "off the top of the board";
    EXPECT_FALSE(chain_.autoLineTarget(180.0f, row, col));
}

TEST_F(Chain, AutoLineExtendsOnlyOntoNewEqualSlots) {
    chain_.startChain(2, 1);
    EXPECT_TRUE(chain_.autoLine(0.0f));  // (2, 2)
    EXPECT_TRUE(chain_.autoLine(5.0f));  // (2, 3)
    // The target (2, 2) is already in the chain. moveOnto would cut back to it, but the automatic
    // extension must refuse and leave all three entries in place.
    EXPECT_FALSE(chain_.autoLine(180.0f)) << "a slot in the chain is no cut back";
    EXPECT_FALSE(chain_.autoLine(0.0f)) << "(2, 4) holds a 4";
    EXPECT_EQ(slotsOf(chain_), (std::vector<Slot>{{2, 1}, {2, 2}, {2, 3}}));
    ChainState empty;
    empty.resetChain();
    // An empty chain has no last slot to measure the angle from, so it cannot extend.
    EXPECT_FALSE(empty.autoLine(0.0f));
}

// The value rises by the number of times the length can be halved down to 1: lengths 2 and 3 add
// 1, 4 to 7 add 2, 8 to 15 add 3, 16 to 31 add 4, and 32 to 36 add 5. Four 19s would give 21 and
// are held at 20. A single tile is no merge and keeps its value, even 21.
TEST_F(Chain, MergedValueRisesWithLengthAndStopsAt20) {
    struct Case {
        int n, v, merged;
    };
    const Case cases[] = {
        {1, 5, 5},  {2, 5, 6},   {3, 3, 4},   {4, 3, 5},    {7, 3, 5},
        {8, 3, 6},  {15, 1, 4},  {16, 1, 5},  {31, 1, 5},   {32, 1, 6},
        {36, 1, 6}, {4, 19, 20}, {3, 20, 20}, {36, 18, 20}, {1, 21, 21},
    };
    for (const Case& k : cases) {
        const ChainState chain = chainOf(k.n, k.v);
        EXPECT_EQ(chain.calcMergeSlot(), k.merged) << k.n << " x " << k.v;
    }
}

TEST_F(Chain, PointsPerTile) {
    // A tile of value v is worth 2 to the power v, so 10 gives 1024. Value 0 is the exception and
    // gives 2, not 1.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 8}, {10, 1024}, {20, 1048576}};
    for (const auto& [value, points] : cases) {
        EXPECT_EQ(chainOf(3, value).calcScore(), points) << value;
    }
    const ChainState all = chainOf(36, 1);
    // calcScore gives the points of one tile, so the caller multiplies by the length: 36 tiles of
    // value 1 give 36 x 2 = 72.
    EXPECT_EQ(all.chainLength * all.calcScore(), 72);
    EXPECT_EQ(all.calcMergeSlot(), 6);
}

TEST_F(Chain, ReleaseMarksTheColumnsAboveEveryChainSlot) {
    // A mark from an earlier move, outside the columns of this chain. It must be gone afterwards,
    // so markChange clears the table before it marks.
    kiv_arrPlom_change[5][5] = true;
    chain_.startChain(2, 4);
    chain_.moveOnto(3, 5);
    chain_.moveOnto(4, 4);
    chain_.markChange();
    Marks expected{};
    // Column 4 holds two chain slots, in rows 2 and 4. The lower one decides, so rows 0 to 4 are
    // marked; in column 5 the slot in row 3 gives rows 0 to 3.
    for (int r = 0; r <= 4; ++r) {
        expected[r][4] = true;
    }
    for (int r = 0; r <= 3; ++r) {
        expected[r][5] = true;
    }
    EXPECT_EQ(changeMarks(), expected);
}

TEST_F(Chain, CoinsOfTheChainAreCollectedAndTheLastSlotTakesTheMergedValue) {
    kiv_arrPlom_coin[2][1] = true;
    kiv_arrPlom_coin[2][3] = true;  // the merged slot
    kiv_arrPlom_coin[2][4] = true;  // beside the chain
    kiv_curMaxNumber = 1;
    chain_.startChain(2, 1);
    chain_.moveOnto(2, 2);
    chain_.moveOnto(2, 3);
    int collected = 0;
    for (int k = 0; k < chain_.chainLength; ++k) {
        // Coins are collected before the merge is committed, because the commit clears the coin
        // marks of the chain's slots.
        collected += chain_.collectCoin(k) ? 1 : 0;
    }
    EXPECT_EQ(collected, 2);
    // Index 3 is one past the end of a chain of three and yields no coin.
    EXPECT_FALSE(chain_.collectCoin(3));
    // Three 1s merge into a 2. The last slot takes it, and the other slots become 0, the empty
    // value that the refill looks for.
    EXPECT_EQ(chain_.commitMerge(), 2);
    EXPECT_EQ(kiv_arrPlom_current[2][1], 0);
    EXPECT_EQ(kiv_arrPlom_current[2][2], 0);
    EXPECT_EQ(kiv_arrPlom_current[2][3], 2);
    EXPECT_FALSE(kiv_arrPlom_coin[2][1] || kiv_arrPlom_coin[2][2] || kiv_arrPlom_coin[2][3]);
    EXPECT_TRUE(kiv_arrPlom_coin[2][4]);
    EXPECT_EQ(kiv_curMaxNumber, 2);

    kiv_curMaxNumber = 7;
    // Three 3s merge into a 4, below the recorded 7.
    chainOf(3, 3).commitMerge();
    EXPECT_EQ(kiv_curMaxNumber, 7) << "a lower merge leaves the game's highest value";

    // No chain yet (last slot (0, 0) as built) or an emptied one: nothing is written.
    setBoard(noMatchBoard());
    ChainState empty;
    EXPECT_EQ(empty.commitMerge(), 0);
    empty.resetChain();
    EXPECT_EQ(empty.commitMerge(), 0);
    EXPECT_EQ(board(), noMatchBoard());
}

// A coin comes when the draw modulo the length's modulus is 1: one in four for lengths 3 and 4,
// one in three for 5, one in two for 6. From 7 on it is certain.
TEST_F(Chain, BonusCoinOddsByLength) {
    struct Case {
        int n;
        int modulus;  // 0: sure, no draw
    };
    const Case cases[] = {{3, 4}, {4, 4}, {5, 3}, {6, 2}, {7, 0}, {12, 0}, {36, 0}};
    for (const Case& k : cases) {
        const ChainState chain = chainOf(k.n, 2);
        // Built after the chain and right before the draws, since constructing a tape seeds the
        // generator again.
        RandTape tape(static_cast<unsigned>(k.n));
        for (int i = 0; i < 40; ++i) {
            // The short circuit matters: with modulus 0 the tape does not advance, just as the
            // code under test must not draw.
            const bool expected = k.modulus == 0 || tape.next() % k.modulus == 1;
            ASSERT_EQ(chain.drawBonusCoin(), expected) << "length " << k.n;
        }
        // Compares the next value of both sequences, so one draw too many or too few shows up: 40
        // draws for lengths below 7, none from 7 on.
        EXPECT_EQ(std::rand(), tape.next()) << "length " << k.n;
    }
}

}  // namespace
}  // namespace rules_test
