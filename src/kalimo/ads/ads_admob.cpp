/*
 * Translates the facade's calls into calls on the AdMob module's views. The module pointer is
 * fetched once, in the constructor, and not owned, while the views are looked up anew on each
 * call. A missing module or view makes queries answer false and commands do nothing, so callers
 * need no checks of their own.
 */
#include "kalimo/ads/ads_admob.h"

#include <new>

#include "kalimo/firebase.h"
#include "platform/screen_utils.h"

std::unique_ptr<iAds> iAds::createAdmob() {
    // With nothrow a failed allocation gives null instead of an exception, and
    // AdsManager::addNetwork() ignores null.
    return std::unique_ptr<iAds>(new (std::nothrow) AdsAdmob());
}

AdsAdmob::AdsAdmob() {
    kalimo::Firebase* host = kalimo::Firebase::getInstance();
    admob = host != nullptr ? host->admob() : nullptr;
    // The anchors are handed over only here, so the banner view must already exist: Admob::init()
    // has to run before this adapter is created. The casts drop fractions, 12.9 becoming 12.
    if (kalimo::BannerView* b = banner()) {
        const auto top = ScreenUtils::_bannerPositionTopByOriginSize;
        const auto bottom = ScreenUtils::_bannerPositionBottomByOriginSize;
        b->setPositionTop(static_cast<int>(top.x), static_cast<int>(top.y));
        b->setPositionBottom(static_cast<int>(bottom.x), static_cast<int>(bottom.y));
    }
}

kalimo::BannerView* AdsAdmob::banner() const {
    return admob != nullptr ? admob->bannerView() : nullptr;
}

kalimo::InterstitialView* AdsAdmob::interstitial() const {
    return admob != nullptr ? admob->interstitialView() : nullptr;
}

kalimo::VideoView* AdsAdmob::video() const {
    return admob != nullptr ? admob->videoView() : nullptr;
}

bool AdsAdmob::isBannerLoaded() {
    return banner() != nullptr && banner()->isLoaded();
}

bool AdsAdmob::hasBanner() {
    return banner() != nullptr;
}

bool AdsAdmob::isBannerShowing() {
    return banner() != nullptr && banner()->isShowing();
}

void AdsAdmob::setBannerAtTop() {
    if (kalimo::BannerView* b = banner()) {
        b->setBannerAtTop();
    }
}

void AdsAdmob::setBannerAtBottom() {
    if (kalimo::BannerView* b = banner()) {
        b->setBannerAtBottom();
    }
}

void AdsAdmob::showBanner() {
    if (kalimo::BannerView* b = banner()) {
        b->show();
    }
}

void AdsAdmob::hideBanner() {
    if (kalimo::BannerView* b = banner()) {
        b->hide();
    }
}

bool AdsAdmob::isInterstitialReady() {
    return interstitial() != nullptr && interstitial()->isLoaded();
}

void AdsAdmob::showInterstitial() {
    if (kalimo::InterstitialView* i = interstitial()) {
        i->show();
    }
}

bool AdsAdmob::isVideoReady() {
    return video() != nullptr && video()->isLoaded();
}

void AdsAdmob::showVideo() {
    if (kalimo::VideoView* v = video()) {
        v->show();
    }
}

bool AdsAdmob::isVideoShowing() {
    return video() != nullptr && video()->isShowing();
}

// The callback goes straight to the view and is not kept here; without a view it is dropped.
void AdsAdmob::setInterstitalCloseCallback(const CloseCallback& callback) {
    if (kalimo::InterstitialView* i = interstitial()) {
        i->setCloseCallback(callback);
    }
}

void AdsAdmob::setVideoCallback(const VideoCallback& callback) {
    if (kalimo::VideoView* v = video()) {
        v->setCallback(callback);
    }
}
