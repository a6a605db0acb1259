// Launcher settings of the simulated network: each key sets its option, and bad texts are
// refused without touching the options.
#include <gtest/gtest.h>

#include "adsdk/options.h"

namespace {

// Each text is a key, an equals sign and a value. The texts use values chosen to be told apart
// from each other, and applyOptions returns the ones it refused, so an empty result means that all
// were taken.
TEST(NetworkOptionTexts, KnownKeysSetTheirOption) {
    adsdk::NetworkOptions o;
    auto refused = adsdk::applyOptions(
        o, {"seed=42", "fill-rate=0.25", "latency=1.5", "manual-clock=true", "show-error=4",
            "never-reports-closing=yes", "auto-close-after=3", "reward-type=gems",
            "rewards-per-video=2", "density=2.625", "show-failure-rate=0.25", "reward-delay=0.5",
            "video-show-outcomes=never/7/invalid/ok", "interstitial-show-outcomes=ok"});
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(o.latency, 1.5);
    // The flags accept more than one word: "true" here and "yes" for never-reports-closing.
    EXPECT_TRUE(o.manualClock);
    EXPECT_EQ(o.showError, 4);
    EXPECT_TRUE(o.neverReportsClosing);
    EXPECT_DOUBLE_EQ(o.autoCloseAfter, 3.0);
    EXPECT_EQ(o.rewardType, "gems");
    EXPECT_EQ(o.rewardsPerVideo, 2);
    EXPECT_FLOAT_EQ(o.density, 2.625f);
    EXPECT_DOUBLE_EQ(o.showFailureRate, 0.25);
    EXPECT_DOUBLE_EQ(o.rewardDelay, 0.5);
    // An outcome list is split at slashes and keeps its order. The words never, invalid and ok
    // become OUTCOME_NEVER, OUTCOME_INVALID and 0, and a number such as 7 stands for itself.
    EXPECT_EQ(o.videoShowOutcomes,
              (std::vector<int>{adsdk::OUTCOME_NEVER, 7, adsdk::OUTCOME_INVALID, 0}));
    EXPECT_EQ(o.interstitialShowOutcomes, std::vector<int>{0});
}

TEST(NetworkOptionTexts, BadTextsAreRefusedAndChangeNothing) {
    // The entries probe the edges of each kind of value: rates above 1, nan and inf, negative
    // times, a seed too large for 32 bits, trailing letters, an empty value, an unknown key and a
    // text with no equals sign. In outcome lists an empty item at either end is refused, and so
    // are 0, which has to be written as ok, and 1001.
    const std::vector<std::string> bad = {"fill-rate=1.5",
                                          "fill-rate=nan",
                                          "latency=-1",
                                          "latency=fast",
                                          "seed=-3",
                                          "seed=99999999999",
                                          "manual-clock=maybe",
                                          "show-error=4x",
                                          "density=0",
                                          "unknown-key=1",
                                          "no-equals-sign",
                                          "rewards-per-video=",
                                          "fill-rate=inf",
                                          "show-failure-rate=2",
                                          "reward-delay=-1",
                                          "video-show-outcomes=ok/",
                                          "video-show-outcomes=/ok",
                                          "video-show-outcomes=soon",
                                          "interstitial-show-outcomes=0",
                                          "interstitial-show-outcomes=1001"};
    for (const std::string& entry : bad) {
        // New options for each entry, so a change made by one text cannot be hidden or blamed on
        // another.
        adsdk::NetworkOptions o;
        auto refused = adsdk::applyOptions(o, {entry});
        // The refused text comes back whole, key and value together.
        EXPECT_EQ(refused, std::vector<std::string>{entry});
        // Compared with default options instead of fixed numbers, so the test holds when a default
        // changes.
        adsdk::NetworkOptions fresh;
        EXPECT_EQ(o.fillRate, fresh.fillRate) << entry;
        EXPECT_EQ(o.latency, fresh.latency) << entry;
        EXPECT_EQ(o.seed, fresh.seed) << entry;
        EXPECT_EQ(o.manualClock, fresh.manualClock) << entry;
        EXPECT_EQ(o.showError, fresh.showError) << entry;
        EXPECT_EQ(o.density, fresh.density) << entry;
        EXPECT_EQ(o.rewardsPerVideo, fresh.rewardsPerVideo) << entry;
        EXPECT_EQ(o.rewardDelay, fresh.rewardDelay) << entry;
        // A list with one good item, such as "ok/", must not leave that item behind.
        EXPECT_TRUE(o.videoShowOutcomes.empty() && o.interstitialShowOutcomes.empty()) << entry;
    }
    EXPECT_EQ(adsdk::optionKeys().front(), "seed");
}

}  // namespace
