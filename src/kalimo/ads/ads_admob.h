// AdsAdmob: the ads facade's network adapter for the AdMob module; every call goes to the
// module's banner, interstitial or rewarded-video view, and answers false without one.
// Depends on iAds, kalimo::Admob and platform/screen_utils.h for the banner anchors.
#pragma once

#include "kalimo/admob.h"
#include "kalimo/ads/i_ads.h"

class AdsAdmob : public iAds {
  public:
    // Takes the AdMob module from the module host and gives the banner its two anchors.
    AdsAdmob();

    AdsNetwork getNetwork() override { return AdsNetwork::ADMOB; }
    // The views are ticked, paused and resumed by the module host.
    void update(float /*dt*/) override {}
    void pause() override {}
    void resume() override {}
    bool isBannerLoaded() override;
    bool hasBanner() override;
    bool isBannerShowing() override;
    void setBannerAtTop() override;
    void setBannerAtBottom() override;
    void showBanner() override;
    void hideBanner() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    bool isVideoReady() override;
    void showVideo() override;
    bool isVideoShowing() override;
    void setInterstitalCloseCallback(const CloseCallback& callback) override;
    void setVideoCallback(const VideoCallback& callback) override;
    // Consent reaches the ads when each request is built.
    void setConsent(bool /*personalAdsAllowed*/) override {}

  private:
    kalimo::BannerView* banner() const;
    kalimo::InterstitialView* interstitial() const;
    kalimo::VideoView* video() const;

    kalimo::Admob* admob;
};
