// The frames that make the home and the game scene, as a player meets them: a returning
// player's launch run at a phone's pace (every frame given its 1/60 s of real time, so the
// splash's 2.8 s are real seconds in which the loader thread decodes the pictures that
// follow), the home for a second, play, the game for a second. One iteration is one launch.
// Reported: the worst frame from the splash's hand-over to the home's first second
// (home_entry_worst_us) and from the tap on play to the game's first second
// (game_entry_worst_us); the splash's worst frame but its service steps; pictures the
// frames after the first read from their files and preloaded pictures they had to wait for;
// the real time the loader needed from the first frame (loader_ms).
// Argument 0 drops the splash's preloads after its first frame, so every picture is read
// in the frame that first shows it (how the scenes were made before the preloading).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "app_run.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/offscreen.h"
#include "frame_probe.h"

namespace scenes {
namespace {

constexpr std::chrono::nanoseconds kFrameTime{1'000'000'000 / kFps};

class PacedRun {
  public:
    explicit PacedRun(AppRun& run) : run_(run), probe_(run), start_(Clock::now()) {}

    // One measured frame, after waiting for its slot of real time; the worst so far of the
    // current window kept.
    FrameSample frame(const std::function<void()>& events = {}) {
        std::this_thread::sleep_until(start_ + frames_ * kFrameTime);
        ++frames_;
        FrameSample s = probe_.frame(events);
        windowWorst_ = std::max(windowWorst_, s.cpuMicros);
        if (loaderMs_ < 0.0 && !engine::ImageCache::isPreloading()) {
            loaderMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        }
        return s;
    }
    // Starts a new window of frames; the worst of the last one.
    double window() { return std::exchange(windowWorst_, 0.0); }
    double loaderMs() const { return loaderMs_; }

    bool runUntilScene(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames && run_.sceneName() != name; ++i) {
            frame();
        }
        return run_.sceneName() == name;
    }

  private:
    using Clock = std::chrono::steady_clock;
    AppRun& run_;
    FrameProbe probe_;
    Clock::time_point start_;
    std::int64_t frames_ = 0;
    double windowWorst_ = 0.0;
    double loaderMs_ = -1.0;
};

void BM_SceneEntry(benchmark::State& state) {
    const bool preload = state.range(0) != 0;
    double homeEntry = 0.0;
    double gameEntry = 0.0;
    double splashWorst = 0.0;
    double loaderMs = 0.0;
    engine::ImageCache::Counters pictures;
    for (auto _ : state) {
        AppRun run(kReturningPlayer, 1);
        PacedRun paced(run);
        // The splash's first frame starts the loader.
        paced.frame();
        if (!preload) {
            engine::ImageCache::clear();
        }
        const engine::ImageCache::Counters before = engine::ImageCache::counters();
        FrameStats splash;
        FrameSample last;
        while (run.sceneName() == "Logo" && splash.frames() < 20 * kFps) {
            last = paced.frame();
            splash.add(last);
        }
        // The frame that asked for the home belongs to its entry, not to the splash.
        paced.window();
        if (run.sceneName() != "GAME2VEXMORHome") {
            state.SkipWithError("the splash did not lead to the home scene");
            return;
        }
        splashWorst = splash.figures().worstMicros;
        for (int i = 0; i < kFps; ++i) {
            paced.frame();
        }
        homeEntry = std::max(last.cpuMicros, paced.window());

        engine::Node* play = run.item("playButton");
        if (play == nullptr || !play->isVisibleInTree()) {
            state.SkipWithError("no play button on the home");
            return;
        }
        const engine::Vec2 at = worldCentre(*play);
        paced.frame([&] { engine::Offscreen::touchDown(0, at); });
        paced.frame([&] { engine::Offscreen::touchUp(0, at); });
        if (!paced.runUntilScene("GAME2VEXMORGame", 2 * kFps)) {
            state.SkipWithError("play did not open the game");
            return;
        }
        for (int i = 0; i < kFps; ++i) {
            paced.frame();
        }
        gameEntry = paced.window();
        loaderMs = paced.loaderMs();
        const engine::ImageCache::Counters after = engine::ImageCache::counters();
        pictures = {after.readOnDemand - before.readOnDemand,
                    after.waitedForPreload - before.waitedForPreload};
    }
    state.counters["home_entry_worst_us"] = homeEntry;
    state.counters["game_entry_worst_us"] = gameEntry;
    state.counters["splash_worst_us"] = splashWorst;
    state.counters["pictures_read_in_frames"] = static_cast<double>(pictures.readOnDemand);
    state.counters["preloads_waited_for"] = static_cast<double>(pictures.waitedForPreload);
    state.counters["loader_ms"] = preload ? loaderMs : 0.0;
}
BENCHMARK(BM_SceneEntry)
    ->ArgName("preload")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace scenes
