// Shared set-up of the ads tests: a fresh simulated network on a manual clock, a fresh
// module host with its application object, and frame stepping that moves the network's
// clock and the AdMob module's views together, as the running game does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "adsdk/network.h"
#include "kalimo/admob.h"
#include "kalimo/firebase.h"

namespace adstest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr double kLatency = 0.5;

inline adsdk::NetworkOptions manualOptions() {
    adsdk::NetworkOptions o;
    o.manualClock = true;
    o.latency = kLatency;
    o.videoDuration = 5.0;
    o.rewardAmount = 25.0f;
    o.rewardType = "coins";
    return o;
}

// A show whose result is this outcome (an error code or adsdk::OUTCOME_INVALID).
struct FailedShow {
    const char* name;
    int outcome;
};

inline void PrintTo(const FailedShow& c, std::ostream* os) {
    *os << c.name;
}

class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        net().reset(manualOptions());
        kalimo::Firebase::resetInstance();
        host = kalimo::Firebase::getInstance();
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->init());
    }

    void TearDown() override {
        kalimo::Firebase::resetInstance();
        net().reset(manualOptions());
    }

    static adsdk::Network& net() { return adsdk::Network::instance(); }

    // The AdMob module with the views whose identifiers are non-empty.
    kalimo::Admob* initAdmob(const char* banner, const char* interstitial, const char* video) {
        kalimo::Admob* admob = host->admob();
        admob->init("ca-app-pub-3940256099942544~3347511713", banner, interstitial, video);
        return admob;
    }

    // One frame: the network's due completions first, then the views' step.
    void frame(float dt = kFrame) {
        net().advance(dt);
        host->update(dt);
        elapsed += dt;
    }

    void run(double seconds) {
        double end = elapsed + seconds;
        while (elapsed < end - 1e-6) {
            frame();
        }
    }

    // Runs frames until pred holds; the seconds it took, or -1 after `limit` seconds.
    double runUntil(const std::function<bool()>& pred, double limit = 1000.0) {
        double start = elapsed;
        while (!pred()) {
            if (elapsed - start > limit) {
                return -1.0;
            }
            frame();
        }
        return elapsed - start;
    }

    kalimo::Firebase* host = nullptr;
    double elapsed = 0.0;
};

}  // namespace adstest
