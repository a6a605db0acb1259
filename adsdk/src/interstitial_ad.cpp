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
    net().forget(state_->owner);
}

Future<void> InterstitialAd::Initialize(AdParent /*parent*/, const char* adUnitId) {
    auto s = state_;
    bool up;
    {
        std::lock_guard lock(net().mutex);
        s->adUnitId = adUnitId ? adUnitId : "";
        up = net().admobUp;
    }
    int outcome = up ? net().drawOutcome(AdKind::Interstitial, Operation::Initialize)
                     : kAdMobErrorUninitialized;
    if (outcome == 0 && (adUnitId == nullptr || *adUnitId == '\0')) {
        outcome = kAdMobErrorInvalidRequest;
    }
    FutureBase f = net().startCall(s->owner, outcome, [s] { s->initialized = true; });
    std::lock_guard lock(net().mutex);
    s->lastInitialize = f;
    return Future<void>(f);
}

Future<void> InterstitialAd::InitializeLastResult() const {
    std::lock_guard lock(net().mutex);
    return Future<void>(state_->lastInitialize);
}

Future<void> InterstitialAd::LoadAd(const AdRequest& request) {
    auto s = state_;
    std::string unit;
    bool ready;
    {
        std::lock_guard lock(net().mutex);
        unit = s->adUnitId;
        ready = s->initialized && net().admobUp;
    }
    net().record(AdKind::Interstitial, unit, request);
    int outcome = ready ? net().drawOutcome(AdKind::Interstitial, Operation::LoadAd)
                        : kAdMobErrorUninitialized;
    FutureBase f = net().startCall(s->owner, outcome, [s] { s->loaded = !s->shown; });
    std::lock_guard lock(net().mutex);
    s->lastLoad = f;
    return Future<void>(f);
}

Future<void> InterstitialAd::LoadAdLastResult() const {
    std::lock_guard lock(net().mutex);
    return Future<void>(state_->lastLoad);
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
        outcome = net().drawOutcome(AdKind::Interstitial, Operation::Show);
    }
    FutureBase f = net().startCall(
        s->owner, outcome,
        [s] {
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
                listener->OnPresentationStateChanged(s->self, kPresentationStateCoveringUI);
            }
        });
    std::lock_guard lock(net().mutex);
    s->lastShow = f;
    return Future<void>(f);
}

Future<void> InterstitialAd::ShowLastResult() const {
    std::lock_guard lock(net().mutex);
    return Future<void>(state_->lastShow);
}

InterstitialAd::PresentationState InterstitialAd::presentation_state() const {
    std::lock_guard lock(net().mutex);
    return state_->presentation;
}

void InterstitialAd::SetListener(Listener* listener) {
    std::lock_guard running(net().dispatch);
    std::lock_guard lock(net().mutex);
    state_->listener = listener;
}

}  // namespace firebase::admob
