// kalimo::Admob: the AdMob module of the module host (key 0). It brings the SDK's AdMob
// layer up, owns the three ad views (banner, interstitial, rewarded video) and the one
// ad-request builder they share, and ticks, pauses and resumes the views in key order.
// Depends on kalimo::Module, the views and the ad SDK stand-in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "kalimo/ad_request.h"
#include "kalimo/ad_view.h"
#include "kalimo/banner_view.h"
#include "kalimo/interstitial_view.h"
#include "kalimo/module.h"
#include "kalimo/video_view.h"

namespace kalimo {

class Admob : public Module {
  public:
    enum AdmobViewType : std::int32_t {
        Banner = 0,
        Interstitial = 1,
        Video = 2,
    };

    explicit Admob(Firebase* host);
    ~Admob() override;

    using Module::init;
    // Initialises AdMob with the application identifier and creates a view for each
    // non-empty unit identifier. A null text counts as empty. Nothing happens without the
    // host's application object or when AdMob fails to come up.
    void init(const char* appId, const char* bannerUnitId, const char* interstitialUnitId,
              const char* videoUnitId);

    void update(float dt) override;
    void pause() override;
    void resume() override;

    // Null when that view was not configured.
    BannerView* bannerView() const;
    InterstitialView* interstitialView() const;
    VideoView* videoView() const;
    AdRequest* adRequest() { return &request; }

  private:
    AdView* view(AdmobViewType type) const;

    AdRequest request;
    std::map<AdmobViewType, std::unique_ptr<AdView>> views;
};

}  // namespace kalimo
