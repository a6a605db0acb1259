/*
 * Runs the single rewarded video slot kept in net(). Initialize, LoadAd, Show, Pause and Resume
 * each settle an outcome code, pass it to net().startCall under the slot's owner number and store
 * the future, which the matching LastResult function hands back. The callbacks given to startCall
 * set the initialised, loaded and presentation fields that later calls test, so Initialize comes
 * before LoadAd and LoadAd before Show. Rewards given to the polling listener wait in its own
 * queue under its own mutex.
 */
#include "firebase/admob/rewarded_video.h"

#include "internal.h"

namespace firebase::admob::rewarded_video {

using adsdk::AdKind;
using adsdk::net;
using adsdk::Operation;
using adsdk::internal::keepResult;
using adsdk::internal::lastResult;

void PollableRewardListener::OnRewarded(RewardItem reward) {
    std::lock_guard lock(mutex_);
    rewards_.push_back(std::move(reward));
}

void PollableRewardListener::OnPresentationStateChanged(PresentationState /*state*/) {}

// Hands out one reward per call, oldest first. A null pointer returns false before the queue is
// touched, so the waiting reward is kept for the next call.
bool PollableRewardListener::PollReward(RewardItem* reward) {
    std::lock_guard lock(mutex_);
    if (rewards_.empty() || reward == nullptr) {
        return false;
    }
    *reward = std::move(rewards_.front());
    rewards_.pop_front();
    return true;
}

namespace {

// Takes net().mutex itself, so the functions here call it before taking that lock or after
// releasing it.
adsdk::internal::Owner videoOwner() {
    std::lock_guard lock(net().mutex);
    return net().video.owner;
}

}  // namespace

Future<void> Initialize() {
    bool up;
    {
        std::lock_guard lock(net().mutex);
        up = net().admobUp;
    }
    int outcome = up ? net().drawOutcome(AdKind::RewardedVideo, Operation::Initialize)
                     : kAdMobErrorUninitialized;
    // The owner is read separately, after the block above has released the mutex.
    return keepResult(net().video.lastInitialize, net().startCall(videoOwner(), outcome, [] {
        net().video.initialized = true;
    }));
}

Future<void> InitializeLastResult() {
    return lastResult(net().video.lastInitialize);
}

Future<void> LoadAd(const char* adUnitId, const AdRequest& request) {
    // The id is copied because the callback below keeps it by value; a null pointer becomes an
    // empty string.
    std::string unit = adUnitId ? adUnitId : "";
    bool ready;
    {
        std::lock_guard lock(net().mutex);
        ready = net().video.initialized && net().admobUp;
    }
    net().record(AdKind::RewardedVideo, unit, request);
    // Readiness is tested before the id, so an empty id reports kAdMobErrorUninitialized until the
    // slot is ready and kAdMobErrorInvalidRequest afterwards. The request has been recorded by
    // then in either case.
    int outcome = !ready         ? kAdMobErrorUninitialized
                  : unit.empty() ? kAdMobErrorInvalidRequest
                                 : net().drawOutcome(AdKind::RewardedVideo, Operation::LoadAd);
    FutureBase f = net().startCall(videoOwner(), outcome, [unit] {
        net().video.loaded = true;
        net().video.adUnitId = unit;
    });
    return keepResult(net().video.lastLoad, f);
}

Future<void> LoadAdLastResult() {
    return lastResult(net().video.lastLoad);
}

Future<void> Show(AdParent /*parent*/) {
    int outcome;
    adsdk::internal::Owner owner;
    {
        std::lock_guard lock(net().mutex);
        auto& v = net().video;
        // Copied under the same lock as the checks, so the call and the full-screen entry both
        // carry this owner even if Destroy() gives the slot a new one.
        owner = v.owner;
        if (!v.initialized || !net().admobUp) {
            outcome = kAdMobErrorUninitialized;
        } else if (!v.loaded || net().fullScreen) {
            outcome = kAdMobErrorLoadInProgress;
        } else {
            outcome = 0;
        }
        // Cleared in all three branches: one load serves one Show, and a second Show without a new
        // LoadAd ends in kAdMobErrorLoadInProgress.
        v.loaded = false;
    }
    if (outcome == 0) {
        outcome = net().drawOutcome(AdKind::RewardedVideo, Operation::Show);
    }
    FutureBase f = net().startCall(
        owner, outcome,
        [owner] {
            auto& v = net().video;
            v.presentation = kPresentationStateCoveringUI;
            adsdk::internal::FullScreenEntry entry;
            entry.kind = AdKind::RewardedVideo;
            entry.owner = owner;
            entry.adUnitId = v.adUnitId;
            net().showFullScreen(std::move(entry));
        },
        [](int error) {
            if (error != 0) {
                return;
            }
            // The pointer is copied under the mutex and the listener is called after its release,
            // so the listener may itself call functions that lock it, such as
            // presentation_state().
            Listener* listener = nullptr;
            {
                std::lock_guard lock(net().mutex);
                listener = net().video.listener;
            }
            if (listener != nullptr) {
                listener->OnPresentationStateChanged(kPresentationStateCoveringUI);
            }
        });
    return keepResult(net().video.lastShow, f);
}

Future<void> ShowLastResult() {
    return lastResult(net().video.lastShow);
}

namespace {

// Pause and Resume: done at once once the slot is initialised, kept in `kept`.
Future<void> simpleCall(FutureBase& kept) {
    bool ready;
    {
        std::lock_guard lock(net().mutex);
        ready = net().video.initialized;
    }
    return keepResult(kept, net().startCall(videoOwner(), ready ? 0 : kAdMobErrorUninitialized));
}

}  // namespace

Future<void> Pause() {
    return simpleCall(net().video.lastPause);
}

Future<void> PauseLastResult() {
    return lastResult(net().video.lastPause);
}

Future<void> Resume() {
    return simpleCall(net().video.lastResume);
}

Future<void> ResumeLastResult() {
    return lastResult(net().video.lastResume);
}

void Destroy() {
    // Uses the old owner number, so it must come before the reset below replaces it.
    net().forget(videoOwner());
    std::lock_guard lock(net().mutex);
    net().video = adsdk::internal::VideoSlot{};
    net().video.owner = net().nextOwner++;
}

PresentationState presentation_state() {
    std::lock_guard lock(net().mutex);
    return net().video.presentation;
}

void SetListener(Listener* listener) {
    // Takes dispatch before mutex. Code that needs both must keep this order, or two threads could
    // each wait for the other.
    std::lock_guard running(net().dispatch);
    std::lock_guard lock(net().mutex);
    net().video.listener = listener;
}

}  // namespace firebase::admob::rewarded_video
