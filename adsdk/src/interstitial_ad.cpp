/*
 * Runs one interstitial ad on top of the simulated network, keeping its data in a shared state
 * block that queued events can hold on to. Initialize and LoadAd hand their work to shared
 * helpers, while Show decides under the network mutex whether the ad may appear and lets startCall
 * deliver the result later on the worker. The futures kept along the way answer the LastResult
 * getters.
 */
#include "firebase/admob/interstitial_ad.h"

#include "internal.h"

namespace firebase::admob {

using adsdk::AdKind;
using adsdk::net;
using adsdk::Operation;
using adsdk::internal::InterstitialState;

InterstitialAd::InterstitialAd() : state_(std::make_shared<InterstitialState>()) {
    state_->owner = net().newOwner();
    state_->self = this;
}

InterstitialAd::~InterstitialAd() {
    // Once forget() returns, no queued event of this owner is left to reach the raw self pointer.
    net().forget(state_->owner);
}

Future<void> InterstitialAd::Initialize(AdParent /*parent*/, const char* adUnitId) {
    return adsdk::internal::initializeAd(state_, AdKind::Interstitial, adUnitId);
}

Future<void> InterstitialAd::InitializeLastResult() const {
    return adsdk::internal::lastResult(state_->lastInitialize);
}

Future<void> InterstitialAd::LoadAd(const AdRequest& request) {
    auto s = state_;
    // A load that finishes after the ad was shown must not make it ready again.
    return adsdk::internal::loadAd(s, AdKind::Interstitial, request,
                                   [s] { s->loaded = !s->shown; });
}

Future<void> InterstitialAd::LoadAdLastResult() const {
    return adsdk::internal::lastResult(state_->lastLoad);
}

Future<void> InterstitialAd::Show() {
    auto s = state_;
    int outcome;
    {
        std::lock_guard lock(net().mutex);
        if (!s->initialized || !net().admobUp) {
            outcome = kAdMobErrorUninitialized;
        } else if (!s->loaded || s->shown) {
            outcome = kAdMobErrorLoadInProgress;
        } else {
            outcome = 0;
        }
        // An interstitial object shows once, whatever comes of it.
        s->shown = s->shown || outcome == 0;
        s->loaded = false;
    }
    if (outcome == 0) {
        // Drawn after the block because drawOutcome() locks the same mutex. A failure drawn here
        // still uses up the ad: shown is already set, so the next Show ends in
        // kAdMobErrorLoadInProgress.
        outcome = net().drawOutcome(AdKind::Interstitial, Operation::Show);
    }
    FutureBase f = net().startCall(
        s->owner, outcome,
        [s] {
            // startCall() holds the mutex around this step, which showFullScreen() relies on.
            s->presentation = kPresentationStateCoveringUI;
            adsdk::internal::FullScreenEntry entry;
            entry.kind = AdKind::Interstitial;
            entry.owner = s->owner;
            entry.adUnitId = s->adUnitId;
            entry.interstitial = s;
            net().showFullScreen(std::move(entry));
        },
        [s](int error) {
            if (error != 0) {
                return;
            }
            Listener* listener = nullptr;
            {
                std::lock_guard lock(net().mutex);
                listener = s->listener;
            }
            if (listener != nullptr) {
                // Called without the mutex, so the listener may call back into the ad.
                listener->OnPresentationStateChanged(s->self, kPresentationStateCoveringUI);
            }
        });
    return adsdk::internal::keepResult(s->lastShow, f);
}

Future<void> InterstitialAd::ShowLastResult() const {
    return adsdk::internal::lastResult(state_->lastShow);
}

InterstitialAd::PresentationState InterstitialAd::presentation_state() const {
    std::lock_guard lock(net().mutex);
    return state_->presentation;
}

void InterstitialAd::SetListener(Listener* listener) {
    // Waits for a running event to end, so the old listener is no longer in use on return.
    std::lock_guard running(net().dispatch);
    std::lock_guard lock(net().mutex);
    state_->listener = listener;
}

}  // namespace firebase::admob
