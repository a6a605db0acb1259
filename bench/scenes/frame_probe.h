// One measured frame of the running game: its CPU time on the main thread, the heap
// allocations made while it ran, and what kind of frame it was (touch events delivered, a
// label's text changed, the scene's state or the scene itself changed), gathered into the
// figures a scene benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/label_texts.h"

namespace scenes {

class AppRun;

struct FrameSample {
    double cpuMicros = 0.0;
    // The game's and the engine's; the ad SDK stand-in's are apart.
    std::uint64_t allocations = 0;
    std::uint64_t adStandInAllocations = 0;
    bool touched = false;
    bool labelChanged = false;
    bool stateChanged = false;
    // An ad view moved to another state: it made an SDK object, started an SDK call or took
    // its answer (events of the ad network, not repeated frames).
    bool adStep = false;
    // The game was saved (written and synced to storage).
    bool saved = false;
};

class FrameStats {
  public:
    void add(const FrameSample& s);
    // frames, mean_us (of every frame), worst_us (of every frame but the transitions and
    // the saves), transition_worst_us and save_worst_us; the most allocations of a steady
    // frame (no label, state, scene or ad view change, no save), of a steady frame without
    // touch events, of one with touch events, of a label frame, of an ad view's step, of a save and
    // of a transition frame; how many frames of each kind there were (and how many steady ones
    // allocated at all); and the most the ad SDK stand-in allocated in one frame. Each
    // counter's name starts with prefix.
    void report(benchmark::State& state, const std::string& prefix = "") const;
    std::int64_t frames() const { return frames_; }
    struct Figures {
        double worstMicros;
        std::uint64_t steadyAllocations;
    };
    Figures figures() const { return {worst_, steadyAllocs_}; }

  private:
    std::int64_t frames_ = 0;
    double total_ = 0.0;
    double worst_ = 0.0;
    double transitionWorst_ = 0.0;
    double saveWorst_ = 0.0;
    std::uint64_t steadyAllocs_ = 0;
    std::uint64_t untouchedAllocs_ = 0;
    std::uint64_t touchAllocs_ = 0;
    std::uint64_t labelAllocs_ = 0;
    std::uint64_t transitionAllocs_ = 0;
    std::uint64_t adStepAllocs_ = 0;
    std::uint64_t saveAllocs_ = 0;
    std::uint64_t adStandInAllocs_ = 0;
    std::int64_t steadyAllocating_ = 0;
    std::int64_t touchFrames_ = 0;
    std::int64_t labelFrames_ = 0;
    std::int64_t transitionFrames_ = 0;
    std::int64_t adStepFrames_ = 0;
    std::int64_t saveFrames_ = 0;
};

// Runs and measures one frame; events, when given, delivers the frame's touch events first,
// inside the measured part (as a device's events are handled in the frame that polls them).
// The label texts are compared outside the measured part.
class FrameProbe {
  public:
    explicit FrameProbe(const AppRun& run) : run_(run) {}
    FrameSample frame(const std::function<void()>& events = {});
    // Runs n frames, each measured into stats.
    void frames(int n, FrameStats& stats);

  private:
    const AppRun& run_;
    bench_support::LabelTexts labels_;
};

}  // namespace scenes
