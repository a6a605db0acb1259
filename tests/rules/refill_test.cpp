// Gravity and spawning after a merge: packed columns, tiles in order with their coins, new
// tiles drawn column by column from the bottom up (value, then coin), and the fall list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "rules/plom_define.h"
#include "rules/refill.h"
#include "rules_support.h"

namespace rules_test {
namespace {

struct Filled {
    int row, col, source;  // source: row the tile came from, kFallFromAbove for a new one
    bool operator==(const Filled&) const = default;
};

// What the refill must do, worked out column by column: the old tiles sink in their order,
// the rows from the lowest hole up are refilled, and the new tiles take draws bottom first.
struct Expected {
    Board board{};
    Marks coins{};
    std::vector<Filled> falls;
};

Expected gravity(const Board& before, const Marks& coinsBefore, RandTape& tape, int band) {
    Expected e;
    for (int c = 0; c < 6; ++c) {
        std::vector<int> oldRows;  // bottom first
        int lowestHole = -1;
        for (int r = 5; r >= 0; --r) {
            if (before[r][c] != 0) {
                oldRows.push_back(r);
            } else if (lowestHole < 0) {
                lowestHole = r;
            }
        }
        for (int r = 5, k = 0; r >= 0; --r, ++k) {
            if (k < static_cast<int>(oldRows.size())) {
                const int from = oldRows[static_cast<std::size_t>(k)];
                e.board[r][c] = before[from][c];
                e.coins[r][c] = coinsBefore[from][c];
                if (r <= lowestHole) {
                    e.falls.push_back({r, c, from});
                }
            } else {
                e.board[r][c] = expectedHex(band, tape.next());
                e.coins[r][c] = tape.next() % 3 == 1;
                e.falls.push_back({r, c, kFallFromAbove});
            }
        }
    }
    return e;
}

std::vector<Filled> fallsOf(const FallList& list) {
    std::vector<Filled> falls;
    for (int i = 0; i < list.fallCount; ++i) {
        falls.push_back({list.fallRows[i], list.fallCols[i], list.fallSourceRows[i]});
    }
    return falls;
}

class Refill : public RulesTest {};

TEST_F(Refill, ColumnsPackDownAndNewTilesComeInTheFixedDrawOrder) {
    Board b = noMatchBoard();
    // A merge in the bottom row, holes in the middle of column 3, an empty column 5,
    // a hole at the top of column 4 only.
    b[5][0] = b[5][1] = b[5][2] = 0;
    b[2][3] = b[4][3] = 0;
    for (int r = 0; r < 6; ++r) {
        b[r][5] = 0;
    }
    b[0][4] = 0;
    b[1][3] = 7;
    Marks m{};
    m[4][0] = m[1][3] = m[3][3] = m[0][1] = true;
    m[5][5] = true;  // a stale mark on an empty slot
    setBoard(b);
    setCoins(m);

    struct Case {
        std::int64_t score;
        unsigned seed;
    };
    for (const Case& k : {Case{0, 99}, Case{60000, 100}, Case{250000, 101}}) {
        setBoard(b);
        setCoins(m);
        kiv_score = k.score;
        RandTape tape(k.seed);
        RandTape model(k.seed);
        const Expected expected = gravity(b, m, model, bandOfScore(k.score));
        std::srand(k.seed);

        FallList list;
        EXPECT_EQ(list.refill(), static_cast<int>(expected.falls.size()));
        EXPECT_EQ(board(), expected.board) << "score " << k.score;
        EXPECT_EQ(coins(), expected.coins) << "score " << k.score;
        EXPECT_EQ(fallsOf(list), expected.falls) << "score " << k.score;
        for (std::size_t i = 0; i < model.used(); ++i) {
            tape.next();
        }
        EXPECT_EQ(std::rand(), tape.next()) << "two draws per new tile, no more";
    }
}

TEST_F(Refill, KnownColumnAfterABottomRowMerge) {
    // Column 0 from the top: 3 1 2 2 1 _ . The five tiles drop one row; one new tile on top.
    Board b = noMatchBoard();
    const int column[] = {3, 1, 2, 2, 1, 0};
    for (int r = 0; r < 6; ++r) {
        b[r][0] = column[r];
    }
    setBoard(b);
    kiv_arrPlom_coin[2][0] = true;
    kiv_score = 0;
    RandTape tape(4);
    FallList list;
    list.refill();
    const int value = expectedHex(1, tape.next());
    const bool coin = tape.next() % 3 == 1;
    const int after[] = {value, 3, 1, 2, 2, 1};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(kiv_arrPlom_current[r][0], after[r]) << r;
    }
    EXPECT_TRUE(kiv_arrPlom_coin[3][0]) << "the coin travels with its tile";
    EXPECT_FALSE(kiv_arrPlom_coin[2][0]);
    EXPECT_EQ(kiv_arrPlom_coin[0][0], coin);
    EXPECT_EQ(fallsOf(list),
              (std::vector<Filled>{
                  {5, 0, 4}, {4, 0, 3}, {3, 0, 2}, {2, 0, 1}, {1, 0, 0}, {0, 0, kFallFromAbove}}));
}

TEST_F(Refill, FullBoardDrawsNothing) {
    setBoard(noMatchBoard());
    RandTape tape(6);
    FallList list;
    list.fallCount = 9;
    EXPECT_EQ(list.refill(), 0);
    EXPECT_EQ(board(), noMatchBoard());
    EXPECT_EQ(std::rand(), tape.next());
}

}  // namespace
}  // namespace rules_test
