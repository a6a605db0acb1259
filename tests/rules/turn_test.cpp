// A whole turn without a screen, on one seed from the deal to the lost test: every random
// draw of the turn comes off one tape in the order the game makes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <utility>
#include <vector>

#include "rules/chain.h"
#include "rules/generation.h"
#include "rules/plom_define.h"
#include "rules/refill.h"
#include "rules/save_file.h"
#include "rules/search.h"
#include "rules_support.h"

namespace rules_test {
namespace {

using Slot = std::pair<int, int>;

// The first slot in row order with two more equal tiles connected to it, and three of them
// in an order that walks as a chain (three connected slots always can).
std::vector<Slot> firstWalkableTriple(const Board& b) {
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            std::vector<Slot> found = {{r, c}};
            std::vector<std::vector<bool>> seen(6, std::vector<bool>(6, false));
            seen[r][c] = true;
            std::queue<Slot> open;
            open.push({r, c});
            while (!open.empty() && found.size() < 3) {
                const Slot s = open.front();
                open.pop();
                for (int r2 = 0; r2 < 6 && found.size() < 3; ++r2) {
                    for (int c2 = 0; c2 < 6 && found.size() < 3; ++c2) {
                        if (!seen[r2][c2] && b[r2][c2] == b[r][c] &&
                            PLOMDefine::isNeighbour(s.first, s.second, r2, c2)) {
                            seen[r2][c2] = true;
                            found.push_back({r2, c2});
                            open.push({r2, c2});
                        }
                    }
                }
            }
            if (found.size() == 3) {
                const auto near = [](Slot a, Slot b2) {
                    return PLOMDefine::isNeighbour(a.first, a.second, b2.first, b2.second);
                };
                if (!near(found[1], found[2])) {
                    std::swap(found[0], found[1]);  // both hang off the start slot
                }
                return found;
            }
        }
    }
    return {};
}

bool anyTriple(const Board& b) {
    return !firstWalkableTriple(b).empty();
}

class Turn : public RulesTest {};

TEST_F(Turn, DealChainMergeCoinsRefillAndLostTestOnOneSeed) {
    RandTape tape(20261223);
    kiv_score = kiv_scoreNew = 0;
    kiv_best = 0;
    kiv_coin = 100;

    // Deal: value then coin per slot, row by row.
    newGameData();
    Board dealt{};
    Marks dealtCoins{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            dealt[r][c] = tape.next() % 3 + 1;
            dealtCoins[r][c] = tape.next() % 3 == 1;
        }
    }
    ASSERT_EQ(board(), dealt);
    ASSERT_EQ(coins(), dealtCoins);

    // Chain: the finger walks three connected equal tiles.
    const std::vector<Slot> walk = firstWalkableTriple(dealt);
    ASSERT_EQ(walk.size(), 3u) << "the seed must deal a move";
    ChainState chain;
    chain.resetChain();
    for (const Slot& s : walk) {
        ASSERT_NE(chain.moveOnto(s.first, s.second), ChainMove::None);
    }
    ASSERT_TRUE(chain.canMerge());
    const int v = dealt[walk[0].first][walk[0].second];

    // Release: change marks, then each tile scores and hands over its coin, then the bonus.
    chain.markChange();
    const std::int32_t merged = chain.calcMergeSlot();
    EXPECT_EQ(merged, v + 1);
    int coinsOnChain = 0;
    for (const Slot& s : walk) {
        coinsOnChain += dealtCoins[s.first][s.second] ? 1 : 0;
    }
    int collected = 0;
    for (int k = 0; k < chain.chainLength; ++k) {
        kiv_scoreNew += chain.calcScore();  // each pop-up credits its tile when it ends
        if (chain.collectCoin(k)) {
            ++collected;
            ++kiv_coin;  // the coin's flight arrives at the counter
        }
    }
    EXPECT_EQ(collected, coinsOnChain);
    EXPECT_EQ(kiv_scoreNew, 3 * (v < 2 ? 2 : 1 << v));
    const bool bonus = chain.drawBonusCoin();
    EXPECT_EQ(bonus, tape.next() % 4 == 1);
    kiv_coin += bonus ? 1 : 0;
    EXPECT_EQ(kiv_coin, 100 + coinsOnChain + (bonus ? 1 : 0));

    // Commit.
    EXPECT_EQ(chain.commitMerge(), merged);
    Board afterMerge = dealt;
    afterMerge[walk[0].first][walk[0].second] = 0;
    afterMerge[walk[1].first][walk[1].second] = 0;
    afterMerge[walk[2].first][walk[2].second] = merged;
    EXPECT_EQ(board(), afterMerge);
    EXPECT_EQ(kiv_curMaxNumber, std::max(4, merged));
    for (const Slot& s : walk) {
        EXPECT_FALSE(kiv_arrPlom_coin[s.first][s.second]);
    }

    // Score counts up before the refill, so the refill draws from its band.
    kiv_score = kiv_scoreNew;

    // Refill: per column, bottom to top, a value draw then a coin draw for every new tile.
    Marks coinsBefore = coins();
    FallList fall;
    fall.refill();
    Board expected{};
    Marks expectedCoins{};
    for (int c = 0; c < 6; ++c) {
        std::vector<int> kept;  // bottom first
        for (int r = 5; r >= 0; --r) {
            if (afterMerge[r][c] != 0) {
                kept.push_back(r);
            }
        }
        for (int r = 5, k = 0; r >= 0; --r, ++k) {
            if (k < static_cast<int>(kept.size())) {
                expected[r][c] = afterMerge[kept[k]][c];
                expectedCoins[r][c] = coinsBefore[kept[k]][c];
            } else {
                expected[r][c] = expectedHex(bandOfScore(kiv_score), tape.next());
                expectedCoins[r][c] = tape.next() % 3 == 1;
            }
        }
    }
    EXPECT_EQ(board(), expected);
    EXPECT_EQ(coins(), expectedCoins);
    EXPECT_GE(fall.fallCount, 2);
    EXPECT_EQ(std::rand(), tape.next()) << "no draw beyond those of the turn";

    // Lost test: agrees with an independent search for three connected equal tiles.
    EXPECT_EQ(checkLost(), !anyTriple(expected));

    // And the turn survives a save and a load.
    ASSERT_TRUE(saveKIV());
    setBoard(noMatchBoard());
    setCoins(Marks{});
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(board(), expected);
    EXPECT_EQ(coins(), expectedCoins);
    EXPECT_EQ(kiv_score, 3 * (v < 2 ? 2 : 1 << v));
}

}  // namespace
}  // namespace rules_test
