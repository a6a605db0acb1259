// The simulator's turn against the rules called one by one: a game of a few moves replayed
// straight through the rules functions, with the scene's effect draws in their places, ends on
// the same board, coin marks, score and coins. Also the boosters' accounting and the score the
// refill sees.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "rules/chain.h"
#include "rules/game_setup.h"
#include "rules/generation.h"
#include "rules/refill.h"
#include "rules/search.h"
#include "rules_support.h"
#include "sim_game.h"

namespace {

using rules_test::Board;
using rules_test::Marks;
using rules_test::noMatchBoard;
using rules_test::RulesTest;
using rules_test::setBoard;
using rules_test::setCoins;

class SimTurn : public RulesTest {};

void draws(int n) {
    for (int i = 0; i < n; ++i) {
        static_cast<void>(std::rand());
    }
}

struct Final {
    Board board;
    Marks coins;
    std::int64_t score;
    std::int64_t coinBalance;
    std::int64_t removePrice;
    std::int64_t swapPrice;
};

Final finalState() {
    return Final{rules_test::board(),  rules_test::coins(), kiv_scoreNew, kiv_coin,
                 kiv_coinValue1Remove, kiv_coinValue3Swap};
}

void expectSame(const Final& a, const Final& b) {
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.coinBalance, b.coinBalance);
    EXPECT_EQ(a.removePrice, b.removePrice);
    EXPECT_EQ(a.swapPrice, b.swapPrice);
}

