// Offscreen runs repeat exactly for a seed: the same views, fill rate and latency jitter
// give the same requests at the same clock times, while another seed gives other ones.
#include <gtest/gtest.h>

#include <vector>

#include "ads_fixture.h"

namespace {

using adstest::AdsFixture;

class Determinism : public AdsFixture {
  protected:
    std::vector<std::pair<int, double>> runWithSeed(std::uint32_t seed) {
        kalimo::Firebase::resetInstance();
        adsdk::NetworkOptions o = adstest::manualOptions();
        o.seed = seed;
        o.fillRate = 0.4;
        o.latencyJitter = 0.7;
        o.autoCloseAfter = 6.0;
        net().reset(o);
        host = kalimo::Firebase::getInstance();
        host->init();
        kalimo::Admob* admob = initAdmob("banner", "interstitial", "video");
        for (int second = 0; second < 900; ++second) {
            run(1.0);
            if (admob->interstitialView()->isLoaded()) {
                admob->interstitialView()->show();
            }
            if (admob->videoView()->isLoaded()) {
                admob->videoView()->show();
            }
        }
        std::vector<std::pair<int, double>> log;
        for (const auto& r : net().requests()) {
            log.emplace_back(static_cast<int>(r.kind), r.time);
        }
        return log;
    }
};

TEST_F(Determinism, SameSeedSameRun) {
    auto first = runWithSeed(11);
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(runWithSeed(11), first);
    EXPECT_NE(runWithSeed(12), first);
}

}  // namespace
