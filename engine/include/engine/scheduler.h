// The scheduler: per-frame steps of objects (by priority) and keyed repeating or one-shot
// call-backs on a target. Every call is safe from inside any call-back it runs.
// Depends on the standard library only. Main thread only.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Repeat count of a call-back that runs until unscheduled.
inline constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

// An object with a per-frame step.
class Updatable {
  public:
    virtual ~Updatable() = default;
    virtual void update(float dt) = 0;
};

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) once a frame; lower priority first, equal priority in the
    // order of scheduling. Scheduling an already scheduled target changes its priority.
    void scheduleUpdate(Updatable* target, int priority, bool paused);
    void unscheduleUpdate(Updatable* target);
    bool isUpdateScheduled(const Updatable* target) const;

    // Calls fn(elapsed) first after `delay` seconds (or `interval` when delay is 0), then
    // every `interval` seconds (every frame when 0), repeat + 1 times in all
    // (REPEAT_FOREVER: endless). elapsed is the time the call stands for: the delay for a
    // delayed first call, the interval after, the frame time for per-frame call-backs.
    // Scheduling a key the target already has replaces that call-back.
    void schedule(Callback fn, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    // Once, after `delay` seconds.
    void scheduleOnce(Callback fn, const void* target, const std::string& key, float delay);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);  // call-backs and the per-frame step
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // A paused target keeps its call-backs and step but they do not run or count time.
    // Resuming a target also starts what was scheduled on it paused.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: per-frame steps, then keyed call-backs. Called by the director.
    void update(float dt);

  private:
    struct UpdateEntry;
    struct TimerEntry;
    void purge();
    void setPaused(const void* target, bool paused);

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> pendingTimers_;
    std::vector<const void*> pausedTargets_;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
