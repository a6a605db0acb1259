// The rewarded-video round trip shared by the boosters and the continue offer.

#include "game/boosters/video_offer.h"

#include <utility>

#include "game/game_scene.h"
#include "kalimo/ads/ads_manager.h"

VideoOffer::~VideoOffer() {
    if (waiting) {
        if (AdsManager* ads = AdsManager::getInstance()) {
            ads->setVideoCallback({});
        }
    }
}

void VideoOffer::offer(GAME2VEXMORGame& scene, std::function<void()> grant) {
    AdsManager* ads = AdsManager::getInstance();
    if (waiting || ads == nullptr || !ads->isVideoReady()) {
        return;
    }
    waiting = true;
    pendingGrant = std::move(grant);
    holdScene(scene, true);
    ads->setVideoCallback([this, &scene](bool earned, float /*amount*/, const char* /*type*/) {
        answer(scene, earned);
    });
    ads->showVideo();
}

void VideoOffer::answer(GAME2VEXMORGame& scene, bool earned) {
    // Only the first answer counts: a second reward of the same showing finds no callback.
    if (AdsManager* ads = AdsManager::getInstance()) {
        ads->setVideoCallback({});
    }
    if (!waiting) {
        return;
    }
    waiting = false;
    std::function<void()> grant = std::move(pendingGrant);
    pendingGrant = {};
    holdScene(scene, false);
    if (earned && grant) {
        grant();
    }
}

void VideoOffer::holdScene(GAME2VEXMORGame& scene, bool hold) {
    scene.setMenusEnabled(!hold);
    if (hold) {
        scene.unscheduleUpdate();
    } else {
        scene.scheduleUpdate();
    }
}
