// The board's neighbour rule, the chain drawing's geometry, the number text, and the start-up
// steps around the saved game.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "rules/game_setup.h"
#include "rules/number_text.h"
#include "rules/plom_define.h"
#include "rules_support.h"

namespace rules_test {
namespace {

TEST(NeighbourRule, CornersHaveThreeEdgesFiveInnerSlotsEight) {
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Counts over the whole board, the slot itself included. An inner slot must give 8 and
            // not 9, so a slot is not its own neighbour.
            int count = 0;
            for (int r2 = 0; r2 < 6; ++r2) {
                for (int c2 = 0; c2 < 6; ++c2) {
                    count += PLOMDefine::isNeighbour(r, c, r2, c2) ? 1 : 0;
                }
            }
            const bool rowEdge = r == 0 || r == 5;
            const bool colEdge = c == 0 || c == 5;
            const int expected = rowEdge && colEdge ? 3 : (rowEdge || colEdge ? 5 : 8);
            EXPECT_EQ(count, expected) << r << "," << c;
        }
    }
}

TEST(NeighbourRule, Pairs) {
    struct Case {
        int r1, c1, r2, c2;
        bool neighbours;
    };
    const Case cases[] = {
        {0, 0, 0, 1, true},  {0, 0, 1, 0, true},  {0, 0, 1, 1, true},  {0, 0, 0, 2, false},
        {5, 5, 4, 4, true},  {2, 3, 1, 2, true},  {2, 3, 3, 4, true},  {2, 3, 3, 2, true},
        {2, 3, 2, 3, false}, {2, 3, 4, 3, false}, {1, 1, 3, 3, false}, {3, 0, 2, 1, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(PLOMDefine::isNeighbour(k.r1, k.c1, k.r2, k.c2), k.neighbours)
            << k.r1 << "," << k.c1 << " / " << k.r2 << "," << k.c2;
        // The rule must not depend on which slot is named first, so each pair is also asked in
        // reverse.
        EXPECT_EQ(PLOMDefine::isNeighbour(k.r2, k.c2, k.r1, k.c1), k.neighbours);
    }
}

TEST(Geometry, DirectionsAndDistances) {
    struct Case {
        float x1, y1, x2, y2;
        float angle;
        float distance;
    };
    // Exact float results; 63.43494415283203 differs from what the double pi would give.
    const Case cases[] = {
        {0, 0, 10, 0, 0.0f, 10.0f},
        {0, 0, 0, 10, 90.0f, 10.0f},
        {0, 0, -10, 0, 180.0f, 10.0f},
        {0, 0, 0, -10, 270.0f, 10.0f},
        {0, 0, 3, 4, 53.13010025024414f, 5.0f},
        {0, 0, -3, 4, 126.8698959350586f, 5.0f},
        {0, 0, -3, -4, 233.13009643554688f, 5.0f},
        {0, 0, 3, -4, 306.8699035644531f, 5.0f},
        {10, 20, 11, 22, 63.43494415283203f, 2.2360680103302f},
        {0, 0, -1, -8, 262.8749694824219f, 8.062257766723633f},
        {77, 833.5f, 200.25f, 900.75f, 28.61859893798828f, 140.4034423828125f},
        {5, 5, 5, 5, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        // Angles are compared exactly, in degrees from 0 up to 360: (3, -4) gives 306.87, not
        // -53.13. Distances may differ by a few units in the last place. Two equal points give 0
        // for both, without a division by zero.
        EXPECT_EQ(gocAB(k.x1, k.y1, k.x2, k.y2), k.angle) << k.x2 << "," << k.y2;
        EXPECT_FLOAT_EQ(dodaiAB(k.x1, k.y1, k.x2, k.y2), k.distance);
    }
}

TEST(NumberText, GroupsOfThreeClampedToTheWritableRange) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {1999999999, "1,999,999,999"},
        {2000000000, "1,999,999,999"},
        {std::numeric_limits<std::int64_t>::max(), "1,999,999,999"},
        {-1, "0"},
        {std::numeric_limits<std::int64_t>::min(), "0"},
    };
    for (const Case& k : cases) {
        // The text lies in the shared buffer strCurScore2, so it is valid until the next call
        // overwrites it. A caller that needs two numbers at once has to copy the first.
        const char* text = cvtInt2Char(k.n);
        EXPECT_STREQ(text, k.text) << k.n;
        EXPECT_EQ(text, strCurScore2);
    }
    // Both names must stand for one function, so the same limits and the same buffer apply to
    // either.
    EXPECT_EQ(&cvtInt2CharCurScore, &cvtInt2Char);
}

TEST(NumberText, BoardLineDigits) {
    // Each number fills two digits with a leading zero, so the loader can cut the line at fixed
    // places. Outside 0 to 99 the nearest limit is written: 123 becomes 99 and -4 becomes 00.
    EXPECT_EQ(cvtInt2CharPlom(2, 5, 11), "020511");
    EXPECT_EQ(cvtInt2CharPlom(0, 0, 3), "000003");
    EXPECT_EQ(cvtInt2CharPlom(45, 40, 1), "454001");
    // Out-of-range numbers keep the line six digits wide.
    EXPECT_EQ(cvtInt2CharPlom(1, 2, 123), "010299");
    EXPECT_EQ(cvtInt2CharPlom(1, 2, -4), "010200");
}

