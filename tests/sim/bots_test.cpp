// The bots: the greedy order on a known board, every bot's chain taken by the rules' touch
// path, the search agreeing with the rules' lost test, and the forecast of the fall agreeing
// with the rules' refill.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "bots.h"
#include "rules/chain.h"
#include "rules/generation.h"
#include "rules/refill.h"
#include "rules/search.h"
#include "rules_support.h"
#include "sim_turn.h"

namespace {

using rules_test::Board;
using rules_test::noMatchBoard;
using rules_test::RulesTest;
using rules_test::setBoard;

class Bots : public RulesTest {};

// The rules' verdict on a chain: every slot starts or extends it through the touch path.
::testing::AssertionResult rulesAccept(const bots::Chain& chain) {
    ChainState state;
    state.resetChain();
    for (int k = 0; k < chain.length; ++k) {
        const ChainMove move = state.moveOnto(chain.row(k), chain.col(k));
        if (move != (k == 0 ? ChainMove::Started : ChainMove::Extended)) {
            return ::testing::AssertionFailure()
                   << "slot " << k << " (" << chain.row(k) << ", " << chain.col(k)
                   << ") refused, chain length " << chain.length;
        }
    }
    if (!state.canMerge()) {
        return ::testing::AssertionFailure() << "only " << chain.length << " slots";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Bots, RuleTablesAreTheRulesMergeAndScore) {
    const bots::RuleTables& t = bots::ruleTables();
    // A few rows of the merge table and the score rule, as the game plays them.
    EXPECT_EQ(t.mergedValue[3][3], 4);
    EXPECT_EQ(t.mergedValue[3][4], 5);
    EXPECT_EQ(t.mergedValue[1][36], 6);
    EXPECT_EQ(t.mergedValue[19][4], 20);
    EXPECT_EQ(t.pointsPerTile[1], 2);
    EXPECT_EQ(t.pointsPerTile[10], 1024);
}

TEST_F(Bots, GreedyPicksTheHighestMergeThenTheLongestThenTheBestEndSlot) {
    // Three 8s (value 3) merge into 16 (value 4), higher than the five 2s (value 1 -> 3) and
    // the three 4s (value 2 -> 3). A 16 waits next to (0, 0), so the chain ends there.
    setBoard(noMatchBoard());
    Board b = rules_test::board();
    b[0][0] = 3;
    b[0][1] = 3;
    b[0][2] = 3;
    b[1][0] = 4;
    b[5][0] = b[5][1] = b[5][2] = b[5][3] = b[5][4] = 1;
    b[3][3] = b[3][4] = b[3][5] = 2;
    setBoard(b);
    bots::Bot bot(bots::BotKind::Greedy, 1);
    const bots::Chain chain = bot.choose(bots::BotBoard::fromGlobals());
    ASSERT_EQ(chain.length, 3);
    EXPECT_EQ(chain.last(), 0);
    const std::set<int> slots(chain.slot.begin(), chain.slot.begin() + 3);
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(rulesAccept(chain));

    // Without the higher merge, the longest chain of the two equal merges wins: five 2s.
    b[0][2] = 12;
    setBoard(b);
    const bots::Chain longest = bot.choose(bots::BotBoard::fromGlobals());
    EXPECT_EQ(longest.length, 5);
    EXPECT_EQ(longest.row(0), 5);
    EXPECT_TRUE(rulesAccept(longest));
}

TEST_F(Bots, EveryBotsChainIsOneTheRulesAccept) {
    // Boards from many dealt seeds, from small values (large groups) to the wide bands.
    for (bots::BotKind kind :
         {bots::BotKind::Random, bots::BotKind::Greedy, bots::BotKind::Lookahead}) {
        bots::Bot bot(kind, 7);
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::srand(seed);
            dealBoard(DealCoins::No, seed % 2 == 0 ? 2 : kDealValueCount);
            const bots::BotBoard board = bots::BotBoard::fromGlobals();
            const bots::Chain chain = bot.choose(board);
            if (checkLost()) {
                EXPECT_TRUE(chain.empty()) << bots::botKindName(kind) << " seed " << seed;
                continue;
            }
            EXPECT_TRUE(rulesAccept(chain)) << bots::botKindName(kind) << " seed " << seed;
        }
    }
}

TEST_F(Bots, BotsLeaveTheGamesGeneratorAndBoardAlone) {
    std::srand(21);
    dealBoard(DealCoins::Yes, 3);
    const Board board = rules_test::board();
    const rules_test::Marks coins = rules_test::coins();
    std::srand(99);
    const int next = std::rand();
    std::srand(99);
    for (bots::BotKind kind :
         {bots::BotKind::Random, bots::BotKind::Greedy, bots::BotKind::Lookahead}) {
        bots::Bot bot(kind, 1);
        EXPECT_FALSE(bot.choose(bots::BotBoard::fromGlobals()).empty());
    }
    bots::chooseBooster(bots::BotBoard::fromGlobals(), 20, 20);
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(rules_test::board(), board);
    EXPECT_EQ(rules_test::coins(), coins);
}

TEST_F(Bots, RandomBotVariesItsChoice) {
    std::srand(11);
    dealBoard(DealCoins::No, 2);
    const bots::BotBoard board = bots::BotBoard::fromGlobals();
    bots::Bot bot(bots::BotKind::Random, 3);
    std::set<std::pair<int, int>> seen;  // (first slot, length)
    for (int i = 0; i < 50; ++i) {
        const bots::Chain chain = bot.choose(board);
        ASSERT_TRUE(rulesAccept(chain));
        seen.insert({chain.slot[0], chain.length});
    }
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(Bots, SearchAgreesWithTheRulesLostTest) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        dealBoard(DealCoins::No, 4 + static_cast<int>(seed % 6));
        EXPECT_EQ(bots::hasMove(bots::BotBoard::fromGlobals()), !checkLost()) << "seed " << seed;
    }
    setBoard(noMatchBoard());
    EXPECT_FALSE(bots::hasMove(bots::BotBoard::fromGlobals()));
}

