/*
 * Runs a banner's calls against state shared between the BannerView and the calls it has queued. A
 * call checks or changes that state under the network's mutex and starts a future; on the worker,
 * the success step updates the state with the mutex held, and the listener is told afterwards
 * without it. Initialize has to complete before LoadAd, Show or Hide is called, while MoveTo and
 * Destroy change the state at once. The queued steps hold the state by shared pointer, so it
 * outlives the view if need be.
 */
#include "firebase/admob/banner_view.h"

#include "internal.h"

namespace firebase::admob {

using adsdk::AdKind;
using adsdk::net;
using adsdk::Operation;
using adsdk::internal::BannerState;

namespace {

// Tells the listener (on the worker) that the banner's presentation changed.
void notifyPresentation(const std::shared_ptr<BannerState>& s) {
    // Listener and state are read when the call is made, not when it was queued, so a listener
    // replaced in between is not called.
    BannerView::Listener* listener = nullptr;
    BannerView::PresentationState state;
    {
        std::lock_guard lock(net().mutex);
        listener = s->listener;
        state = s->presentation;
    }
    if (listener != nullptr) {
        listener->OnPresentationStateChanged(s->self, state);
    }
}

void notifyBox(const std::shared_ptr<BannerState>& s) {
    BannerView::Listener* listener = nullptr;
    BoundingBox box;
    {
        std::lock_guard lock(net().mutex);
        listener = s->listener;
        box = {s->size.width, s->size.height, s->x, s->y};
    }
    if (listener != nullptr) {
        listener->OnBoundingBoxChanged(s->self, box);
    }
}

// Needs the mutex held by the caller. A loaded banner that is not visible still counts as hidden.
BannerView::PresentationState shownState(const BannerState& s) {
    if (!s.visible) {
        return BannerView::kPresentationStateHidden;
    }
    return s.loaded ? BannerView::kPresentationStateVisibleWithAd
                    : BannerView::kPresentationStateVisibleWithoutAd;
}

}  // namespace

BannerView::BannerView() : state_(std::make_shared<BannerState>()) {
    // newOwner() must be called without the mutex, so the lock is taken only after it.
    state_->owner = net().newOwner();
    state_->self = this;
    std::lock_guard lock(net().mutex);
    net().banners[state_->owner] = state_;
}

BannerView::~BannerView() {
    // forget() waits for a running event, which may itself need the mutex, so calling it under the
    // lock could deadlock.
    net().forget(state_->owner);
    std::lock_guard lock(net().mutex);
    net().banners.erase(state_->owner);
}

Future<void> BannerView::Initialize(AdParent /*parent*/, const char* adUnitId, AdSize size) {
    {
        std::lock_guard lock(net().mutex);
        state_->size = size;
        // Initialising again discards the loaded ad; both flags stay false until the new calls
        // succeed, but visibility is kept.
        state_->initialized = false;
        state_->loaded = false;
    }
    return adsdk::internal::initializeAd(state_, AdKind::Banner, adUnitId);
}

Future<void> BannerView::InitializeLastResult() const {
    return adsdk::internal::lastResult(state_->lastInitialize);
}

Future<void> BannerView::LoadAd(const AdRequest& request) {
    auto s = state_;
    return adsdk::internal::loadAd(
        s, AdKind::Banner, request,
        [s] {
            s->loaded = true;
            s->presentation = shownState(*s);
        },
        [s](int error) {
            // The box is reported before the presentation; a failed load reports neither.
            if (error == 0) {
                notifyBox(s);
                notifyPresentation(s);
            }
        });
}

Future<void> BannerView::LoadAdLastResult() const {
    return adsdk::internal::lastResult(state_->lastLoad);
}

namespace {

Future<void> setVisible(const std::shared_ptr<BannerState>& s, bool visible) {
    bool ready;
    {
        std::lock_guard lock(net().mutex);
        // Readiness is judged at the call, so a Show made while Initialize is pending fails even
        // if Initialize completes first. A missing ad is no obstacle: the banner becomes visible
        // without one.
        ready = s->initialized && !s->destroyed;
    }
    int outcome = ready ? 0 : kAdMobErrorUninitialized;
    return Future<void>(net().startCall(
        s->owner, outcome,
        [s, visible] {
            s->visible = visible;
            s->presentation = shownState(*s);
        },
        [s](int error) {
            if (error == 0) {
                notifyPresentation(s);
            }
        }));
}

}  // namespace

Future<void> BannerView::Show() {
    return setVisible(state_, true);
}

Future<void> BannerView::Hide() {
    return setVisible(state_, false);
}

Future<void> BannerView::Pause() {
    return Future<void>(net().startCall(state_->owner, 0));
}

Future<void> BannerView::Resume() {
    return Future<void>(net().startCall(state_->owner, 0));
}

Future<void> BannerView::Destroy() {
    auto s = state_;
    {
        std::lock_guard lock(net().mutex);
        // Takes effect before the future completes, and makes later Show and Hide calls fail as
        // uninitialised.
        s->destroyed = true;
        s->visible = false;
        s->presentation = kPresentationStateHidden;
    }
    return Future<void>(net().startCall(s->owner, 0));
}

Future<void> BannerView::MoveTo(int x, int y) {
    auto s = state_;
    {
        // Moves are immediate, as a layout change is; the future only confirms it.
        std::lock_guard lock(net().mutex);
        s->x = x;
        s->y = y;
    }
    // The box is read at completion: after moves to (0, 0) and (10, 20) that are both still
    // queued, each reports (10, 20).
    return Future<void>(net().startCall(s->owner, 0, {}, [s](int) { notifyBox(s); }));
}

BannerView::PresentationState BannerView::presentation_state() const {
    std::lock_guard lock(net().mutex);
    return state_->presentation;
}

BoundingBox BannerView::bounding_box() const {
    std::lock_guard lock(net().mutex);
    return {state_->size.width, state_->size.height, state_->x, state_->y};
}

void BannerView::SetListener(Listener* listener) {
    // Holding dispatch waits out a running call-back; it is recursive, so a listener can replace
    // itself from inside its own call. It must be locked before the mutex.
    std::lock_guard running(net().dispatch);
    std::lock_guard lock(net().mutex);
    state_->listener = listener;
}

}  // namespace firebase::admob
