/*
 * Drives one full-screen ad through a state machine that update() advances. Init creates the SDK
 * ad, Load waits for its initialisation and requests an ad, Loading waits for that result, Pending
 * holds until show(), and Show waits for the close. finishShowing() then runs the callback and
 * returns to Init, as does a failed initialisation or load after a back-off. The SDK's listener
 * only raises the closed flag, and update() does the rest.
 */
#include "kalimo/interstitial_view.h"

namespace kalimo {

InterstitialView::Listener::Listener(InterstitialView* owner) : view(owner) {
    handlers[firebase::admob::InterstitialAd::kPresentationStateHidden] =
        [this](firebase::admob::InterstitialAd* ad) { onHide(ad); };
}

void InterstitialView::Listener::OnPresentationStateChanged(
    firebase::admob::InterstitialAd* ad, firebase::admob::InterstitialAd::PresentationState state) {
    // States without an entry are ignored; only the hidden state is registered.
    auto it = handlers.find(state);
    if (it != handlers.end() && it->second) {
        it->second(ad);
    }
}

void InterstitialView::Listener::onHide(firebase::admob::InterstitialAd* /*ad*/) {
    // Runs on the SDK's thread, so it only sets the atomic flag. updateShow() sees it on a later
    // frame and destroys the ad there, outside the ad's own callback.
    view->closed = true;
}

InterstitialView::InterstitialView(const std::string& unit, firebase::admob::AdParent parent,
                                   AdRequest* request)
    : AdView(unit, parent, request) {
    stateHandlers = {
        {Init, [this](float dt) { updateInit(dt); }},
        {Load, [this](float dt) { updateLoad(dt); }},
        {Loading, [this](float dt) { updateLoading(dt); }},
        {Pending, [this](float dt) { updatePending(dt); }},
        {Show, [this](float dt) { updateShow(dt); }},
    };
}

InterstitialView::~InterstitialView() {
    discardSdkObjects();
}

void InterstitialView::update(float dt) {
    if (unitId.empty()) {
        return;
    }
    if (loadWait > 0.0f) {
        // The frame that uses up the wait still returns: with 0.01 left and a dt of 0.016 the
        // handler first runs on the next update.
        loadWait -= dt;
        return;
    }
    runStateHandler(stateHandlers, state, dt);
}

void InterstitialView::show() {
    if (!loaded || !sdkInterstitial) {
        return;
    }
    // Cleared first, so a second show() before a fresh ad has loaded does nothing.
    loaded = false;
    state = Show;
    showTime = 0.0f;
    sdkInterstitial->Show();
}

void InterstitialView::setCloseCallback(const std::function<void()>& callback) {
    closeCallback = callback;
}

void InterstitialView::discardSdkObjects() {
    if (sdkInterstitial) {
        sdkInterstitial->SetListener(nullptr);
    }
    // The SDK ad goes first: its destructor waits out a listener call that is running.
    sdkInterstitial.reset();
    listener.reset();
}

void InterstitialView::updateInit(float /*dt*/) {
    initialized = false;
    loaded = false;
    discardSdkObjects();
    sdkInterstitial = std::make_unique<firebase::admob::InterstitialAd>();
    sdkInterstitial->Initialize(parentView, unitId.c_str());
    state = Load;
}

void InterstitialView::updateLoad(float /*dt*/) {
    firebase::FutureBase result =
        sdkInterstitial ? sdkInterstitial->InitializeLastResult() : firebase::FutureBase();
    if (pending(result)) {
        return;
    }
    if (!succeeded(result)) {
        discardSdkObjects();
        increaseLoadTime(TIME_TO_LOAD_DEFAULT);
        state = Init;
        return;
    }
    initialized = true;
    if (!listener) {
        listener = std::make_unique<Listener>(this);
        sdkInterstitial->SetListener(listener.get());
    }
    sdkInterstitial->LoadAd(adRequest->build());
    resetLoadTime();
    state = Loading;
}

void InterstitialView::updateLoading(float /*dt*/) {
    firebase::FutureBase result =
        sdkInterstitial ? sdkInterstitial->LoadAdLastResult() : firebase::FutureBase();
    if (pending(result)) {
        return;
    }
    if (succeeded(result)) {
        loaded = true;
        resetLoadTime();
        state = Pending;
        return;
    }
    // The listener object stays until the next Init discards it.
    if (sdkInterstitial) {
        sdkInterstitial->SetListener(nullptr);
    }
    sdkInterstitial.reset();
    increaseLoadTime(TIME_TO_LOAD_DEFAULT);
    state = Init;
}

void InterstitialView::updatePending(float /*dt*/) {}

void InterstitialView::updateShow(float dt) {
    if (closed.load()) {
        finishShowing();
        return;
    }
    // A show that failed never reports hidden, and an SDK may never report it at all: without
    // these the view (and the scene waiting for the close callback) would stay in Show for
    // good.
    showTime += dt;
    firebase::FutureBase result =
        sdkInterstitial ? sdkInterstitial->ShowLastResult() : firebase::FutureBase();
    // A pending or successful show keeps waiting for the closed flag; only a completed failure or
    // the timeout ends it here. At 0.05 seconds a frame the timeout takes about 900 updates.
    if ((!pending(result) && !succeeded(result)) || showTime >= SHOW_TIMEOUT) {
        finishShowing();
    }
}

void InterstitialView::finishShowing() {
    // Left set, the flag would end the next show at its first updateShow().
    closed = false;
    if (closeCallback) {
        // A copy: the callback may replace the stored one while it runs.
        std::function<void()> callback = closeCallback;
        callback();
    }
    // The callback has run while the state was still Show and loaded false, so a show() made
    // inside it does nothing. The old ad is dropped only now, and the next update starts a fresh
    // one.
    initialized = false;
    loaded = false;
    discardSdkObjects();
    resetLoadTime();
    state = Init;
}

}  // namespace kalimo