class StartUp : public RulesTest {};

TEST_F(StartUp, ScreenFactorsFollowTheVisibleArea) {
    // Starts from values other than 0, so the checks at the end prove that the setup resets them
    // and did not just find them empty.
    kiv_best = kiv_score = kiv_scoreNew = 50;
    setupScreenFactors(1080.0f, 1920.0f);
    EXPECT_EQ(kiv_scrWidth, 1080.0f);
    EXPECT_EQ(kiv_scrHeight, 1920.0f);
    EXPECT_FLOAT_EQ(kiv_rate, 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(kiv_rateScale, 1.35f);
    EXPECT_FLOAT_EQ(kiv_wSlot, 108.0f);
    EXPECT_FLOAT_EQ(kiv_hSlot, 108.0f);
    // Half and quarter follow from the slot size: 108 / 2 is 54 and 108 / 4 is 27.
    EXPECT_FLOAT_EQ(kiv_1part2Slot, 54.0f);
    EXPECT_FLOAT_EQ(kiv_1part4Slot, 27.0f);
    EXPECT_EQ(kiv_best, 0);
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_scoreNew, 0);
}

// A saved game with one odd slot; the rest of the board is 5s.
void writeSavedGame(const std::string& folder, int oddValue) {
    std::ofstream out(folder + "/initgame.dat", std::ios::binary);
    // The stored numbers carry the factor 7: 700 / 7 is 100 and 1,400 / 7 is 200. No coin lines
    // are written.
    out << "9001700\n90101,400\n";  // score 100, best 200
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            out << cvtInt2CharPlom(r, c, r == 4 && c == 1 ? oddValue : 5) << "\n";
        }
    }
}

TEST_F(StartUp, LoadedBoardKeepsValuesUpTo22AndIsDealtAgainOtherwise) {
    struct Case {
        int oddValue;
        bool redealt;
    };
    // Tests both sides of each limit: 1 and 22 are kept, 0 and 23 are not. 99 is the largest value
    // a board line can hold.
    const Case cases[] = {{1, false}, {21, false}, {22, false}, {0, true}, {23, true}, {99, true}};
    for (const Case& k : cases) {
        writeSavedGame(g_sdFolder, k.oddValue);
        kiv_arrPlom_visit[2][2] = true;
        // Must be built directly before the setup, because it re-seeds the generator and the setup
        // starts drawing at once.
        RandTape tape(77);
        setupGameData(800.0f, 1280.0f);
        // Holds for both outcomes: a rejected board costs the player the score but not the best.
        EXPECT_EQ(kiv_best, 200) << k.oddValue;
        EXPECT_TRUE(kiv_arrPlom_visit[2][2] == false) << "the start-up deal clears the marks";
        if (!k.redealt) {
            EXPECT_EQ(kiv_score, 100);
            EXPECT_EQ(kiv_arrPlom_current[4][1], k.oddValue);
            EXPECT_EQ(kiv_arrPlom_current[0][0], 5);
            continue;
        }
        EXPECT_EQ(kiv_score, 0) << k.oddValue;
        EXPECT_EQ(kiv_scoreNew, 0);
        for (int i = 0; i < 36; ++i) {
            tape.next();  // the start-up deal that the saved game replaced
        }
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                // The second deal takes draws 37 to 72, one for each slot row by row, with nothing
                // drawn in between. A draw modulo 3, plus 1, gives a value from 1 to 3.
                EXPECT_EQ(kiv_arrPlom_current[r][c], tape.next() % 3 + 1);
                EXPECT_FALSE(kiv_arrPlom_coin[r][c] || kiv_arrPlom_change[r][c]);
            }
        }
    }
}

TEST_F(StartUp, ValidationLeavesVisitMarksAndBestAlone) {
    setBoard(noMatchBoard());
    // The bad value sits in the last slot, so it is found only if the whole board is checked, and
    // it is negative, which a test against the upper limit alone would miss.
    kiv_arrPlom_current[5][5] = -2;
    kiv_arrPlom_visit[1][4] = true;
    kiv_best = 900;
    kiv_score = kiv_scoreNew = 300;
    EXPECT_TRUE(validateLoadedBoard());
    // Unlike the deal at start-up, the deal made here leaves the visit marks as they are.
    EXPECT_TRUE(kiv_arrPlom_visit[1][4]);
    EXPECT_EQ(kiv_best, 900);
    EXPECT_EQ(kiv_score, 0);
    // True means that the board was dealt again. The fresh board holds values from 1 to 3, so a
    // second call finds nothing to reject.
    EXPECT_FALSE(validateLoadedBoard());
}

}  // namespace
}  // namespace rules_test
