// AdsManager: the one object through which the game asks for advertising (banner,
// interstitials, rewarded videos). It hides the ad networks behind iAds, keeps the network
// whose banner is in use and enforces the minimum time between two interstitials.
// Main thread only. Depends on iAds, base/singleton.h and the engine's scheduler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "engine/scheduler.h"
#include "kalimo/ads/i_ads.h"

class AdsManager : public Singleton<AdsManager>, public engine::Updatable {
  public:
    using CloseCallback = iAds::CloseCallback;
    using VideoCallback = iAds::VideoCallback;

    // Registers the per-frame step and the 0.1 s banner check with the engine's scheduler.
    explicit AdsManager(Token);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    void addAdmob();
    // There is no second network in this game.
    void addUnity(const std::string& /*appId*/) {}
    // For other networks (and tests): appends one; null is ignored.
    void addNetwork(std::unique_ptr<iAds> network);

    // Per frame: the interstitial cooldown, then every network's step.
    void update(float dt) override;
    // Until a banner is chosen: the first network with a loaded banner becomes active.
    void checkBanner(float dt);
    void pause();
    void resume();

    bool hasBanner() const { return activeBannerIndex >= 0; }
    bool isBannerLoaded();
    bool isBannerShowing();
    void showBanner();
    // Hides the banner of every network that has one, not only the active one.
    void hideBanner();
    void setBannerAtTop();
    void setBannerAtBottom();
    void switchActiveBanner();

    // False while the cooldown runs; callers test it before showInterstitial().
    bool isInterstitialReady();
    void showInterstitial();
    void setInterstitalCloseCallback(const CloseCallback& callback);

    bool isVideoReady();
    void showVideo();
    bool isVideoShowing();
    void setVideoCallback(const VideoCallback& callback);

    void setPeriodInterstitial(float seconds) { periodInterstitial = seconds; }
    // Whether personalised ads are allowed; forwarded to every network.
    void setConsent(bool personalAdsAllowed);

    std::int32_t getActiveBannerIndex() const { return activeBannerIndex; }
    float getInterstitialCooldown() const { return interstitialCooldown; }
    float getPeriodInterstitial() const { return periodInterstitial; }
    std::size_t networkCount() const { return networks.size(); }

    static constexpr const char* CHECK_BANNER_KEY = "check_banner";
    static constexpr float CHECK_BANNER_INTERVAL = 0.1f;

  private:
    static bool bannerReady(iAds& network);
    // The first network, in order, for which `holds` answers true; null when none does.
    iAds* firstWhere(bool (iAds::*holds)()) const;
    iAds* activeNetwork() const;

    std::vector<std::unique_ptr<iAds>> networks;
    std::int32_t activeBannerIndex = -1;
    float periodInterstitial = 0.0f;
    float interstitialCooldown = 0.0f;
};
