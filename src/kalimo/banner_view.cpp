/*
 * Runs one SDK banner through a state machine, one step per frame: create, wait for set-up, load,
 * wait for the ad, then rest. Failed set-up starts over with a new SDK object, a failed load
 * retries on the same one, and both lengthen the shared wait. show() and hide() may come at any
 * time: they record the wish in an atomic flag, which is applied once an ad is loaded and checked
 * again whenever an SDK show or hide completes.
 */
#include "kalimo/banner_view.h"

namespace kalimo {

BannerView::BannerView(const std::string& unit, firebase::admob::AdParent parent,
                       AdRequest* request)
    : AdView(unit, parent, request) {
    stateHandlers = {
        {Init, [this](float dt) { updateInit(dt); }},
        {EnsureInit, [this](float dt) { updateEnsureInit(dt); }},
        {Load, [this](float dt) { updateLoad(dt); }},
        {EnsureLoad, [this](float dt) { updateEnsureLoad(dt); }},
        {Pending, [this](float dt) { updatePending(dt); }},
        {Cleanup, [this](float dt) { updateCleanup(dt); }},
    };
    resetLoadTime();
}

BannerView::~BannerView() {
    // Done while the members still exist, because completions and the listener use this view.
    destroyInternal();
}

void BannerView::update(float dt) {
    // No state runs while waiting, nor in the frame that ends the wait: 0.25 seconds at 0.1 per
    // frame takes three frames, and the fourth runs the handler.
    if (loadWait > 0.0f) {
        loadWait -= dt;
        return;
    }
    runStateHandler(stateHandlers, state, dt);
}

void BannerView::pause() {
    if (sdkBanner) {
        sdkBanner->Pause();
    }
}

void BannerView::resume() {
    if (sdkBanner) {
        sdkBanner->Resume();
    }
}

void BannerView::show() {
    // exchange() returns the previous wish, so a repeated call does nothing. Before loading, only
    // the wish is kept, and updateEnsureLoad() acts on it.
    if (showing.exchange(true)) {
        return;
    }
    if (sdkBanner && loaded) {
        doShow(sdkBanner.get());
    }
}

void BannerView::hide() {
    if (!showing.exchange(false)) {
        return;
    }
    if (sdkBanner && loaded) {
        doHide(sdkBanner.get());
    }
}

void BannerView::setPositionTop(int x, int y) {
    topX = x;
    topY = y;
}

void BannerView::setPositionBottom(int x, int y) {
    bottomX = x;
    bottomY = y;
}

void BannerView::setBannerPosition(int p) {
    if (p == position) {
        return;
    }
    position = p;
    if (initialized && sdkBanner) {
        moveToAnchor();
    }
}

std::pair<int, int> BannerView::getPositionDP() const {
    // Position 1 is the bottom anchor; any other value means the top.
    if (position == 1) {
        return {bottomX, bottomY};
    }
    return {topX, topY};
}

firebase::admob::BoundingBox BannerView::getBoundingBox() const {
    std::lock_guard lock(boxMutex);
    return boundingBox;
}

void BannerView::OnPresentationStateChanged(firebase::admob::BannerView* /*banner*/,
                                            firebase::admob::BannerView::PresentationState) {}

void BannerView::OnBoundingBoxChanged(firebase::admob::BannerView* banner,
                                      firebase::admob::BoundingBox box) {
    // Only the current SDK banner can report: an old one loses this listener before it goes.
    if (banner == nullptr || box.width == 0 || box.height == 0) {
        return;
    }
    std::lock_guard lock(boxMutex);
    boundingBox = box;
}

void BannerView::updateInit(float /*dt*/) {
    // Without a unit identifier the view stays in this state and creates nothing.
    if (unitId.empty()) {
        return;
    }
    destroyInternal();
    sdkBanner = std::make_unique<firebase::admob::BannerView>();
    firebase::admob::AdSize size;
    size.adSizeType = firebase::admob::kAdSizeStandard;
    size.width = BANNER_WIDTH;
    size.height = BANNER_HEIGHT;
    sdkBanner->Initialize(parentView, unitId.c_str(), size);
    state = EnsureInit;
}

void BannerView::updateEnsureInit(float /*dt*/) {
    // Without an SDK banner the default future is neither pending nor successful, so it takes the
    // failure path below.
    firebase::FutureBase result =
        sdkBanner ? sdkBanner->InitializeLastResult() : firebase::FutureBase();
    if (pending(result)) {
        return;
    }
    if (succeeded(result)) {
        initialized = true;
        state = Load;
        return;
    }
    destroyInternal();
    increaseLoadTime(TIME_TO_LOAD_BANNER_DEFAULT);
    state = Init;
}

void BannerView::updateLoad(float /*dt*/) {
    if (!sdkBanner) {
        state = Init;
        return;
    }
    sdkBanner->SetListener(this);
    moveToAnchor();
    // The record's lists point into the shared builder, so it is built right at the call and not
    // kept.
    sdkBanner->LoadAd(adRequest->build());
    state = EnsureLoad;
}

void BannerView::updateEnsureLoad(float /*dt*/) {
    firebase::FutureBase result =
        sdkBanner ? sdkBanner->LoadAdLastResult() : firebase::FutureBase();
    if (pending(result)) {
        return;
    }
    if (succeeded(result)) {
        loaded = true;
        moveToAnchor();
        // Through the reconciling calls, so a hide or show that races this one still wins.
        if (showing.load()) {
            doShow(sdkBanner.get());
        } else {
            doHide(sdkBanner.get());
        }
        state = Pending;
        return;
    }
    increaseLoadTime(TIME_TO_LOAD_BANNER_DEFAULT);
    state = Load;
}

void BannerView::updatePending(float /*dt*/) {}

void BannerView::updateCleanup(float /*dt*/) {
    destroyInternal();
    state = Init;
    // Cleared after the SDK object is gone, so no completion can answer the change with a hide.
    showing = false;
}

// Show and hide finish later, and the wish may have changed meanwhile. Each completion compares it
// with what was just done and issues the opposite call if they differ: a hide() during a pending
// show ends hidden. The chain stops once both agree.
void BannerView::doShow(firebase::admob::BannerView* sdk) {
    sdk->Show().OnCompletion([this, sdk](const firebase::FutureBase&) {
        if (!showing.load()) {
            doHide(sdk);
        }
    });
}

void BannerView::doHide(firebase::admob::BannerView* sdk) {
    sdk->Hide().OnCompletion([this, sdk](const firebase::FutureBase&) {
        if (showing.load()) {
            doShow(sdk);
        }
    });
}

void BannerView::destroyInternal() {
    if (!sdkBanner) {
        return;
    }
    // The listener is detached first, so the SDK cannot report to this view during teardown.
    sdkBanner->SetListener(nullptr);
    sdkBanner->Destroy();
    // The SDK object's destructor drops its pending completions and waits for a running one,
    // so none of them outlives it (or this view).
    std::unique_ptr<firebase::admob::BannerView> doomed = std::move(sdkBanner);
    doomed.reset();
}

// Needs an existing SDK banner; callers check that first.
void BannerView::moveToAnchor() {
    auto [x, y] = getPositionDP();
    sdkBanner->MoveTo(x, y);
}

}  // namespace kalimo
