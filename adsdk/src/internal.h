// Inside the ad SDK stand-in: the network's worker thread and event queue, the shared state
// of futures and ad objects, and the helpers the SDK calls are built from.
// Lock order: `dispatch` (held while a call-back runs on the worker) before `mutex`.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adsdk/network.h"
#include "firebase/admob/banner_view.h"
#include "firebase/admob/interstitial_ad.h"
#include "firebase/admob/rewarded_video.h"
#include "firebase/future.h"

namespace adsdk::internal {

using Owner = std::uint64_t;

struct FutureState {
    std::mutex mutex;
    firebase::FutureStatus status = firebase::kFutureStatusPending;
    int error = 0;
    std::string message;
    firebase::FutureBase::CompletionCallback callback;
    Owner owner = 0;
};

struct BannerState {
    Owner owner = 0;
    firebase::admob::BannerView* self = nullptr;
    // Guarded by Network::Impl::mutex.
    std::string adUnitId;
    firebase::admob::AdSize size;
    bool initialized = false;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
    int x = 0;
    int y = 0;
    firebase::admob::BannerView::PresentationState presentation =
        firebase::admob::BannerView::kPresentationStateHidden;
    firebase::admob::BannerView::Listener* listener = nullptr;
    firebase::FutureBase lastInitialize;
    firebase::FutureBase lastLoad;
};

struct InterstitialState {
    Owner owner = 0;
    firebase::admob::InterstitialAd* self = nullptr;
    // Guarded by Network::Impl::mutex.
    std::string adUnitId;
    bool initialized = false;
    bool loaded = false;
    bool shown = false;
    firebase::admob::InterstitialAd::PresentationState presentation =
        firebase::admob::InterstitialAd::kPresentationStateHidden;
    firebase::admob::InterstitialAd::Listener* listener = nullptr;
    firebase::FutureBase lastInitialize;
    firebase::FutureBase lastLoad;
    firebase::FutureBase lastShow;
};

// The process-wide rewarded-video slot.
struct VideoSlot {
    Owner owner = 0;
    std::string adUnitId;
    bool initialized = false;
    bool loaded = false;
    firebase::admob::rewarded_video::PresentationState presentation =
        firebase::admob::rewarded_video::kPresentationStateHidden;
    firebase::admob::rewarded_video::Listener* listener = nullptr;
    firebase::FutureBase lastInitialize;
    firebase::FutureBase lastLoad;
    firebase::FutureBase lastShow;
    firebase::FutureBase lastPause;
    firebase::FutureBase lastResume;
};

// The full-screen ad on screen.
struct FullScreenEntry {
    AdKind kind = AdKind::Interstitial;
    Owner owner = 0;
    std::string adUnitId;
    double shownAt = 0.0;
    std::uint64_t showId = 0;
    bool closing = false;
    std::shared_ptr<InterstitialState> interstitial;  // for interstitials
};

}  // namespace adsdk::internal

namespace adsdk {

struct Network::Impl {
    using Clock = std::chrono::steady_clock;
    struct Event {
        internal::Owner owner;
        std::function<void()> fn;
    };

    Impl();
    ~Impl();

    // --- used by the SDK calls (none of them with `mutex` held) ---------------------------
    internal::Owner newOwner();
    // Runs fn on the worker thread `delay` seconds from now, unless the owner is forgotten.
    void schedule(internal::Owner owner, double delay, std::function<void()> fn);
    // Drops the owner's pending events; waits for one of them that is running.
    void forget(internal::Owner owner);
    // The scripted outcome of the next call, or what the settings make of it.
    int drawOutcome(AdKind kind, Operation op);
    // Seconds from a call to its completion.
    double drawLatency();
    void record(AdKind kind, const std::string& adUnitId, const firebase::admob::AdRequest& r);

    // A future for a call whose outcome is `outcome`; `onSuccess` runs (with `mutex` held)
    // on the worker just before a successful completion, `after` (without it) just after
    // any completion. Invalid and never-completing outcomes give what they say.
    firebase::FutureBase startCall(internal::Owner owner, int outcome,
                                   std::function<void()> onSuccess = {},
                                   std::function<void(int error)> after = {});
    // Completes a future now (on the worker).
    static void complete(const std::shared_ptr<internal::FutureState>& state, int error);

