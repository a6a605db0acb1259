// Start-up and the splash: the launcher process from its start to the first splash frame
// offscreen (with the Java host and without it), the same start path inside one process
// without the host, one frame of the splash while its logo animation runs, and the state
// dump scripts read.
// The process cases also report the child's peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "adsdk/network.h"
#include "adsdk/test_ads.h"
#include "app/dump/state_dump.h"
#include "app/game_app.h"
#include "app/game_controller.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/firebase.h"
#include "platform/game_center.h"
#include "platform/screen_utils.h"

extern char** environ;

namespace {

std::string dataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "quarnel_app_bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Runs the launcher to its first frame; the child's peak RSS in kB, or -1 on failure.
long runLauncher(bool jvm) {
    const std::string data = dataDir();
    std::vector<std::string> args{
        QUARNEL_LAUNCHER_PATH, "--offscreen", "--frames", "1", "--seed", "1", "--data-dir", data};
    if (!jvm) {
        args.emplace_back("--host");
        args.emplace_back("jvm=false");
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void launcherToFirstFrame(benchmark::State& state, bool jvm) {
    long peak = 0;
    for (auto _ : state) {
        const long rss = runLauncher(jvm);
        if (rss < 0) {
            state.SkipWithError("the launcher failed");
            return;
        }
        peak = std::max(peak, rss);
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peak);
}

void BM_LauncherToFirstSplashFrameWithJvmHost(benchmark::State& state) {
    launcherToFirstFrame(state, true);
}
BENCHMARK(BM_LauncherToFirstSplashFrameWithJvmHost)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LauncherToFirstSplashFrameWithoutHost(benchmark::State& state) {
    launcherToFirstFrame(state, false);
}
BENCHMARK(BM_LauncherToFirstSplashFrameWithoutHost)->Unit(benchmark::kMillisecond)->Iterations(10);

// The services are destroyed for good by each run's exit step; a benchmark starts anew.
void allowServicesAgain() {
    GameController::resetInstance();
    kalimo::Firebase::resetInstance();
    AdsManager::resetInstance();
    GameCenter::resetInstance();
}

// GameApp started offscreen with its safe area reported and the test ads installed, as
// the launcher does without the host.
void startGame(GameApp& app) {
    adsdk::NetworkOptions o;
    o.manualClock = true;
    adsdk::Network::instance().reset(o);
    engine::Offscreen::launch(app, {800.0f, 1280.0f});
    adsdk::TestAdPresenter::install();
    ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280);
}

void BM_LibraryStartToFirstSplashFrame(benchmark::State& state) {
    engine::FileUtils::setWritablePath(dataDir());
    for (auto _ : state) {
        GameApp app;
        startGame(app);
        engine::Offscreen::step(1);
        state.PauseTiming();
        engine::Offscreen::stop();
        allowServicesAgain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryStartToFirstSplashFrame)->Unit(benchmark::kMicrosecond);

void BM_SplashFrame(benchmark::State& state) {
    engine::FileUtils::setWritablePath(dataDir());
    auto app = std::make_unique<GameApp>();
    startGame(*app);
    int frames = 0;
    for (auto _ : state) {
        engine::Offscreen::step(1);
        // Within the logo animation (2 s = 120 frames): start again before it ends.
        if (++frames == 100) {
            state.PauseTiming();
            engine::Offscreen::stop();
            allowServicesAgain();
            app = std::make_unique<GameApp>();
            startGame(*app);
            frames = 0;
            state.ResumeTiming();
        }
    }
    engine::Offscreen::stop();
    allowServicesAgain();
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMicrosecond);

// The state dump on the home screen: the whole of it (a `dump` command), and the one
// section a check polled every frame of an `until` builds.
void BM_StateDumpOnTheHomeScreen(benchmark::State& state) {
    engine::FileUtils::setWritablePath(dataDir());
    GameApp app;
    startGame(app);
    engine::Offscreen::step(240);
    for (auto _ : state) {
        benchmark::DoNotOptimize(state_dump::take());
    }
    engine::Offscreen::stop();
    allowServicesAgain();
}
BENCHMARK(BM_StateDumpOnTheHomeScreen)->Unit(benchmark::kMicrosecond);

void BM_StateDumpSectionOnTheHomeScreen(benchmark::State& state) {
    engine::FileUtils::setWritablePath(dataDir());
    GameApp app;
    startGame(app);
    engine::Offscreen::step(240);
    for (auto _ : state) {
        benchmark::DoNotOptimize(state_dump::take({"state"}));
    }
    engine::Offscreen::stop();
    allowServicesAgain();
}
BENCHMARK(BM_StateDumpSectionOnTheHomeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