// The counted score when the refill of a merge of n tiles runs, frame by frame at 60 frames
// a second: a tick every second frame, the counter before it; each tile's pop-up starts on its
// tick of the merge sequence, ages 1/60 s a tick and credits once its age passes 0.8 s.
std::int64_t countedAtRefill(std::int64_t settled, int n, std::int64_t perTile) {
    std::vector<float> ages;  // live pop-ups
    std::int64_t score = settled;
    std::int64_t target = settled;
    int tickCounter = 0;
    int mergeStep = 0;
    bool refillNext = false;
    for (int frame = 1;; ++frame) {
        if (score < target) {
            const std::int64_t d = target - score;
            score += d < 10 ? 1 : d / 2;
        }
        if (frame % 2 == 1) {
            continue;
        }
        for (std::size_t i = 0; i < ages.size();) {
            if (ages[i] > 0.8f) {
                target += perTile;
                ages.erase(ages.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ages[i] += 1.0f / 60.0f;
                ++i;
            }
        }
        if (refillNext) {
            return score;
        }
        const int t = ++tickCounter;
        if (t == 4) {
            ages.push_back(0.0f);
        } else if (t == 9) {
            mergeStep += 1;
            if (mergeStep < n - 1) {
                tickCounter = 3;
            } else {
                ages.push_back(0.0f);
            }
        } else if (t == 20) {
            refillNext = true;
        }
    }
}

// The same game by hand: start-up and the tutorial's deal, then every step through the rules, the
// scene's effects drawing where they draw (bonus-coin flight 2, each burst piece 3, the removal
// burst 123).
Final replayByHand(unsigned seed, const std::vector<sim::GameStep>& steps) {
    std::srand(seed);
    setupScreenFactors(800, 1280);
    kiv_coin = 100;
    kiv_coinValue1Remove = kiv_coinValue3Swap = 20;
    dealStartBoard();
    dealBoard(DealCoins::No);
    for (const sim::GameStep& step : steps) {
        if (step.kind == sim::GameStep::Kind::Chain) {
            ChainState chain;
            chain.resetChain();
            for (int k = 0; k < step.chain.length; ++k) {
                chain.moveOnto(step.chain.row(k), step.chain.col(k));
            }
            chain.markChange();
            const std::int64_t points = std::int64_t{chain.calcScore()} * chain.chainLength;
            int coins = 0;
            for (int k = 0; k < chain.chainLength; ++k) {
                coins += chain.collectCoin(k) ? 1 : 0;
            }
            if (chain.drawBonusCoin()) {
                ++coins;
                draws(2);
            }
            chain.commitMerge();
            draws(3 * chain.chainLength);
            kiv_score = countedAtRefill(kiv_scoreNew, chain.chainLength,
                                        std::int64_t{points / chain.chainLength});
            FallList fall;
            fall.refill();
            kiv_scoreNew += points;
            kiv_score = kiv_scoreNew;
            kiv_coin += coins;
        } else if (step.kind == sim::GameStep::Kind::Remove) {
            const int r = step.first / 6;
            const int c = step.first % 6;
            kiv_coin -= kiv_coinValue1Remove;
            kiv_coinValue1Remove += 20;
            kiv_coin += kiv_arrPlom_coin[r][c] ? 1 : 0;
            kiv_arrPlom_current[r][c] = 0;
            draws(123);
            FallList fall;
            fall.refill();
        } else {
            std::swap(kiv_arrPlom_current[step.first / 6][step.first % 6],
                      kiv_arrPlom_current[step.second / 6][step.second % 6]);
            kiv_coin -= kiv_coinValue3Swap;
            kiv_coinValue3Swap += 20;
        }
    }
    return finalState();
}

TEST_F(SimTurn, AGameOfAFewMovesEqualsTheRulesTurnSequence) {
    // Long chains among them (the first pop-ups land before the refill), and boosters.
    int replayed = 0;
    int longChains = 0;
    int boosters = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (sim::BoosterPolicy policy :
             {sim::BoosterPolicy::Never, sim::BoosterPolicy::WhenLost}) {
            sim::GameConfig config;
            // A few moves; with boosters, a whole game, so that the boosters come into it.
            config.maxMoves = policy == sim::BoosterPolicy::Never ? 6 : 1000;
            config.boosters = policy;
            std::vector<sim::GameStep> steps;
            const sim::GameResult result =
                sim::playGame(seed, config, [&](const sim::GameStep& step) {
                    steps.push_back(step);
                    longChains += step.chain.length >= 8 ? 1 : 0;
                    boosters += step.kind != sim::GameStep::Kind::Chain ? 1 : 0;
                });
            ASSERT_FALSE(result.illegal);
            const Final sim = finalState();
            EXPECT_EQ(result.score, sim.score);
            EXPECT_EQ(result.coinsLeft, sim.coinBalance);
            const int next = std::rand();
            const Final byHand = replayByHand(seed, steps);
            SCOPED_TRACE("seed " + std::to_string(seed));
            expectSame(sim, byHand);
            EXPECT_EQ(std::rand(), next) << "the same number of draws";
            ++replayed;
        }
    }
    EXPECT_EQ(replayed, 24);
    EXPECT_GT(longChains, 0);
    EXPECT_GT(boosters, 12);
}

TEST_F(SimTurn, ARefusedChainChangesNothing) {
    sim::startGame(3, sim::Deal::Launch, 100);
    const Board before = rules_test::board();
    const int next = std::rand();
    sim::startGame(3, sim::Deal::Launch, 100);
    bots::Chain chain;
    chain.slot[0] = 0;
    chain.slot[1] = 14;  // not a neighbour of slot 0
    chain.slot[2] = 15;
    chain.length = 3;
    EXPECT_FALSE(sim::playChain(chain).accepted);
    chain.slot[1] = 1;
    chain.length = 2;  // too short
    kiv_arrPlom_current[0][1] = kiv_arrPlom_current[0][0];
    EXPECT_FALSE(sim::playChain(chain).accepted);
    kiv_arrPlom_current[0][1] = before[0][1];
    EXPECT_EQ(rules_test::board(), before);
    EXPECT_EQ(std::rand(), next);
}

