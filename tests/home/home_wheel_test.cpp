// The lucky wheel and its coin burst: the label and spin button by the spins held, close and
// back ignored while turning, the degrees of every tick for a seed, the prize of the stopping
// angle, the next spin starting where the last stopped, and the coins paying exactly the prize
// when they reach the balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "home/home_scene.h"
#include "home_fixture.h"
#include "rules/plom_define.h"

namespace hometest {
namespace {

using Home = GAME2VEXMORHome;

// The spin schedule as the game defines it: up to this spin clock, these degrees a tick.
struct Band {
    double upTo;
    int degrees;
    bool jump;
};
constexpr Band kBands[] = {
    {0.25, 19, false}, {0.35, 33, false}, {0.45, 43, true}, {1.05, 36, false}, {1.25, 29, false},
    {1.45, 24, false}, {1.65, 18, false}, {1.8, 13, false}, {1.95, 10, false}, {2.1, 7, false},
    {2.25, 4, false},  {2.6, 3, false},   {2.8, 2, false},  {3.1, 1, false}};

int expectedPrize(float angle) {
    constexpr int prizes[] = {60, 10, 20, 40, 50, 10, 20, 30};
    const float a = angle >= 360.0f ? angle - 360.0f : angle;
    return prizes[static_cast<int>(a / 45.0f)];
}

// The disc's angle after every tick of a spin from `start` whose jumps draw from the game's
// generator seeded with `seed`, ticks of 1/60 s (a home tick every third frame at 60 Hz).
std::vector<float> expectedSpin(float start, unsigned seed) {
    std::srand(seed);
    std::vector<float> angles;
    const auto dt = static_cast<float>(kFrame);
    float t = 0.0f;
    float angle = start;
    for (;;) {
        t += dt;
        const Band* band = nullptr;
        for (const Band& b : kBands) {
            if (static_cast<double>(t) <= b.upTo) {
                band = &b;
                break;
            }
        }
        if (band == nullptr) {
            return angles;
        }
        angle += static_cast<float>(band->degrees + (band->jump ? std::rand() % 333 : 0));
        if (angle > 360.0f) {
            angle -= 360.0f;
        }
        angles.push_back(angle);
    }
}

// A seed whose spin from 0 stops exactly at `angle`.
std::optional<unsigned> seedStoppingAt(float angle) {
    for (unsigned s = 1; s < 200000; ++s) {
        if (expectedSpin(0.0f, s).back() == angle) {
            return s;
        }
    }
    return std::nullopt;
}

class HomeWheel : public HomeTest {
  protected:
    void openWheel() {
        tap("wheelButton");
        ASSERT_EQ(homeState(), Home::kHomeWheel);
    }

    // Spins with the generator seeded as given; the disc's angle after every tick.
    std::vector<float> spin(unsigned s) {
        seed(s);
        tap("spinButton");
        std::vector<float> angles;
        double lastClock = 0.0;
        while (flag("spinning")) {
            frames(1);
            if (field("spinTime") != lastClock && flag("spinning")) {
                lastClock = field("spinTime");
                angles.push_back(static_cast<float>(field("wheelAngle")));
            }
        }
        return angles;
    }

    int visibleCoins() const {
        int n = 0;
        for (std::size_t i = 0; i < Home::kBurstCoinCount; ++i) {
            n += visible("burstCoins." + std::to_string(i)) ? 1 : 0;
        }
        return n;
    }

