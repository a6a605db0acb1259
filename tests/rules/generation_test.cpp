// The refill generator's bands, the coin draw, the deals and the data of a new game, each
// checked draw by draw against the generator's own sequence for a fixed seed.

#include <gtest/gtest.h>

#include "rules/generation.h"
#include "rules/plom_define.h"
#include "rules_support.h"

namespace rules_test {
namespace {

// Takes its save and restore of the globals from RulesTest, so the tests can overwrite score,
// coins and board freely.
class Generation : public RulesTest {};

TEST_F(Generation, NextHexUsesTheBandOfTheShownScore) {
    struct Case {
        std::int64_t score;
        int band;
    };
    // Pairs of the last score of a band and the first of the next: the upper limit belongs to the
    // lower band, so 500 is band 1 and 501 is band 2. The last score does not fit in 32 bits.
    const Case cases[] = {
        {0, 1},     {500, 1},   {501, 2},   {1200, 2},   {1201, 3},   {2400, 3},
        {2401, 4},  {5400, 4},  {5401, 5},  {10000, 5},  {10001, 6},  {22000, 6},
        {22001, 7}, {48000, 7}, {48001, 8}, {100000, 8}, {100001, 9}, {5000000000, 9},
    };
    for (const Case& k : cases) {
        kiv_score = k.score;
        kiv_scoreNew = 999999999;  // the target must not matter
        // Gives each score its own sequence. The cast may drop the high bits of a large score,
        // which only changes the seed.
        RandTape tape(static_cast<unsigned>(k.score) + 3);
        int highest = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::int32_t value = getNextHex();
            ASSERT_EQ(value, expectedHex(k.band, tape.next())) << "score " << k.score;
            highest = std::max(highest, value);
        }
        // The highest value of a band is the band number plus 2, from 3 in band 1 to 11 in band 9.
        // It is also the rarest, yet even in band 9 it has 50 chances in 1650, about 90 of 3000
        // draws.
        EXPECT_EQ(highest, k.band + 2) << "score " << k.score;
        EXPECT_EQ(std::rand(), tape.next()) << "one draw per tile";
    }
}

TEST_F(Generation, CoinOddsOneInThree) {
    RandTape tape(5);
    int coins = 0;
    for (int i = 0; i < 300; ++i) {
        const bool coin = getNextCoin();
        ASSERT_EQ(coin, tape.next() % 3 == 1);
        coins += coin ? 1 : 0;
    }
    // About 100 coins are expected from 300 draws, and the limits leave 30 on either side. The
    // seed is fixed, so the count does not vary between runs with the same C library.
    EXPECT_GT(coins, 70);
    EXPECT_LT(coins, 130);
}

TEST_F(Generation, DealDrawsSlotBySlotInRowOrderValueThenCoin) {
    struct Case {
        const char* name;
        DealCoins coins;
        int valueCount;
        unsigned seed;
    };
    const Case cases[] = {
        {"new game", DealCoins::Yes, 3, 2024},
        {"start-up, no coins", DealCoins::No, 3, 31},
        {"four values", DealCoins::Yes, 4, 8},
    };
    for (const Case& k : cases) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                // Both tables start fully set, so a deal that skipped writing a false would be
                // noticed.
                kiv_arrPlom_coin[r][c] = kiv_arrPlom_change[r][c] = true;
            }
        }
        RandTape tape(k.seed);
        dealBoard(k.coins, k.valueCount);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(kiv_arrPlom_current[r][c], tape.next() % k.valueCount + 1)
                    << k.name << " " << r << "," << c;
                // The tape advances for a coin only when coins are dealt: 72 draws with coins, 36
                // without. The value draw must come before the coin draw of the same slot.
                const bool coin = k.coins == DealCoins::Yes && tape.next() % 3 == 1;
                EXPECT_EQ(kiv_arrPlom_coin[r][c], coin) << k.name << " " << r << "," << c;
                EXPECT_FALSE(kiv_arrPlom_change[r][c]) << k.name;
            }
        }
        EXPECT_EQ(std::rand(), tape.next()) << k.name << ": no further draw";
    }
}

TEST_F(Generation, NewGameCountsTheFinishedScoreAndResetsThePerGameValues) {
    struct Case {
        std::int64_t score, scoreNew, best;
        std::int64_t expectedBest;
    };
    // The best becomes the largest of the old best, the shown score and the target score: 400, 650
    // and 500 give 650, while 900, 300 and 100 give 900.
    const Case cases[] = {
        {400, 650, 500, 650},  // points still counting up reach the best
        {400, 400, 500, 500},  // a lower score leaves the best
        {900, 300, 100, 900},  // the shown score counts even above the target
    };
    for (const Case& k : cases) {
        kiv_score = k.score;
        kiv_scoreNew = k.scoreNew;
        kiv_best = k.best;
        // These values differ from the ones a new game sets, so each check below can tell a reset
        // from a value that was kept.
        kiv_coin = 345;
        kiv_coinValue1Remove = 80;
        kiv_coinValue3Swap = 60;
        kiv_curMaxNumber = 9;
        kiv_nSpin = 2;
        kiv_progressBar = 120;
        kiv_hasMusic = true;
        // Seeds the generator right before the deal inside newGameData. The loop at the end relies
        // on the deal making the first draws.
        RandTape tape(k.score);
        newGameData();
        EXPECT_EQ(kiv_best, k.expectedBest);
        EXPECT_EQ(kiv_score, 0);
        EXPECT_EQ(kiv_scoreNew, 0);
        EXPECT_EQ(kiv_coinValue1Remove, 20);
        EXPECT_EQ(kiv_coinValue3Swap, 20);
        // Starts at 4, although the dealt tiles only go up to 3.
        EXPECT_EQ(kiv_curMaxNumber, 4);
        // Coins, spins, the progress bar and the music setting belong to the player and not to a
        // single game, so they survive.
        EXPECT_EQ(kiv_coin, 345);
        EXPECT_EQ(kiv_nSpin, 2);
        EXPECT_EQ(kiv_progressBar, 120);
        EXPECT_TRUE(kiv_hasMusic);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(kiv_arrPlom_current[r][c], tape.next() % 3 + 1);
                EXPECT_EQ(kiv_arrPlom_coin[r][c], tape.next() % 3 == 1);
            }
        }
    }
}

}  // namespace
}  // namespace rules_test