TEST_F(SimTurn, BoostersPayRaiseThePriceAndCreditTheRemovedCoin) {
    setBoard(noMatchBoard());
    Marks coins{};
    coins[4][1] = true;
    setCoins(coins);
    kiv_coin = 45;
    kiv_coinValue1Remove = kiv_coinValue3Swap = 20;

    // Remove a coin tile: 45 - 20 + 1; the price rises by 20.
    const sim::BoosterOutcome removed = sim::buyRemove(4 * 6 + 1);
    ASSERT_TRUE(removed.done);
    EXPECT_EQ(removed.paid, 20);
    EXPECT_EQ(removed.coins, 1);
    EXPECT_EQ(kiv_coin, 26);
    EXPECT_EQ(kiv_coinValue1Remove, 40);
    EXPECT_EQ(kiv_coinValue3Swap, 20);

    // Too few coins for the removal now; the swap still fits, once.
    const Board before = rules_test::board();
    EXPECT_FALSE(sim::buyRemove(0).done);
    EXPECT_EQ(rules_test::board(), before);
    EXPECT_FALSE(sim::buySwap(0, 0).done) << "a tile with itself is no swap";
    const sim::BoosterOutcome swapped = sim::buySwap(0, 1);
    ASSERT_TRUE(swapped.done);
    EXPECT_EQ(kiv_coin, 6);
    EXPECT_EQ(kiv_coinValue3Swap, 40);
    EXPECT_EQ(kiv_arrPlom_current[0][0], before[0][1]);
    EXPECT_EQ(kiv_arrPlom_current[0][1], before[0][0]);
    EXPECT_FALSE(sim::buySwap(2, 3).done);
    EXPECT_EQ(kiv_coin, 6);
}

TEST_F(SimTurn, TheRefillSeesOnlyThePopUpsThatLandedBeforeIt) {
    for (int n = 3; n <= 36; ++n) {
        EXPECT_EQ(sim::scoreAtRefill(5000, n, 256), countedAtRefill(5000, n, 256)) << n;
    }
    // Up to 7 tiles nothing lands; from 8 the first tiles' points land and count up.
    for (int n = 3; n <= 7; ++n) {
        EXPECT_EQ(sim::scoreAtRefill(400, n, 1024), 400) << n;
    }
    // 8 tiles: the first pop-up lands 3 ticks (6 frames of counting) before the refill.
    EXPECT_EQ(sim::scoreAtRefill(400, 8, 1024), 400 + 512 + 256 + 128 + 64 + 32 + 16);
    std::int64_t previous = 0;
    for (int n = 8; n <= 36; ++n) {
        const std::int64_t s = sim::scoreAtRefill(0, n, 64);
        EXPECT_GT(s, 0);
        EXPECT_LT(s, 64 * n);
        EXPECT_GE(s, previous);
        previous = s;
    }
}

TEST_F(SimTurn, TheDealsAreTheGamesDeals) {
    // Launch: the start-up board of a process seeded so, no coins.
    sim::startGame(77, sim::Deal::Launch, 100);
    const Board launched = rules_test::board();
    EXPECT_EQ(rules_test::coins(), Marks{});
    std::srand(77);
    dealStartBoard();
    EXPECT_EQ(rules_test::board(), launched);

    // Tutorial: the start-up board, then the tutorial's own deal.
    sim::startGame(77, sim::Deal::Tutorial, 100);
    const Board afterTutorial = rules_test::board();
    EXPECT_EQ(rules_test::coins(), Marks{});
    EXPECT_NE(afterTutorial, launched);
    std::srand(77);
    dealStartBoard();
    dealBoard(DealCoins::No);
    EXPECT_EQ(rules_test::board(), afterTutorial);

    // New game: the new game's deal, then the show's draws.
    sim::startGame(77, sim::Deal::NewGame, 100);
    const Board dealt = rules_test::board();
    const Marks dealtCoins = rules_test::coins();
    const int next = std::rand();
    std::srand(77);
    newGameData();
    EXPECT_EQ(rules_test::board(), dealt);
    EXPECT_EQ(rules_test::coins(), dealtCoins);
    draws(72 + 36 * 3);
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(kiv_curMaxNumber, 4);
}

}  // namespace
