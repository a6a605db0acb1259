#include "frame_probe.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/scene_base.h"
#include "app_run.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "support/alloc_counter.h"

namespace scenes {

namespace {

// BENCH_ALLOC_TRACE=1 prints the call stack of every allocation a measured frame makes.
bool tracing() {
    static const bool on = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
    return on;
}

}  // namespace

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

FrameSample FrameProbe::frame(bool touched) {
    labels_.changedSinceLastRead();
    const SceneBase* layerBefore = run_.layer();
    const int scenesBefore = run_.scenesMade();
    const std::int64_t stateBefore = run_.state();

    FrameSample s;
    s.touched = touched;
    alloc_counter::traceAllocations(tracing());
    const std::uint64_t allocsBefore = alloc_counter::threadCount();
    const std::uint64_t standInBefore = run_.adStandInAllocations();
    const double start = threadCpuMicros();
    engine::Offscreen::step(1);
    s.cpuMicros = threadCpuMicros() - start;
    s.adStandInAllocations = run_.adStandInAllocations() - standInBefore;
    s.allocations = alloc_counter::threadCount() - allocsBefore - s.adStandInAllocations;
    alloc_counter::traceAllocations(false);

    s.labelChanged = labels_.changedSinceLastRead();
    s.stateChanged = run_.layer() != layerBefore || run_.state() != stateBefore ||
                     run_.scenesMade() != scenesBefore;
    if (tracing() && s.allocations > 0) {
        std::fprintf(stderr, "==== frame: %llu allocations%s%s%s (frame %llu, %s state %lld)\n",
                     static_cast<unsigned long long>(s.allocations), s.touched ? ", touch" : "",
                     s.labelChanged ? ", label" : "", s.stateChanged ? ", transition" : "",
                     static_cast<unsigned long long>(engine::Director::instance().frameCount()),
                     run_.sceneName().c_str(), static_cast<long long>(run_.state()));
    }
    return s;
}

void FrameProbe::frames(int n, FrameStats& stats) {
    for (int i = 0; i < n; ++i) {
        stats.add(frame());
    }
}

void FrameStats::add(const FrameSample& s) {
    ++frames_;
    total_ += s.cpuMicros;
    adStandInAllocs_ = std::max(adStandInAllocs_, s.adStandInAllocations);
    if (s.stateChanged) {
        transitionWorst_ = std::max(transitionWorst_, s.cpuMicros);
        ++transitionFrames_;
        transitionAllocs_ = std::max(transitionAllocs_, s.allocations);
        return;
    }
    worst_ = std::max(worst_, s.cpuMicros);
    if (s.labelChanged) {
        ++labelFrames_;
        labelAllocs_ = std::max(labelAllocs_, s.allocations);
    } else {
        steadyAllocs_ = std::max(steadyAllocs_, s.allocations);
        steadyAllocating_ += s.allocations > 0 ? 1 : 0;
        if (s.touched) {
            ++touchFrames_;
            touchAllocs_ = std::max(touchAllocs_, s.allocations);
        }
    }
}

void FrameStats::report(benchmark::State& state) const {
    const auto d = [](auto v) { return static_cast<double>(v); };
    state.counters["frames"] = d(frames_);
    state.counters["mean_us"] = frames_ > 0 ? total_ / d(frames_) : 0.0;
    state.counters["worst_us"] = worst_;
    state.counters["transition_worst_us"] = transitionWorst_;
    state.counters["allocs_steady"] = d(steadyAllocs_);
    state.counters["steady_frames_allocating"] = d(steadyAllocating_);
    state.counters["allocs_touch"] = d(touchAllocs_);
    state.counters["allocs_label"] = d(labelAllocs_);
    state.counters["allocs_transition"] = d(transitionAllocs_);
    state.counters["touch_frames"] = d(touchFrames_);
    state.counters["label_frames"] = d(labelFrames_);
    state.counters["transition_frames"] = d(transitionFrames_);
    state.counters["allocs_ad_stand_in"] = d(adStandInAllocs_);
}

}  // namespace scenes
