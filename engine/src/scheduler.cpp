/*
 * Calls per-frame targets in priority order, then timers, once for each update(). Call-backs may
 * schedule and unschedule freely, because a running pass never changes the shape of its lists:
 * removals only mark entries dead, and additions wait in the pending lists. purge() applies both
 * once running_ is back at zero. Paused targets are remembered apart from the entries, so that
 * what is scheduled on them later starts paused too.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "time_slack.h"

namespace engine {

// Runs only while all three flags are false. `paused` comes from the schedule call, `targetPaused`
// follows pausedTargets_, and a dead entry's target is never called again, so it may already be
// gone.
struct Scheduler::UpdateEntry {
    Updatable* target = nullptr;
    int priority = 0;
    std::uint64_t order = 0;
    bool paused = false;
    bool targetPaused = false;
    bool dead = false;
};

struct Scheduler::TimerEntry {
    Callback fn;
    const void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = 0;
    unsigned executed = 0;
    bool paused = false;
    bool targetPaused = false;
    bool dead = false;
};

namespace {
// Ever growing, so that equal priorities run in the order they were scheduled, also after waiting
// in the pending list.
std::uint64_t nextOrder() {
    static std::uint64_t order = 0;
    return ++order;
}
}  // namespace

Scheduler::Scheduler() {
    updates_.reserve(64);
    timers_.reserve(128);
    pendingUpdates_.reserve(16);
    pendingTimers_.reserve(32);
}

// Defined here, where both entry types are complete.
Scheduler::~Scheduler() = default;

// Scheduling a target again replaces its entry, so it is never updated twice a frame and moves
// behind others of the same priority. A target scheduled during a pass gets its first call in a
// later one.
void Scheduler::scheduleUpdate(Updatable* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    unscheduleUpdate(target);
    UpdateEntry e;
    e.target = target;
    e.priority = priority;
    e.order = nextOrder();
    e.paused = paused;
    e.targetPaused = isTargetPaused(target);
    if (running_ > 0) {
        pendingUpdates_.push_back(e);
        return;
    }
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), e, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
        });
    updates_.insert(pos, e);
}

// During a pass the entry is only marked, which keeps the indexes in update() valid; outside one
// it is removed at once.
void Scheduler::unscheduleUpdate(Updatable* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target && !e.dead) {
                e.dead = true;
                dirty_ = true;
            }
        }
    }
    if (running_ == 0) {
        purge();
    }
}

bool Scheduler::isUpdateScheduled(const Updatable* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& e : *list) {
            if (e.target == target && !e.dead) {
                return true;
            }
        }
    }
    return false;
}

// Key and target together name a timer, and a new one replaces the old with its elapsed time and
// count. Negative times become zero. A timer added during a pass waits for the next, even with no
// delay.
void Scheduler::schedule(Callback fn, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) {
        return;
    }
    // The old entry may be the one running right now: it is only marked, never destroyed
    // while its function executes.
    unschedule(key, target);
    TimerEntry e;
    e.fn = std::move(fn);
    e.target = target;
    e.key = key;
    e.interval = std::max(0.0f, interval);
    e.delay = std::max(0.0f, delay);
    e.repeat = repeat;
    e.paused = paused;
    e.targetPaused = isTargetPaused(target);
    if (running_ > 0) {
        pendingTimers_.push_back(std::move(e));
    } else {
        timers_.push_back(std::move(e));
    }
}

void Scheduler::scheduleOnce(Callback fn, const void* target, const std::string& key, float delay) {
    schedule(std::move(fn), target, key, 0.0f, 0, delay, false);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& e : *list) {
            if (!e.dead && e.target == target && e.key == key) {
                e.dead = true;
                dirty_ = true;
            }
        }
    }
    if (running_ == 0) {
        purge();
    }
}

// Also forgets that the target was paused, so that a new object at the same address does not start
// out paused.
void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& e : *list) {
            if (e.target == target) {
                e.dead = true;
                dirty_ = true;
            }
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target) {
                e.dead = true;
                dirty_ = true;
            }
        }
    }
    std::erase(pausedTargets_, target);
    if (running_ == 0) {
        purge();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) {
        e.dead = true;
    }
    for (auto& e : pendingTimers_) {
        e.dead = true;
    }
    for (auto& e : updates_) {
        e.dead = true;
    }
    for (auto& e : pendingUpdates_) {
        e.dead = true;
    }
    pausedTargets_.clear();
    dirty_ = true;
    if (running_ == 0) {
        purge();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &pendingTimers_}) {
        for (const auto& e : *list) {
            if (!e.dead && e.target == target && e.key == key) {
                return true;
            }
        }
    }
    return false;
}

// Works for a target with nothing scheduled yet: the remembered pointer is looked up by later
// schedule calls.
void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) {
        pausedTargets_.push_back(target);
    }
    setPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(pausedTargets_, target);
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::setPaused(const void* target, bool paused) {
    // Resuming also starts what was scheduled paused on the target.
    auto apply = [target, paused](auto& e) {
        if (e.target == target) {
            e.targetPaused = paused;
            // Pausing leaves the entry's own flag as it was; resuming clears it.
            e.paused = e.paused && paused;
        }
    };
    for (auto* list : {&timers_, &pendingTimers_}) {
        std::for_each(list->begin(), list->end(), apply);
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        std::for_each(list->begin(), list->end(), apply);
    }
}

void Scheduler::update(float dt) {
    // A depth, not a flag: an update() called from a call-back must not purge the lists under the
    // outer one.
    ++running_;
    // Indexes, not iterators: nothing is inserted into these lists while they run (new
    // entries wait in the pending lists), and dead entries stay until the purge.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        // Read at the entry's turn, so a target removed or paused by an earlier call in this pass
        // is already skipped.
        if (!e.dead && !e.paused && !e.targetPaused) {
            e.target->update(dt);
        }
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry* e = &timers_[i];
        if (e->dead || e->paused || e->targetPaused) {
            continue;
        }
        e->elapsed += dt;
        // Several calls in one frame when the frame is longer than the interval; a zero
        // interval runs once a frame.
        for (;;) {
            const double due = (e->executed == 0 && e->delay > 0.0) ? e->delay : e->interval;
            // Elapsed time may be short of due by the slack. The subtraction below then leaves it
            // slightly negative, which carries the error into the next interval instead of losing
            // it.
            if (e->elapsed + kTimeSlack < due) {
                break;
            }
            // Catching up after a long frame, each call is handed its own share of it.
            const double passed = due > 0.0 ? due : e->elapsed;
            // The remainder is kept: with an interval of 0.1, a frame of 0.25 makes two calls of
            // 0.1 and leaves 0.05 for the next frame.
            e->elapsed = due > 0.0 ? e->elapsed - due : 0.0;
            ++e->executed;
            // With repeat 0 the first call is already the last, as 1 > 0.
            const bool last = e->repeat != REPEAT_FOREVER && e->executed > e->repeat;
            if (last) {
                // Marked before the call, so that the function finds its key free and can schedule
                // itself again.
                e->dead = true;
                dirty_ = true;
            }
            e->fn(static_cast<float>(passed));
            // The call-back may have unscheduled or paused this entry. A zero interval
            // means once a frame, also on the frame its delay ran out.
            e = &timers_[i];
            if (e->dead || e->paused || e->targetPaused || e->interval <= 0.0) {
                break;
            }
        }
    }
    --running_;
    if (running_ == 0) {
        purge();
    }
}

// Erases and inserts, so it may run only while running_ is zero; its callers check that. Pending
// timers join at the end in the order they were added, pending updates at the place of their
// priority. An entry both added and removed during one pass never reaches the main lists.
void Scheduler::purge() {
    if (dirty_) {
        std::erase_if(timers_, [](const TimerEntry& e) { return e.dead; });
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
        dirty_ = false;
    }
    if (!pendingTimers_.empty()) {
        for (auto& e : pendingTimers_) {
            if (!e.dead) {
                timers_.push_back(std::move(e));
            }
        }
        pendingTimers_.clear();
    }
    if (!pendingUpdates_.empty()) {
        for (auto& e : pendingUpdates_) {
            if (e.dead) {
                continue;
            }
            auto pos = std::upper_bound(updates_.begin(), updates_.end(), e,
                                        [](const UpdateEntry& a, const UpdateEntry& b) {
                                            return a.priority < b.priority ||
                                                   (a.priority == b.priority && a.order < b.order);
                                        });
            updates_.insert(pos, e);
        }
        pendingUpdates_.clear();
    }
}

}  // namespace engine