    // Closing of the full-screen ad on screen, on the worker.
    void closeFullScreenNow();
    // Puts a full-screen ad on screen (with `mutex` held); closes itself after
    // options.autoCloseAfter seconds when that is 0 or more.
    void showFullScreen(internal::FullScreenEntry entry);

    double nowLocked() const;
    bool onWorker() const { return std::this_thread::get_id() == workerId; }
    void run();

    mutable std::mutex mutex;
    std::recursive_mutex dispatch;
    std::condition_variable wake;
    std::condition_variable idle;

    NetworkOptions options;
    std::mt19937 rng;
    Clock::time_point epoch = Clock::now();
    double virtualNow = 0.0;

    std::multimap<std::pair<double, std::uint64_t>, Event> queue;
    std::uint64_t nextSeq = 0;
    internal::Owner nextOwner = 1;
    internal::Owner firstLiveOwner = 1;
    std::unordered_set<internal::Owner> forgotten;
    std::uint64_t nextShowId = 1;
    bool busy = false;
    bool stop = false;

    std::map<std::pair<AdKind, Operation>, std::deque<int>> scripted;
    std::vector<RecordedRequest> requests;
    bool admobUp = false;
    std::map<internal::Owner, std::shared_ptr<internal::BannerState>> banners;
    std::optional<internal::FullScreenEntry> fullScreen;
    internal::VideoSlot video;

    std::thread worker;
    std::thread::id workerId;
};

// The one network.
inline Network::Impl& net() {
    return Network::instance().impl();
}

namespace internal {

// An ad object's last result of a call: stored and read back under the network's mutex.
inline firebase::Future<void> keepResult(firebase::FutureBase& kept,
                                         const firebase::FutureBase& result) {
    std::lock_guard lock(net().mutex);
    kept = result;
    return firebase::Future<void>(result);
}

inline firebase::Future<void> lastResult(const firebase::FutureBase& kept) {
    std::lock_guard lock(net().mutex);
    return firebase::Future<void>(kept);
}

// Initialize of a banner or an interstitial: uninitialised without the AdMob layer, an invalid
// request without a unit, else the outcome drawn for `kind`.
template <class AdState>
firebase::Future<void> initializeAd(const std::shared_ptr<AdState>& s, AdKind kind,
                                    const char* adUnitId) {
    bool up;
    {
        std::lock_guard lock(net().mutex);
        s->adUnitId = adUnitId ? adUnitId : "";
        up = net().admobUp;
    }
    int outcome = up ? net().drawOutcome(kind, Operation::Initialize)
                     : firebase::admob::kAdMobErrorUninitialized;
    if (outcome == 0 && (adUnitId == nullptr || *adUnitId == '\0')) {
        outcome = firebase::admob::kAdMobErrorInvalidRequest;
    }
    return keepResult(s->lastInitialize,
                      net().startCall(s->owner, outcome, [s] { s->initialized = true; }));
}

// LoadAd of a banner or an interstitial: the request is recorded whatever comes of it; the
// load is uninitialised until the object and the AdMob layer are up, else drawn for `kind`.
template <class AdState>
firebase::Future<void> loadAd(const std::shared_ptr<AdState>& s, AdKind kind,
                              const firebase::admob::AdRequest& request,
                              std::function<void()> onSuccess,
                              std::function<void(int error)> after = {}) {
    std::string unit;
    bool ready;
    {
        std::lock_guard lock(net().mutex);
        unit = s->adUnitId;
        ready = s->initialized && net().admobUp;
    }
    net().record(kind, unit, request);
    int outcome = ready ? net().drawOutcome(kind, Operation::LoadAd)
                        : firebase::admob::kAdMobErrorUninitialized;
    return keepResult(s->lastLoad,
                      net().startCall(s->owner, outcome, std::move(onSuccess), std::move(after)));
}

}  // namespace internal

}  // namespace adsdk
