// Shared set-up of the home scene tests: an offscreen 800 x 1280 screen on the built
// resources, a scratch writable directory, the game globals at their start-up values, the
// module host with its consent module ticked every frame, the ads facade on a scripted
// network, and stand-in game and tutorial scenes to hand over to. Helpers tap named items,
// step home ticks and read the scene's fields and the sounds played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_base.h"
#include "engine/offscreen.h"
#include "engine/types.h"
#include "kalimo/ads/i_ads.h"

class GAME2VEXMORHome;

namespace engine {
class Node;
}
namespace kalimo {
class Consent;
}

namespace hometest {

inline constexpr double kFrame = 1.0 / 60.0;
// At 60 frames a second a home tick falls on every third frame.
inline constexpr int kFramesPerTick = 3;

// An ad network whose interstitial is ready or not as the test says, recording the shows.
class ScriptedAds : public iAds {
  public:
    bool interstitialReady = false;
    int interstitialShows = 0;
    int bannerHides = 0;
    CloseCallback closeCallback;

    AdsNetwork getNetwork() override { return AdsNetwork::ADMOB; }
    void update(float /*dt*/) override {}
    void pause() override {}
    void resume() override {}
    bool isBannerLoaded() override { return false; }
    bool hasBanner() override { return true; }
    bool isBannerShowing() override { return false; }
    void setBannerAtTop() override {}
    void setBannerAtBottom() override {}
    void showBanner() override {}
    void hideBanner() override { ++bannerHides; }
    bool isInterstitialReady() override { return interstitialReady; }
    void showInterstitial() override {
        ++interstitialShows;
        interstitialReady = false;
    }
    bool isVideoReady() override { return false; }
    void showVideo() override {}
    bool isVideoShowing() override { return false; }
    void setInterstitalCloseCallback(const CloseCallback& callback) override {
        closeCallback = callback;
    }
    void setVideoCallback(const VideoCallback& /*callback*/) override {}
    void setConsent(bool personal) override { consentCalls.push_back(personal); }

    std::vector<bool> consentCalls;
};

// What the home hands over to: a layer that only tells its name.
class StandInScene : public SceneBase {
  public:
    explicit StandInScene(const char* name) : name_(name) {}
    const char* sceneName() const override { return name_; }

  private:
    const char* name_;
};

class HomeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the splash's data steps for this screen and shows the home scene.
    void startHome();
    void startHome(engine::Size screen);

    // The running home layer (null once another scene runs).
    GAME2VEXMORHome* home() const;
    // The running scene's class name ("" when none).
    std::string sceneName() const;
    nlohmann::json fields() const;
    // One field of the running home, read alone (a spin reads a few every frame); a
    // failure when the home or the field is not there.
    nlohmann::json fieldValue(const std::string& name) const;
    double field(const std::string& name) const { return fieldValue(name).get<double>(); }
    bool flag(const std::string& name) const { return fieldValue(name).get<bool>(); }
    std::int64_t homeState() const;
    // A named item of the running scene; an array entry as "burstCoins.7".
    engine::Node* item(const std::string& name) const;
    // Its position on screen.
    engine::Vec2 where(const std::string& name) const;
    std::string image(const std::string& name) const;
    std::string text(const std::string& name) const;
    bool visible(const std::string& name) const;

    // Touch down on the item's centre, a frame, touch up, a frame.
    void tap(const std::string& name);
    void tapAt(engine::Vec2 point);
    void backKey();
    void frames(int n);
    // Runs frames until the home has run n more home ticks.
    void ticks(int n);
    // Runs frames until pred holds or `limit` frames have run; false then.
    bool framesUntil(const std::function<bool()>& pred, int limit = 100000);

    // Ids of the sound effects played since the last call (or since the home started).
    std::vector<int> takeSounds();
    // Text of the saved game, "" when there is none.
    std::string savedText() const;
    // Seeds the game's generator as a launch with --seed does.
    static void seed(unsigned s);

    kalimo::Consent* consent() const;
    // Answers the pending status request, then the form load, as the platform would.
    void consentRequired(bool formLoads);

    ScriptedAds* ads = nullptr;
    std::filesystem::path dir_;
    int tutorialsMade = 0;
    int gamesMade = 0;
};

}  // namespace hometest
