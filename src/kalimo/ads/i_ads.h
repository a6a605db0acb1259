// iAds: the abstract ad network behind the ads facade (banner, interstitial, rewarded
// video, consent). AdsAdmob is the only network of this game.
// Depends on AdsNetwork and kalimo/video_view.h for the callback types.
#pragma once

#include <functional>
#include <memory>

#include "kalimo/ads/ads_network.h"
#include "kalimo/video_view.h"

class iAds {
  public:
    using CloseCallback = std::function<void()>;
    using VideoCallback = kalimo::VideoCallback;

    virtual ~iAds() = default;

    virtual AdsNetwork getNetwork() = 0;
    virtual void update(float dt) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isBannerLoaded() = 0;
    virtual bool hasBanner() = 0;
    virtual bool isBannerShowing() = 0;
    virtual void setBannerAtTop() = 0;
    virtual void setBannerAtBottom() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isVideoReady() = 0;
    virtual void showVideo() = 0;
    virtual bool isVideoShowing() = 0;
    virtual void setInterstitalCloseCallback(const CloseCallback& callback) = 0;
    virtual void setVideoCallback(const VideoCallback& callback) = 0;
    virtual void setConsent(bool personalAdsAllowed) = 0;

    // An AdsAdmob, or null when it cannot be allocated.
    static std::unique_ptr<iAds> createAdmob();

  protected:
    // Slots a network may keep its callbacks in (AdsAdmob hands them to its views instead).
    CloseCallback interstitialCloseCallback;
    VideoCallback videoCallback;
};
