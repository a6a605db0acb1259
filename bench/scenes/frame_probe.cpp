/*
 * Measures single frames and sorts them by kind. The probe notes the run's scene, state, ad views
 * and saves, runs the events and one engine step between two readings of CPU time and allocations,
 * and then compares the notes to label the sample. The statistics put each sample under one kind,
 * in the order transition, save, ad step, label, steady, and keep mostly maxima, which the report
 * writes out as benchmark counters.
 */
#include "frame_probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/scene_base.h"
#include "app_run.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "support/alloc_counter.h"
#include "support/thread_cpu.h"

namespace scenes {

namespace {

// BENCH_ALLOC_TRACE=1 prints the call stack of every allocation a measured frame makes.
bool tracing() {
    // Read once per process, so the answer cannot change between switching the trace on and
    // printing its summary.
    static const bool on = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
    return on;
}

}  // namespace

FrameSample FrameProbe::frame(const std::function<void()>& events) {
    // The result is dropped on purpose: this read sets the baseline, so the read after the step
    // reports only this frame's changes.
    labels_.changedSinceLastRead();
    const SceneBase* layerBefore = run_.layer();
    const int scenesBefore = run_.scenesMade();
    const std::int64_t stateBefore = run_.state();
    const std::int64_t adViewsBefore = run_.adViewStates();
    const int savesBefore = run_.saves();

    FrameSample s;
    // Set when a callback was given, whatever it delivers.
    s.touched = static_cast<bool>(events);
    alloc_counter::traceAllocations(tracing());
    const std::uint64_t allocsBefore = alloc_counter::threadCount();
    const std::uint64_t standInBefore = run_.adStandInAllocations();
    // The clock is read last before the work and first after it, which keeps the other readings
    // out of the measured time.
    const double start = bench_support::threadCpuMicros();
    if (events) {
        events();
    }
    engine::Offscreen::step(1);
    s.cpuMicros = bench_support::threadCpuMicros() - start;
    s.adStandInAllocations = run_.adStandInAllocations() - standInBefore;
    s.allocations = alloc_counter::threadCount() - allocsBefore - s.adStandInAllocations;
    alloc_counter::traceAllocations(false);

    s.labelChanged = labels_.changedSinceLastRead();
    // The scene count also catches a new scene that is not running yet, or one whose layer got the
    // address of the old one.
    s.stateChanged = run_.layer() != layerBefore || run_.state() != stateBefore ||
                     run_.scenesMade() != scenesBefore;
    s.adStep = run_.adViewStates() != adViewsBefore;
    s.saved = run_.saves() != savesBefore;
    if (tracing() && s.allocations > 0) {
        std::fprintf(stderr,
                     "==== the stacks above: a frame of %llu allocations%s%s%s%s (frame %llu, %s "
                     "state %lld)\n",
                     static_cast<unsigned long long>(s.allocations), s.touched ? ", touch" : "",
                     s.labelChanged ? ", label" : "", s.stateChanged ? ", transition" : "",
                     s.adStep  ? ", ad view step"
                     : s.saved ? ", save"
                               : "",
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
    if (s.saved) {
        saveWorst_ = std::max(saveWorst_, s.cpuMicros);
        ++saveFrames_;
        saveAllocs_ = std::max(saveAllocs_, s.allocations);
        return;
    }
    // Reached by ad step, label and steady frames, so their times share this maximum.
    worst_ = std::max(worst_, s.cpuMicros);
    if (s.adStep) {
        ++adStepFrames_;
        adStepAllocs_ = std::max(adStepAllocs_, s.allocations);
    } else if (s.labelChanged) {
        ++labelFrames_;
        labelAllocs_ = std::max(labelAllocs_, s.allocations);
    } else {
        // Steady figures cover touched and untouched frames together: an untouched frame with 0
        // allocations and a touched one with 4 give steady 4, untouched 0, touch 4 and one
        // allocating frame.
        steadyAllocs_ = std::max(steadyAllocs_, s.allocations);
        steadyAllocating_ += s.allocations > 0 ? 1 : 0;
        if (!s.touched) {
            untouchedAllocs_ = std::max(untouchedAllocs_, s.allocations);
        } else {
            // Counts steady frames only; a touch that changes a label or the scene is counted
            // under that kind instead.
            ++touchFrames_;
            touchAllocs_ = std::max(touchAllocs_, s.allocations);
        }
    }
}

void FrameStats::report(benchmark::State& state, const std::string& prefix) const {
    const auto d = [](auto v) { return static_cast<double>(v); };
    // Assigns rather than adds, so a second report with the same prefix replaces the first.
    // Different prefixes let several statistics share one benchmark.
    const auto set = [&](const char* name, double v) { state.counters[prefix + name] = v; };
    set("frames", d(frames_));
    set("mean_us", frames_ > 0 ? total_ / d(frames_) : 0.0);
    set("worst_us", worst_);
    set("transition_worst_us", transitionWorst_);
    set("save_worst_us", saveWorst_);
    set("allocs_steady", d(steadyAllocs_));
    set("steady_frames_allocating", d(steadyAllocating_));
    set("allocs_untouched", d(untouchedAllocs_));
    set("allocs_touch", d(touchAllocs_));
    set("allocs_label", d(labelAllocs_));
    set("allocs_ad_step", d(adStepAllocs_));
    set("allocs_save", d(saveAllocs_));
    set("allocs_transition", d(transitionAllocs_));
    set("touch_frames", d(touchFrames_));
    set("label_frames", d(labelFrames_));
    set("ad_step_frames", d(adStepFrames_));
    set("save_frames", d(saveFrames_));
    set("transition_frames", d(transitionFrames_));
    set("allocs_ad_stand_in", d(adStandInAllocs_));
}

}  // namespace scenes