    // Runs the burst and the flight to the end; the labels shown on the way.
    std::vector<std::string> runPayout(std::int64_t coinsBefore) {
        std::vector<std::string> labels;
        while (homeState() != Home::kHomeMenu) {
            EXPECT_EQ(kiv_coin, coinsBefore);
            EXPECT_EQ(text("homeCoinLabel"), std::to_string(coinsBefore));
            frames(1);
        }
        while (flag("homeCoinRollUp")) {
            if (labels.empty() || labels.back() != text("homeCoinLabel")) {
                labels.push_back(text("homeCoinLabel"));
            }
            frames(1);
        }
        if (labels.empty() || labels.back() != text("homeCoinLabel")) {
            labels.push_back(text("homeCoinLabel"));
        }
        return labels;
    }
};

TEST_F(HomeWheel, WithNoSpinTheButtonLooksDisabledAndDoesNothing) {
    startHome();
    openWheel();
    EXPECT_EQ(takeSounds(), std::vector<int>{23});
    for (const char* name : {"wheelBlocker", "wheelTitle", "wheelDisc", "wheelPointer",
                             "spinButton", "wheelCloseButton", "spinLabel"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    EXPECT_EQ(text("spinLabel"), "Remaining spin: 0/3");
    EXPECT_EQ(image("spinButton"), "LuckyWheel/spinDisable.png");
    tap("spinButton");
    EXPECT_FALSE(flag("spinning"));
    EXPECT_EQ(kiv_nSpin, 0);
    EXPECT_TRUE(takeSounds().empty());
    tap("wheelCloseButton");
    EXPECT_EQ(homeState(), Home::kHomeMenu);
    EXPECT_FALSE(visible("wheelDisc"));
    EXPECT_EQ(takeSounds(), std::vector<int>{1});
}

TEST_F(HomeWheel, LabelCountsTheSpinsHeldUpToThree) {
    struct Case {
        int held;
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{3, "Remaining spin: 3/3", "Remaining spin: 2/3"},
                          Case{4, "Remaining spin: 3/3", "Remaining spin: 3/3"}}) {
        kiv_nSpin = c.held;
        startHome();
        EXPECT_TRUE(visible("wheelBadge"));
        openWheel();
        EXPECT_EQ(text("spinLabel"), c.before);
        EXPECT_EQ(image("spinButton"), "LuckyWheel/spin.png");
        tap("spinButton");
        EXPECT_TRUE(flag("spinning"));
        EXPECT_EQ(kiv_nSpin, c.held - 1);
        EXPECT_EQ(text("spinLabel"), c.after);
        EXPECT_EQ(image("spinButton"), "LuckyWheel/spin.png");
        EXPECT_TRUE(visible("wheelBadge"));
        engine::Offscreen::stop();
    }
}

TEST_F(HomeWheel, TheLastSpinDisablesTheButtonAndHidesTheBadge) {
    kiv_nSpin = 1;
    startHome();
    openWheel();
    takeSounds();
    tap("spinButton");
    EXPECT_EQ(takeSounds(), std::vector<int>{37});
    EXPECT_EQ(text("spinLabel"), "Remaining spin: 0/3");
    EXPECT_EQ(image("spinButton"), "LuckyWheel/spinDisable.png");
    EXPECT_FALSE(visible("wheelBadge"));
}

TEST_F(HomeWheel, CloseBackAndSpinAreIgnoredWhileTheDiscTurns) {
    kiv_nSpin = 2;
    startHome();
    openWheel();
    tap("spinButton");
    ticks(5);
    takeSounds();
    tap("wheelCloseButton");
    backKey();
    tap("spinButton");
    EXPECT_EQ(homeState(), Home::kHomeWheel);
    EXPECT_TRUE(visible("wheelDisc"));
    EXPECT_EQ(kiv_nSpin, 1);
    EXPECT_FALSE(flag("backArmed"));
    for (int id : takeSounds()) {
        EXPECT_NE(id, 1);
        EXPECT_NE(id, 37);
    }
}

TEST_F(HomeWheel, EveryTickTurnsTheDiscByTheScheduleForTheSeed) {
    kiv_nSpin = 1;
    startHome();
    openWheel();
    takeSounds();
    const std::vector<float> expected = expectedSpin(0.0f, 7);
    const std::vector<float> got = spin(7);
    EXPECT_EQ(got, expected);
    // 3.1 s of the spin clock at 1/60 s a tick.
    EXPECT_EQ(got.size(), 186u);
    EXPECT_FLOAT_EQ(item("wheelDisc")->getRotation(), got.back());
    EXPECT_EQ(field("prize"), expectedPrize(got.back()));
    EXPECT_EQ(homeState(), Home::kHomeCoinBurst);
    // The spin click, the turning sound once, then the prize.
    EXPECT_EQ(takeSounds(), (std::vector<int>{37, 38, 36}));
}

TEST_F(HomeWheel, ExactStopsPayTheSegmentTheDiscShows) {
    struct Case {
        float angle;
        int prize;
    };
    for (const Case& c : {Case{45.0f, 10}, Case{360.0f, 60}}) {
        const std::optional<unsigned> s = seedStoppingAt(c.angle);
        ASSERT_TRUE(s.has_value()) << "no seed stops at " << c.angle;
        kiv_nSpin = 1;
        startHome();
        openWheel();
        const std::vector<float> got = spin(*s);
        EXPECT_EQ(got.back(), c.angle);
        EXPECT_EQ(field("prize"), c.prize) << "stopped at " << c.angle;
        engine::Offscreen::stop();
    }
}

TEST_F(HomeWheel, TheNextSpinStartsWhereTheLastStopped) {
    kiv_nSpin = 2;
    startHome();
    openWheel();
    const float stop = spin(11).back();
    runPayout(100);
    EXPECT_FALSE(visible("wheelDisc")) << "the wheel closed by itself";
    openWheel();
    EXPECT_FLOAT_EQ(item("wheelDisc")->getRotation(), stop);
    const std::vector<float> got = spin(12);
    EXPECT_EQ(got, expectedSpin(stop, 12));
}

TEST_F(HomeWheel, APrizeOfTenBurstsTenCoinsSilentlyAndPaysTenOnArrival) {
    // Seeds whose spin from 0 stops in a 10 segment.
    unsigned s = 1;
    while (expectedPrize(expectedSpin(0.0f, s).back()) != 10) {
        ++s;
    }
    kiv_nSpin = 1;
    startHome();
    openWheel();
    spin(s);
    ASSERT_EQ(field("prize"), 10);
    takeSounds();
    EXPECT_EQ(visibleCoins(), 10);
    EXPECT_TRUE(visible("burstGalaxy"));
    EXPECT_TRUE(visible("burstBlocker"));
    // n + 10 home ticks of burst, 11 of flight.
    int burstTicks = 0;
    while (homeState() == Home::kHomeCoinBurst) {
        ticks(1);
        ++burstTicks;
    }
    EXPECT_EQ(burstTicks, 20);
    EXPECT_EQ(homeState(), Home::kHomeCoinFlight);
    EXPECT_FALSE(visible("wheelDisc"));
    EXPECT_FALSE(visible("burstGalaxy"));
    EXPECT_EQ(kiv_coin, 100);
    int flightTicks = 0;
    while (homeState() == Home::kHomeCoinFlight) {
        ticks(1);
        ++flightTicks;
    }
    EXPECT_EQ(flightTicks, 11);
    EXPECT_EQ(kiv_coin, 110);
    EXPECT_EQ(visibleCoins(), 0);
    EXPECT_EQ(takeSounds(), std::vector<int>{19}) << "no crackle below 31 coins";
    const std::vector<std::string> labels = runPayout(110);
    EXPECT_EQ(labels.back(), "110");
}

TEST_F(HomeWheel, APrizeOfSixtyUsesEveryCoinAndCountsTheBalanceUp) {
    const std::optional<unsigned> s = seedStoppingAt(360.0f);
    ASSERT_TRUE(s.has_value());
    kiv_nSpin = 1;
    startHome();
    openWheel();
    spin(*s);
    ASSERT_EQ(field("prize"), 60);
    takeSounds();
    EXPECT_EQ(visibleCoins(), 60);
    const std::vector<std::string> labels = runPayout(100);
    EXPECT_EQ(kiv_coin, 160);
    // A third of the gap at a time, then single coins.
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "120", "133", "142", "148", "152", "153",
                                                "154", "155", "156", "157", "158", "159", "160"}));
    const std::vector<int> sounds = takeSounds();
    // Coins 31 to 40 crackle (ten times), then the payout chime.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 36), 10);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 19), 1);
}

TEST_F(HomeWheel, TheMenuIgnoresPressesWhileTheCoinsFly) {
    kiv_nSpin = 1;
    startHome();
    openWheel();
    spin(3);
    const std::int64_t won = static_cast<std::int64_t>(field("prize"));
    ASSERT_TRUE(framesUntil([&] { return homeState() == Home::kHomeCoinFlight; }));
    // Nothing covers the menu now.
    tapAt(where("optionButton"));
    tapAt(where("wheelButton"));
    EXPECT_FALSE(visible("optionBlocker"));
    EXPECT_FALSE(visible("wheelBlocker"));
    ASSERT_TRUE(framesUntil([&] { return homeState() == Home::kHomeMenu; }, 200));
    EXPECT_EQ(kiv_coin, 100 + won);
}

TEST_F(HomeWheel, BackDoesNothingDuringTheBurst) {
    kiv_nSpin = 1;
    startHome();
    openWheel();
    spin(5);
    ASSERT_EQ(homeState(), Home::kHomeCoinBurst);
    backKey();
    EXPECT_EQ(homeState(), Home::kHomeCoinBurst);
    EXPECT_FALSE(flag("backArmed"));
}

}  // namespace
}  // namespace hometest
