/*
 * Simulates an ad network with a single worker thread that runs timed events from a queue ordered
 * by due time. An ad call draws an outcome and a latency, gets a pending future at once, and has
 * an event queued that applies the success step, completes the future and then runs the follow-up.
 * Two locks guard this: dispatch is held while an event runs, mutex protects the data, and where
 * both are needed dispatch is taken first. Time is either real or moved by hand through advance()
 * and drain(), which also wait for the worker to catch up. The future methods at the end read the
 * shared state that complete() fills in.
 */
#include "adsdk/network.h"

#include <algorithm>

#include "internal.h"

namespace adsdk {

using internal::FutureState;
using internal::Owner;

// ---- Impl: the worker and its queue ---------------------------------------------------------

Network::Impl::Impl() : rng(options.seed) {
    video.owner = nextOwner++;
    worker = std::thread([this] { run(); });
    std::lock_guard lock(mutex);
    workerId = worker.get_id();
}

Network::Impl::~Impl() {
    {
        // Set under the mutex so that the worker cannot miss it between its check of stop and its
        // wait. Events still queued are dropped, since run() looks at stop before the queue.
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    worker.join();
}

// The caller holds the mutex. The result is in seconds in both modes, so due times in the queue
// can be compared with it directly.
double Network::Impl::nowLocked() const {
    if (options.manualClock) {
        return virtualNow;
    }
    return std::chrono::duration<double>(Clock::now() - epoch).count();
}

// Waits until the earliest event is due, then takes and runs it. With a manual clock there is no
// timed wait, because only a notification can follow a change of virtualNow. The idle signal tells
// advance() and drain() to check their conditions again.
void Network::Impl::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex);
            for (;;) {
                if (stop) {
                    return;
                }
                if (!queue.empty()) {
                    double due = queue.begin()->first.first;
                    if (due <= nowLocked()) {
                        break;
                    }
                    if (!options.manualClock) {
                        idle.notify_all();
                        wake.wait_until(lock, epoch + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(due)));
                        continue;
                    }
                }
                idle.notify_all();
                wake.wait(lock);
            }
        }
        // The dispatch lock first, so that forget() never races an event already taken.
        std::lock_guard running(dispatch);
        Event event;
        {
            std::lock_guard lock(mutex);
            // The mutex was released before dispatch was taken, so forget(), reset() or a clock
            // change may have removed or postponed the event seen above.
            if (queue.empty() || queue.begin()->first.first > nowLocked()) {
                continue;
            }
            event = std::move(queue.begin()->second);
            queue.erase(queue.begin());
            // Set in the same locked step that removes the event; otherwise a waiter could find
            // the queue empty and the worker idle while the event has yet to run.
            busy = true;
        }
        // Runs with dispatch held but mutex free, because events lock the mutex themselves.
        event.fn();
        {
            std::lock_guard lock(mutex);
            busy = false;
        }
        idle.notify_all();
    }
}

Owner Network::Impl::newOwner() {
    std::lock_guard lock(mutex);
    return nextOwner++;
}

// Queues an event for the worker; the mutex must not be held by the caller. Work for a forgotten
// owner, or for one issued before the last reset(), is silently dropped.
void Network::Impl::schedule(Owner owner, double delay, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex);
        if (owner < firstLiveOwner || forgotten.count(owner) != 0) {
            return;
        }
        double due = nowLocked() + std::max(0.0, delay);
        // The sequence number breaks ties, so events with equal due times run in the order they
        // were queued.
        queue.emplace(std::make_pair(due, nextSeq++), Event{owner, std::move(fn)});
    }
    wake.notify_all();
}

// Holding dispatch first means a running event has ended before the queue is cleaned. A future
// whose completion was still queued stays pending for good, and its callback is not called.
void Network::Impl::forget(Owner owner) {
    std::lock_guard running(dispatch);
    std::lock_guard lock(mutex);
    std::erase_if(queue, [owner](const auto& entry) { return entry.second.owner == owner; });
    forgotten.insert(owner);
    if (fullScreen && fullScreen->owner == owner) {
        fullScreen.reset();
    }
}