TEST_F(Bots, ASearchStopsAtItsBudget) {
    // Every slot equal: far more chains than any budget.
    Board b{};
    for (auto& row : b) {
        row.fill(1);
    }
    setBoard(b);
    bots::ChainSearch search;
    int visited = 0;
    const bool finished =
        search.forEachChain(bots::BotBoard::fromGlobals(), bots::ChainSearch::kAllSlots, 1000,
                            [&visited](const bots::Chain&, std::uint64_t) {
                                ++visited;
                                return true;
                            });
    EXPECT_FALSE(finished);
    EXPECT_EQ(visited, 1000);
    EXPECT_EQ(search.evaluations(), 1000u);
    bots::Bot bot(bots::BotKind::Greedy, 1, 1000);
    EXPECT_TRUE(rulesAccept(bot.choose(bots::BotBoard::fromGlobals())));
}

TEST_F(Bots, ForecastOfTheFallIsTheRulesRefillBarTheNewTiles) {
    bots::Bot bot(bots::BotKind::Greedy, 1);
    int checked = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        sim::startGame(seed, sim::Deal::NewGame, 100);
        const bots::BotBoard before = bots::BotBoard::fromGlobals();
        const bots::Chain chain = bot.choose(before);
        if (chain.empty()) {
            continue;
        }
        const bots::Forecast f = bots::forecastMerge(before, chain);
        const sim::ChainOutcome out = sim::playChain(chain);
        ASSERT_TRUE(out.accepted);
        EXPECT_EQ(out.merged, f.merged);
        EXPECT_EQ(out.points, f.points);
        const bots::BotBoard after = bots::BotBoard::fromGlobals();
        int unknown = 0;
        for (int s = 0; s < bots::kSlots; ++s) {
            if (f.board.value[s] == bots::kUnknownTile) {
                ++unknown;
            } else {
                EXPECT_EQ(f.board.value[s], after.value[s]) << "seed " << seed << " slot " << s;
            }
        }
        EXPECT_EQ(unknown, chain.length - 1);
        ++checked;
    }
    EXPECT_GT(checked, 30);

    // A removal: one new tile on top of the slot's column.
    sim::startGame(5, sim::Deal::NewGame, 100);
    const bots::BotBoard before = bots::BotBoard::fromGlobals();
    const bots::BotBoard f = bots::forecastRemove(before, 3 * 6 + 2);
    kiv_arrPlom_current[3][2] = 0;
    FallList fall;
    fall.refill();
    const bots::BotBoard after = bots::BotBoard::fromGlobals();
    for (int s = 0; s < bots::kSlots; ++s) {
        if (s == 2) {
            EXPECT_EQ(f.value[s], bots::kUnknownTile);
        } else {
            EXPECT_EQ(f.value[s], after.value[s]) << "slot " << s;
        }
    }
}

TEST_F(Bots, BoosterChoiceMendsALostBoard) {
    // Lost: pairs of 1s only. Swapping a 1 next to a pair makes a chain of three.
    setBoard(noMatchBoard());
    Board b = rules_test::board();
    b[2][2] = b[2][3] = 1;
    b[5][5] = 1;
    setBoard(b);
    ASSERT_TRUE(checkLost());
    const bots::BotBoard board = bots::BotBoard::fromGlobals();

    const bots::BoosterChoice swap = bots::chooseBooster(board, -1, 20);
    ASSERT_EQ(swap.kind, bots::BoosterChoice::Kind::Swap);
    std::swap(kiv_arrPlom_current[swap.first / 6][swap.first % 6],
              kiv_arrPlom_current[swap.second / 6][swap.second % 6]);
    EXPECT_FALSE(checkLost());
    setBoard(b);

    // Only remove allowed: a removal that lets a column fall into a chain, if one exists;
    // some removal in any case.
    const bots::BoosterChoice remove = bots::chooseBooster(board, 20, -1);
    EXPECT_EQ(remove.kind, bots::BoosterChoice::Kind::Remove);
    EXPECT_GE(remove.first, 0);

    EXPECT_EQ(bots::chooseBooster(board, -1, -1).kind, bots::BoosterChoice::Kind::None);
}

}  // namespace
