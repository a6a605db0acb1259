/*
 * Spreads the game's ad calls over a list of networks whose order is their priority. Interstitials
 * and videos go to the first network that is ready at that moment, whereas banners stick to one
 * active index, which a repeating check sets once some banner has loaded. Cooldown and networks
 * advance in the per-frame update, so the time between interstitials is counted in frame time.
 */
#include "kalimo/ads/ads_manager.h"

#include "engine/director.h"

AdsManager::AdsManager(Token) {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    scheduler.scheduleUpdate(this, 0, false);
    scheduler.schedule([this](float dt) { checkBanner(dt); }, this, CHECK_BANNER_KEY,
                       CHECK_BANNER_INTERVAL, engine::REPEAT_FOREVER, 0.0f, false);
}

AdsManager::~AdsManager() {
    // The scheduler must not call into a destroyed facade.
    engine::Director::instance().scheduler().unscheduleAllForTarget(this);
}

void AdsManager::addAdmob() {
    addNetwork(iAds::createAdmob());
}

void AdsManager::addNetwork(std::unique_ptr<iAds> network) {
    if (network) {
        networks.push_back(std::move(network));
    }
}

void AdsManager::update(float dt) {
    // May end slightly below zero; the readiness test only asks whether it is above zero.
    if (interstitialCooldown > 0.0f) {
        interstitialCooldown -= dt;
    }
    for (auto& n : networks) {
        n->update(dt);
    }
}

void AdsManager::checkBanner(float /*dt*/) {
    // The check removes itself on the first run after a banner was chosen, by checkBanner() itself
    // or by switchActiveBanner().
    if (activeBannerIndex >= 0) {
        engine::Director::instance().scheduler().unschedule(CHECK_BANNER_KEY, this);
        return;
    }
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (bannerReady(*networks[i])) {
            activeBannerIndex = static_cast<std::int32_t>(i);
            return;
        }
    }
}

void AdsManager::pause() {
    for (auto& n : networks) {
        n->pause();
    }
}

void AdsManager::resume() {
    for (auto& n : networks) {
        n->resume();
    }
}

bool AdsManager::bannerReady(iAds& network) {
    return network.hasBanner() && network.isBannerLoaded();
}

// Takes a pointer to a virtual member, so each network answers with its own override and one loop
// serves all the readiness queries.
iAds* AdsManager::firstWhere(bool (iAds::*holds)()) const {
    for (const auto& n : networks) {
        if (((*n).*holds)()) {
            return n.get();
        }
    }
    return nullptr;
}

iAds* AdsManager::activeNetwork() const {
    if (activeBannerIndex < 0 || static_cast<std::size_t>(activeBannerIndex) >= networks.size()) {
        return nullptr;
    }
    return networks[static_cast<std::size_t>(activeBannerIndex)].get();
}

bool AdsManager::isBannerLoaded() {
    iAds* n = activeNetwork();
    return n != nullptr && n->isBannerLoaded();
}

bool AdsManager::isBannerShowing() {
    iAds* n = activeNetwork();
    return n != nullptr && n->isBannerShowing();
}

// With no active network the request is not remembered; the caller has to ask again once
// hasBanner() is true.
void AdsManager::showBanner() {
    if (iAds* n = activeNetwork()) {
        n->showBanner();
    }
}

void AdsManager::hideBanner() {
    for (auto& n : networks) {
        if (n->hasBanner()) {
            n->hideBanner();
        }
    }
}

void AdsManager::setBannerAtTop() {
    for (auto& n : networks) {
        n->setBannerAtTop();
    }
}

void AdsManager::setBannerAtBottom() {
    for (auto& n : networks) {
        n->setBannerAtBottom();
    }
}

void AdsManager::switchActiveBanner() {
    // Counted from the active index, -1 included: with none active the scan starts at 0.
    const auto count = static_cast<std::int32_t>(networks.size());
    // Starting at 1 and stopping before count leaves the active network out: with three networks
    // and index 1, the candidates are 2 and then 0. Only the index changes; no banner is shown or
    // hidden here.
    for (std::int32_t k = 1; k < count; ++k) {
        const std::int32_t candidate = (activeBannerIndex + k) % count;
        if (bannerReady(*networks[static_cast<std::size_t>(candidate)])) {
            activeBannerIndex = candidate;
            return;
        }
    }
}

bool AdsManager::isInterstitialReady() {
    if (interstitialCooldown > 0.0f) {
        return false;
    }
    return firstWhere(&iAds::isInterstitialReady) != nullptr;
}

void AdsManager::showInterstitial() {
    if (iAds* n = firstWhere(&iAds::isInterstitialReady)) {
        // Set before the network is called, so anything that runs during the call already finds
        // the cooldown active. The cooldown itself is not tested here.
        interstitialCooldown = periodInterstitial;
        n->showInterstitial();
    }
}

void AdsManager::setInterstitalCloseCallback(const CloseCallback& callback) {
    for (auto& n : networks) {
        n->setInterstitalCloseCallback(callback);
    }
}

bool AdsManager::isVideoReady() {
    return firstWhere(&iAds::isVideoReady) != nullptr;
}

void AdsManager::showVideo() {
    if (iAds* n = firstWhere(&iAds::isVideoReady)) {
        // Added to what is left rather than replacing it: with a period of 60 and 20 seconds
        // remaining, the next interstitial is 50 seconds away.
        interstitialCooldown += periodInterstitial * 0.5f;
        n->showVideo();
    }
}

bool AdsManager::isVideoShowing() {
    return firstWhere(&iAds::isVideoShowing) != nullptr;
}

// Reaches only the networks added so far, so networks must be added before callbacks are set.
void AdsManager::setVideoCallback(const VideoCallback& callback) {
    for (auto& n : networks) {
        n->setVideoCallback(callback);
    }
}

void AdsManager::setConsent(bool personalAdsAllowed) {
    for (auto& n : networks) {
        n->setConsent(personalAdsAllowed);
    }
}