// Picks the result of a call, where 0 is success. A scripted outcome comes first and is used up,
// without touching the random generator; the options decide once the script is empty.
int Network::Impl::drawOutcome(AdKind kind, Operation op) {
    std::lock_guard lock(mutex);
    auto it = scripted.find({kind, op});
    if (it != scripted.end() && !it->second.empty()) {
        int outcome = it->second.front();
        it->second.pop_front();
        return outcome;
    }
    switch (op) {
        case Operation::Initialize:
            return options.initializeError;
        case Operation::LoadAd: {
            std::uniform_real_distribution<double> draw(0.0, 1.0);
            // The draw lies from 0 up to but not including 1. With a fillRate of 0.8, a draw of
            // 0.35 fills and one of 0.8 gives noFillError; a rate of 0 never fills.
            return draw(rng) < options.fillRate ? 0 : options.noFillError;
        }
        case Operation::Show:
            // No draw unless asked for: the fill draws of a seed stay as they were.
            if (options.showError == 0 && options.showFailureRate > 0.0) {
                std::uniform_real_distribution<double> draw(0.0, 1.0);
                return draw(rng) < options.showFailureRate
                           ? firebase::admob::kAdMobErrorInternalError
                           : 0;
            }
            return options.showError;
    }
    return 0;
}

// Without jitter no random number is used, so the seed's fill sequence is undisturbed. With
// latency 0.5 and jitter 0.2 the result runs from 0.5 up to 0.7 seconds.
double Network::Impl::drawLatency() {
    std::lock_guard lock(mutex);
    if (options.latencyJitter <= 0.0) {
        return options.latency;
    }
    std::uniform_real_distribution<double> draw(0.0, options.latencyJitter);
    return options.latency + draw(rng);
}

// A null array counts as empty whatever its count says, and null strings inside an array are
// stored as empty ones.
void Network::Impl::record(AdKind kind, const std::string& adUnitId,
                           const firebase::admob::AdRequest& r) {
    RecordedRequest rec;
    rec.kind = kind;
    rec.adUnitId = adUnitId;
    for (unsigned i = 0; r.extras != nullptr && i < r.extrasCount; ++i) {
        rec.extras.emplace_back(r.extras[i].key ? r.extras[i].key : "",
                                r.extras[i].value ? r.extras[i].value : "");
    }
    for (unsigned i = 0; r.keywords != nullptr && i < r.keywordCount; ++i) {
        rec.keywords.emplace_back(r.keywords[i] ? r.keywords[i] : "");
    }
    for (unsigned i = 0; r.testDeviceIds != nullptr && i < r.testDeviceIdCount; ++i) {
        rec.testDeviceIds.emplace_back(r.testDeviceIds[i] ? r.testDeviceIds[i] : "");
    }
    rec.birthdayDay = r.birthdayDay;
    rec.birthdayMonth = r.birthdayMonth;
    rec.birthdayYear = r.birthdayYear;
    rec.gender = r.gender;
    rec.childDirectedTreatment = r.taggedForChildDirectedTreatment;
    std::lock_guard lock(mutex);
    // Stamped and appended under one lock, so the order of the list agrees with the recorded
    // times.
    rec.time = nowLocked();
    requests.push_back(std::move(rec));
}

void Network::Impl::complete(const std::shared_ptr<FutureState>& state, int error) {
    firebase::FutureBase::CompletionCallback callback;
    {
        std::lock_guard lock(state->mutex);
        state->status = firebase::kFutureStatusComplete;
        state->error = error;
        if (error != 0) {
            state->message = "simulated ad network error " + std::to_string(error);
        }
        // Taken out under the lock and called after it: the callback gets a future on this same
        // state, and asking for its status locks state->mutex again.
        callback = std::move(state->callback);
        state->callback = nullptr;
    }
    if (callback) {
        callback(firebase::FutureBase(state));
    }
}

// Turns an outcome into a future. OUTCOME_INVALID gives one without state, OUTCOME_NEVER one that
// stays pending with neither function run, and other values complete it after the drawn latency.
// The caller must not hold the mutex, as drawLatency() and schedule() lock it.
firebase::FutureBase Network::Impl::startCall(Owner owner, int outcome,
                                              std::function<void()> onSuccess,
                                              std::function<void(int error)> after) {
    if (outcome == OUTCOME_INVALID) {
        return {};
    }
    auto state = std::make_shared<FutureState>();
    state->owner = owner;
    if (outcome == OUTCOME_NEVER) {
        return firebase::FutureBase(state);
    }
    schedule(owner, drawLatency(),
             [this, state, outcome, onSuccess = std::move(onSuccess), after = std::move(after)] {
                 if (outcome == 0 && onSuccess) {
                     // The success step runs under the mutex and before complete(), so whoever
                     // sees the future complete also sees the new ad state. The follow-up comes
                     // last and without the lock.
                     std::lock_guard lock(mutex);
                     onSuccess();
                 }
                 complete(state, outcome);
                 if (after) {
                     after(outcome);
                 }
             });
    return firebase::FutureBase(state);
}

