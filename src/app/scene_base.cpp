/*
 * Gives each scene layer its banner handling, its link to the module host and its inspection
 * registry. Entry starts a repeating check that shows the banner at most once per pending request,
 * and exit hides it. running() finds the active layer for outside readers.
 */
#include "app/scene_base.h"

#include "engine/director.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/firebase.h"

SceneBase::SceneBase() : firebase(kalimo::Firebase::getInstance()) {
    // After the exit step the module host is gone for good; a scene made then has no ads.
    admob = firebase != nullptr ? firebase->admob() : nullptr;
    inspector_.field("bannerPending", bannerPending);
    inspector_.field("bannerDelay", bannerDelay);
}

SceneBase::~SceneBase() = default;

void SceneBase::onEntryFinished() {
    engine::Layer::onEntryFinished();
    schedule([this](float dt) { updateBanner(dt); }, UPDATE_BANNER_KEY, BANNER_CHECK_INTERVAL,
             engine::REPEAT_FOREVER, 0.0f, false);
}

void SceneBase::onExitStarted() {
    engine::Layer::onExitStarted();
    if (AdsManager* ads = AdsManager::getInstance()) {
        ads->hideBanner();
    }
}

void SceneBase::updateBanner(float dt) {
    if (!bannerPending) {
        return;
    }
    // Once used up, the delay stays at or below zero, so each later check goes straight to asking
    // whether a banner has loaded.
    bannerDelay -= dt;
    if (bannerDelay > 0.0f) {
        return;
    }
    AdsManager* ads = AdsManager::getInstance();
    if (ads != nullptr && ads->isBannerLoaded()) {
        bannerPending = false;
        ads->showBanner();
    }
}

SceneBase* SceneBase::running() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        // The first child that is a SceneBase wins; a scene with none gives null.
        if (auto* layer = dynamic_cast<SceneBase*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

bool SceneBase::logicTickDue(float& timer, float dt, float interval) {
    timer += dt;
    if (timer <= interval) {
        return false;
    }
    timer = 0.0f;
    return true;
}
