// The wheel's tables: the prize under the pointer for a stopping angle, the degrees each
// band of the spin clock adds, and the spin label.
#include <gtest/gtest.h>

#include "home/lucky_wheel.h"

namespace {

struct PrizeCase {
    float angle;
    int prize;
};

// The angles lie on both sides of the segment edges. A segment of 45 degrees includes its lower
// edge and leaves out its upper one: 44.9 still pays 60, while 45.0 already pays 10.
TEST(LuckyWheelPrize, PaysTheSegmentUnderThePointer) {
    const PrizeCase cases[] = {
        {0.0f, 60},   {44.0f, 60},  {44.9f, 60},  {45.0f, 10},  {89.9f, 10},
        {90.0f, 20},  {134.9f, 20}, {135.0f, 40}, {180.0f, 50}, {224.9f, 50},
        {225.0f, 10}, {270.0f, 20}, {315.0f, 30}, {359.9f, 30},
    };
    for (const PrizeCase& c : cases) {
        EXPECT_EQ(lucky_wheel::prizeAt(c.angle), c.prize) << "at " << c.angle;
    }
}

TEST(LuckyWheelPrize, AStopAtAFullTurnPaysWhatTheDiscShows) {
    // The disc at 360 degrees looks as at 0: the 60 segment stands under the pointer.
    EXPECT_EQ(lucky_wheel::prizeAt(360.0f), 60);
    // Angles outside one turn wrap: 405 - 360 = 45 pays 10, and -10 + 360 = 350 falls in the last
    // segment, from 315 on, which pays 30.
    EXPECT_EQ(lucky_wheel::prizeAt(405.0f), 10);
    EXPECT_EQ(lucky_wheel::prizeAt(-10.0f), 30);
}

TEST(LuckyWheelSchedule, BandsByTheSpinClock) {
    struct Case {
        float t;
        int degrees;
        bool jump;
    };
    // A band includes its upper limit, so 0.25 still turns 19 degrees and 0.2501 turns 33.
    const Case cases[] = {
        {0.0167f, 19, false}, {0.25f, 19, false}, {0.2501f, 33, false}, {0.35f, 33, false},
        {0.36f, 43, true},    {0.45f, 43, true},  {0.46f, 36, false},   {1.05f, 36, false},
        {1.2f, 29, false},    {1.4f, 24, false},  {1.6f, 18, false},    {1.75f, 13, false},
        {1.9f, 10, false},    {2.0f, 7, false},   {2.2f, 4, false},     {2.5f, 3, false},
        {2.7f, 2, false},     {3.1f, 1, false},
    };
    for (const Case& c : cases) {
        const lucky_wheel::TurnBand* band = lucky_wheel::turnBandAt(c.t);
        // Stops the test here on null, because the next lines read through the pointer.
        ASSERT_NE(band, nullptr) << "at " << c.t;
        EXPECT_EQ(band->degrees, c.degrees) << "at " << c.t;
        EXPECT_EQ(band->jump, c.jump) << "at " << c.t;
    }
    // Null past the last limit, 3.1, marks the end of the spin.
    EXPECT_EQ(lucky_wheel::turnBandAt(3.1001f), nullptr);
}

TEST(LuckyWheelLabel, ShowsTheSpinsHeldUpToThree) {
    EXPECT_EQ(lucky_wheel::spinLabelText(0), "Remaining spin: 0/3");
    EXPECT_EQ(lucky_wheel::spinLabelText(2), "Remaining spin: 2/3");
    EXPECT_EQ(lucky_wheel::spinLabelText(4), "Remaining spin: 3/3");
    // A negative count is held at 0, just as 4 is held at 3.
    EXPECT_EQ(lucky_wheel::spinLabelText(-1), "Remaining spin: 0/3");
}

}  // namespace