// ---- Network -----------------------------------------------------------------------------

Network& Network::instance() {
    // Never destroyed: ad objects owned by other statics may still call in at exit.
    static Network* const network = new Network();
    return *network;
}

Network::Network() : impl_(std::make_unique<Impl>()) {}
Network::~Network() = default;

void Network::configure(const NetworkOptions& options) {
    std::lock_guard lock(impl_->mutex);
    if (options.manualClock != impl_->options.manualClock) {
        // Keep the clock continuous across a switch of mode.
        double t = impl_->nowLocked();
        impl_->virtualNow = t;
        impl_->epoch = Impl::Clock::now() - std::chrono::duration_cast<Impl::Clock::duration>(
                                                std::chrono::duration<double>(t));
    }
    impl_->options = options;
    impl_->rng.seed(options.seed);
    impl_->wake.notify_all();
}

NetworkOptions Network::options() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->options;
}

// Starts the simulation afresh once a running event has ended. Unlike configure(), it also refills
// the scripted show outcomes from the options.
void Network::reset(const NetworkOptions& options) {
    std::lock_guard running(impl_->dispatch);
    std::lock_guard lock(impl_->mutex);
    impl_->queue.clear();
    impl_->forgotten.clear();
    // Makes every owner id handed out so far stale, which is why the forgotten set can be emptied.
    // If nextOwner is 8, ids below 8 are refused from now on and the video slot below takes 8.
    impl_->firstLiveOwner = impl_->nextOwner;
    impl_->options = options;
    impl_->rng.seed(options.seed);
    impl_->virtualNow = 0.0;
    impl_->epoch = Impl::Clock::now();
    impl_->scripted.clear();
    impl_->scripted[{AdKind::RewardedVideo, Operation::Show}].assign(
        options.videoShowOutcomes.begin(), options.videoShowOutcomes.end());
    impl_->scripted[{AdKind::Interstitial, Operation::Show}].assign(
        options.interstitialShowOutcomes.begin(), options.interstitialShowOutcomes.end());
    impl_->requests.clear();
    impl_->admobUp = false;
    impl_->banners.clear();
    impl_->fullScreen.reset();
    impl_->video = internal::VideoSlot{};
    impl_->video.owner = impl_->nextOwner++;
    impl_->wake.notify_all();
}

void Network::scriptOutcome(AdKind kind, Operation op, int outcome) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripted[{kind, op}].push_back(outcome);
}

double Network::now() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->nowLocked();
}

// Moves a manual clock forward and returns when no event is due or running. With a real clock the
// seconds are ignored and only the wait remains. On the worker it must not wait, since the running
// event would be waiting for its own end.
void Network::advance(double seconds) {
    std::unique_lock lock(impl_->mutex);
    if (impl_->options.manualClock) {
        impl_->virtualNow += std::max(0.0, seconds);
    }
    if (impl_->onWorker()) {
        return;
    }
    impl_->wake.notify_all();
    impl_->idle.wait(lock, [this] {
        return !impl_->busy &&
               (impl_->queue.empty() || impl_->queue.begin()->first.first > impl_->nowLocked());
    });
}

// Runs until the queue is empty, including events that other events add. A manual clock jumps from
// one due time to the next: with events at 1.0 and 3.0 it stops at 1.0, lets the worker finish,
// then goes on to 3.0. A real clock is simply waited for in short naps.
void Network::drain() {
    if (impl_->onWorker()) {
        return;
    }
    std::unique_lock lock(impl_->mutex);
    for (;;) {
        if (impl_->queue.empty() && !impl_->busy) {
            return;
        }
        impl_->wake.notify_all();
        if (!impl_->options.manualClock) {
            impl_->idle.wait_for(lock, std::chrono::milliseconds(2));
            continue;
        }
        if (!impl_->queue.empty()) {
            impl_->virtualNow = std::max(impl_->virtualNow, impl_->queue.begin()->first.first);
        }
        impl_->wake.notify_all();
        impl_->idle.wait(lock, [this] {
            return !impl_->busy &&
                   (impl_->queue.empty() || impl_->queue.begin()->first.first > impl_->nowLocked());
        });
    }
}

std::vector<RecordedRequest> Network::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

void Network::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

