// Per-frame cost of the ads layer once every view has loaded (the state the game spends
// nearly all its frames in), and of the network clock step the test-ad presenter makes
// every frame in offscreen runs.
#include <benchmark/benchmark.h>

#include "adsdk/network.h"
#include "kalimo/admob.h"
#include "kalimo/firebase.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

kalimo::Firebase* loadedHost() {
    adsdk::NetworkOptions o;
    o.manualClock = true;
    o.latency = 0.1;
    adsdk::Network::instance().reset(o);
    kalimo::Firebase::resetInstance();
    kalimo::Firebase* host = kalimo::Firebase::getInstance();
    host->init();
    host->admob()->init("app", "banner", "interstitial", "video");
    for (int i = 0; i < 600; ++i) {
        adsdk::Network::instance().advance(kFrame);
        host->update(kFrame);
    }
    return host;
}

void BM_ModuleHostTickWithLoadedViews(benchmark::State& state) {
    kalimo::Firebase* host = loadedHost();
    for (auto _ : state) {
        host->update(kFrame);
    }
    kalimo::Firebase::resetInstance();
}
BENCHMARK(BM_ModuleHostTickWithLoadedViews);

void BM_NetworkClockStepWithNothingDue(benchmark::State& state) {
    kalimo::Firebase* host = loadedHost();
    (void)host;
    for (auto _ : state) {
        adsdk::Network::instance().advance(kFrame);
    }
    kalimo::Firebase::resetInstance();
}
BENCHMARK(BM_NetworkClockStepWithNothingDue);

}  // namespace
