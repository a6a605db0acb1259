// A stand-in ad network for the boosters' and dialogs' tests: the test decides whether a
// video or an interstitial is ready and answers a shown video itself (watched, closed early,
// or several rewards), so every path through the scene's video offers can be driven.
#pragma once

#include <memory>

#include "game_fixture.h"
#include "kalimo/ads/ads_manager.h"

namespace gametest {

class AdsDouble : public iAds {
  public:
    AdsNetwork getNetwork() override { return AdsNetwork::NONE; }
    void update(float) override {}
    void pause() override {}
    void resume() override {}
    bool isBannerLoaded() override { return false; }
    bool hasBanner() override { return false; }
    bool isBannerShowing() override { return false; }
    void setBannerAtTop() override {}
    void setBannerAtBottom() override {}
    void showBanner() override {}
    void hideBanner() override {}
    bool isInterstitialReady() override { return interstitialReady; }
    void showInterstitial() override {
        ++interstitialsShown;
        interstitialShowing = true;
    }
    bool isVideoReady() override { return videoReady; }
    void showVideo() override {
        ++videosShown;
        videoReady = false;
    }
    bool isVideoShowing() override { return false; }
    void setInterstitalCloseCallback(const CloseCallback& cb) override { closeCallback = cb; }
    void setVideoCallback(const VideoCallback& cb) override { videoCallback = cb; }
    void setConsent(bool) override {}

    // The ads layer's answer to a shown video, once per reported reward (as the video view
    // does: a callback that clears itself stops later rewards).
    void answerVideo(bool earned, int rewards = 1) {
        for (int i = 0; i < (earned ? rewards : 1); ++i) {
            VideoCallback running = videoCallback;
            if (running) {
                running(earned, earned ? 10.0f : 0.0f, earned ? "coins" : "");
            }
        }
    }
    void closeInterstitial() {
        interstitialShowing = false;
        CloseCallback running = closeCallback;
        if (running) {
            running();
        }
    }

    bool videoReady = true;
    bool interstitialReady = false;
    bool interstitialShowing = false;
    int videosShown = 0;
    int interstitialsShown = 0;
    VideoCallback videoCallback;
    CloseCallback closeCallback;
};

// The game scene with the stand-in network behind the ads facade and video ads allowed.
class AdsSceneTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        AdsManager::resetInstance();
        auto network = std::make_unique<AdsDouble>();
        ads = network.get();
        AdsManager::getInstance()->addNetwork(std::move(network));
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        AdsManager::resetInstance();
        ads = nullptr;
    }

    // A still board in play (a lost board starts its shake at entry; it is stopped here).
    GAME2VEXMORGame& play(const Board& b, const Marks& coins = {});
    // Play on withTriple() with 5 coins, video ads allowed, and a removal bought by watching a
    // video to its end.
    void playWithVideoRemoval();
    // Touch down and up on the visible part of a picture, a frame each.
    void tap(const engine::Node* node);
    void tapSlot(int row, int col);

    AdsDouble* ads = nullptr;
};

}  // namespace gametest