// Replaces whatever is on screen; the caller holds the mutex. A negative autoCloseAfter leaves the
// ad up until it is closed by other means.
void Network::Impl::showFullScreen(internal::FullScreenEntry entry) {
    entry.shownAt = nowLocked();
    entry.showId = nextShowId++;
    // Read before the entry is moved away below.
    const internal::Owner owner = entry.owner;
    const std::uint64_t showId = entry.showId;
    fullScreen = std::move(entry);
    if (options.autoCloseAfter < 0.0) {
        return;
    }
    // Queued directly: `mutex` is held. Closes this showing only, not a later one.
    queue.emplace(
        std::make_pair(nowLocked() + options.autoCloseAfter, nextSeq++),
        Event{owner, [this, showId] {
                  {
                      std::lock_guard lock(mutex);
                      if (!fullScreen || fullScreen->showId != showId || fullScreen->closing) {
                          return;
                      }
                      fullScreen->closing = true;
                  }
                  closeFullScreenNow();
              }});
    wake.notify_all();
}

bool Network::closeFullScreen() {
    Owner owner = 0;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->fullScreen || impl_->fullScreen->closing) {
            return false;
        }
        // The flag lets only one close through for each showing, whether it comes from here or
        // from the automatic close. True means the close was queued, not that it has already
        // happened.
        impl_->fullScreen->closing = true;
        owner = impl_->fullScreen->owner;
    }
    impl_->schedule(owner, 0.0, [this] { impl_->closeFullScreenNow(); });
    return true;
}

ScreenState Network::screen() const {
    ScreenState s;
    screen(s);
    return s;
}

// Overwrites the caller's object in place, so a caller that passes the same one each frame reuses
// its storage. Only banners that are loaded, visible and not destroyed are listed.
void Network::screen(ScreenState& into) const {
    std::lock_guard lock(impl_->mutex);
    std::size_t n = 0;
    for (const auto& [owner, b] : impl_->banners) {
        if (!b->visible || !b->loaded || b->destroyed) {
            continue;
        }
        if (n == into.banners.size()) {
            into.banners.emplace_back();
        }
        ScreenState::Banner& out = into.banners[n++];
        const float d = impl_->options.density;
        out.id = owner;
        out.adUnitId = b->adUnitId;
        out.x = b->x;
        out.y = b->y;
        // Sizes are scaled by density and cut to whole pixels, so a height of 50 at density 2.625
        // becomes 131. The position is passed on unscaled.
        out.width = static_cast<int>(static_cast<float>(b->size.width) * d);
        out.height = static_cast<int>(static_cast<float>(b->size.height) * d);
    }
    into.banners.resize(n);
    if (impl_->fullScreen) {
        if (!into.fullScreen) {
            into.fullScreen.emplace();
        }
        ScreenState::FullScreen& f = *into.fullScreen;
        f.kind = impl_->fullScreen->kind;
        f.adUnitId = impl_->fullScreen->adUnitId;
        f.shownFor = impl_->nowLocked() - impl_->fullScreen->shownAt;
        f.videoDuration = impl_->options.videoDuration;
    } else {
        into.fullScreen.reset();
    }
}

// The first match wins when a key occurs twice. A missing key gives nullopt, which differs from a
// key recorded with an empty value.
std::optional<std::string> RecordedRequest::extra(const std::string& key) const {
    for (const auto& [k, v] : extras) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace adsdk

// ---- futures ---------------------------------------------------------------------------------

namespace firebase {

FutureStatus FutureBase::status() const {
    if (!state_) {
        return kFutureStatusInvalid;
    }
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

int FutureBase::error() const {
    if (!state_) {
        return -1;
    }
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

std::string FutureBase::error_message() const {
    if (!state_) {
        return "invalid future";
    }
    std::lock_guard lock(state_->mutex);
    return state_->message;
}

// Holds a single callback, so a second one set while the future is pending replaces the first.
// Without state or callback nothing happens.
void FutureBase::OnCompletion(CompletionCallback callback) const {
    if (!state_ || !callback) {
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        if (state_->status == kFutureStatusPending) {
            state_->callback = std::move(callback);
            return;
        }
    }
    auto state = state_;
    // Already complete: the callback goes through the queue rather than being called here, so it
    // runs on the worker as an event of the same owner and is dropped if that owner is forgotten.
    // The copied state keeps the result alive until then.
    adsdk::net().schedule(state->owner, 0.0,
                          [state, cb = std::move(callback)] { cb(FutureBase(state)); });
}

}  // namespace firebase
