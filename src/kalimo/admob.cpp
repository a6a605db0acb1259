/*
 * Starts the SDK's AdMob layer and creates the configured views, then passes each frame, pause and
 * resume on to them. The views live in a map keyed by type, and a missing entry is how an
 * unconfigured view is represented. All of them hold a pointer to the one request builder in this
 * object, so it has to outlive them.
 */
#include "kalimo/admob.h"

#include <string>

#include "firebase/admob.h"
#include "kalimo/firebase.h"

namespace kalimo {

namespace {

// Building a std::string from a null pointer is undefined, so null becomes empty here.
std::string text(const char* s) {
    return s != nullptr ? s : "";
}

}  // namespace

Admob::Admob(Firebase* host) : Module(host) {}

Admob::~Admob() {
    // Members are destroyed only after this body, so the views are cleared by hand: they must
    // release their SDK objects while AdMob is still up.
    views.clear();
    firebase::admob::Terminate();
}

void Admob::init(const char* appId, const char* bannerUnitId, const char* interstitialUnitId,
                 const char* videoUnitId) {
    firebase::App* app = firebase != nullptr ? firebase->getApp() : nullptr;
    if (app == nullptr ||
        firebase::admob::Initialize(*app, text(appId).c_str()) != firebase::kInitResultSuccess) {
        return;
    }
    firebase::admob::AdParent parent = getRootView();
    if (!text(bannerUnitId).empty()) {
        views[Banner] = std::make_unique<BannerView>(text(bannerUnitId), parent, &request);
    }
    if (!text(interstitialUnitId).empty()) {
        views[Interstitial] =
            std::make_unique<InterstitialView>(text(interstitialUnitId), parent, &request);
    }
    if (!text(videoUnitId).empty()) {
        views[Video] = std::make_unique<VideoView>(text(videoUnitId), parent, &request);
    }
}

void Admob::update(float dt) {
    for (auto& [type, v] : views) {
        v->update(dt);
    }
}

void Admob::pause() {
    for (auto& [type, v] : views) {
        v->pause();
    }
}

void Admob::resume() {
    for (auto& [type, v] : views) {
        v->resume();
    }
}

AdView* Admob::view(AdmobViewType type) const {
    auto it = views.find(type);
    return it != views.end() ? it->second.get() : nullptr;
}

// The downcasts need no check because init() stores only the matching class under each key; a null
// result stays null.
BannerView* Admob::bannerView() const {
    return static_cast<BannerView*>(view(Banner));
}

InterstitialView* Admob::interstitialView() const {
    return static_cast<InterstitialView*>(view(Interstitial));
}

VideoView* Admob::videoView() const {
    return static_cast<VideoView*>(view(Video));
}

}  // namespace kalimo
