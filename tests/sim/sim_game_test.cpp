// Whole games: the same seed plays the same game, the worker processes change nothing, the
// booster policy's coins add up and it stops exactly when the coins run short.

#include <gtest/gtest.h>

#include "rules_support.h"
#include "sim_game.h"

namespace {

using rules_test::RulesTest;

// Plays whole games and holds the results against each other or against the booster prices.
// sim::playGame leaves its last board, its coins and the booster prices in the game's globals, so
// a test must read them before it plays the next game.
class SimGame : public RulesTest {};

// Includes evaluations, so two runs that reach the same moves with a different amount of searching
// still count as different. The expectations do not stop at the first mismatch; the caller's
// SCOPED_TRACE says which game they belong to.
void expectSameResult(const sim::GameResult& a, const sim::GameResult& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.highestTile, b.highestTile);
    EXPECT_EQ(a.coinsEarned, b.coinsEarned);
    EXPECT_EQ(a.coinsSpent, b.coinsSpent);
    EXPECT_EQ(a.coinsLeft, b.coinsLeft);
    EXPECT_EQ(a.removes, b.removes);
    EXPECT_EQ(a.swaps, b.swaps);
    EXPECT_EQ(a.evaluations, b.evaluations);
}

TEST_F(SimGame, ASeedPlaysTheSameGameEveryTime) {
    for (bots::BotKind kind :
         {bots::BotKind::Random, bots::BotKind::Greedy, bots::BotKind::Lookahead}) {
        sim::GameConfig config;
        config.bot = kind;
        config.boosters = sim::BoosterPolicy::WhenLost;
        const sim::GameResult first = sim::playGame(42, config);
        // Copied now because the second game overwrites the global board.
        const rules_test::Board board = rules_test::board();
        const sim::GameResult again = sim::playGame(42, config);
        SCOPED_TRACE(std::string(bots::botKindName(kind)));
        expectSameResult(first, again);
        EXPECT_EQ(rules_test::board(), board);
        EXPECT_GT(first.moves, 10);
        EXPECT_FALSE(first.illegal);
        // Another seed, another game.
        EXPECT_NE(sim::playGame(43, config).score, first.score);
    }
}

TEST_F(SimGame, WorkerProcessesGiveTheSameResultsInOrder) {
    sim::GameConfig config;
    const std::vector<sim::GameResult> here = sim::playGames(100, 13, config, 1);
    // Thirteen games do not divide evenly among four workers, so the shares are uneven too.
    const std::vector<sim::GameResult> spread = sim::playGames(100, 13, config, 4);
    ASSERT_EQ(here.size(), 13u);
    ASSERT_EQ(spread.size(), 13u);
    for (std::size_t i = 0; i < here.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        // Results stand in seed order, 100 to 112, whichever worker finishes first.
        EXPECT_EQ(here[i].seed, 100 + i);
        expectSameResult(here[i], spread[i]);
    }
}

TEST_F(SimGame, BoosterPolicyCoinsAddUpAndItStopsWhenTheyRunShort) {
    for (std::int64_t startCoins : {0, 100, 400}) {
        for (unsigned seed = 1; seed <= 15; ++seed) {
            sim::GameConfig config;
            config.boosters = sim::BoosterPolicy::WhenLost;
            config.startCoins = startCoins;
            const sim::GameResult r = sim::playGame(seed, config);
            SCOPED_TRACE("coins " + std::to_string(startCoins) + " seed " + std::to_string(seed));
            ASSERT_FALSE(r.illegal);
            // A game stopped by the move cap may still have coins to spend, so the price checks at
            // the end hold just for games that ran until lost.
            ASSERT_FALSE(r.capped);
            EXPECT_EQ(startCoins + r.coinsEarned - r.coinsSpent, r.coinsLeft);
            // Each paid use costs 20 more than the one before: 20 + 40 + ... per booster.
            const auto ladder = [](std::int64_t uses) { return 10 * uses * (uses + 1); };
            // The two boosters climb separate ladders. Three removes cost 20 + 40 + 60 = 120,
            // which is 10 * 3 * 4, and the next remove would cost 20 + 20 * 3 = 80.
            EXPECT_EQ(r.coinsSpent, ladder(r.removes) + ladder(r.swaps));
            EXPECT_EQ(kiv_coinValue1Remove, 20 + 20 * r.removes);
            EXPECT_EQ(kiv_coinValue3Swap, 20 + 20 * r.swaps);
            // The game ended on a lost board that neither booster could pay for.
            EXPECT_LT(kiv_coin, kiv_coinValue1Remove);
            EXPECT_LT(kiv_coin, kiv_coinValue3Swap);
        }
    }
}

TEST_F(SimGame, BoostersLengthenGamesAndNeverIsNever) {
    sim::GameConfig never;
    sim::GameConfig whenLost;
    whenLost.boosters = sim::BoosterPolicy::WhenLost;
    int longer = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const sim::GameResult plain = sim::playGame(seed, never);
        EXPECT_EQ(plain.removes + plain.swaps, 0);
        EXPECT_EQ(plain.coinsSpent, 0);
        // Same seed and same bot, so this game differs from the plain one just by its booster
        // policy and can be compared with it move for move.
        const sim::GameResult helped = sim::playGame(seed, whenLost);
        // The same game up to the first lost board, then the boosters carry it on.
        EXPECT_GE(helped.moves, plain.moves);
        longer += helped.moves > plain.moves ? 1 : 0;
    }
    // A seed whose coins do not cover a booster at the first lost board ends level with the plain
    // game, so up to five ties are allowed.
    EXPECT_GE(longer, 15);
}

TEST_F(SimGame, TheMoveCapStopsAGame) {
    sim::GameConfig config;
    config.maxMoves = 5;
    // Seed 1 has to last beyond five moves for this to show the cap; capped then tells this ending
    // from a lost board.
    const sim::GameResult r = sim::playGame(1, config);
    EXPECT_EQ(r.moves, 5);
    EXPECT_TRUE(r.capped);
}

}  // namespace
