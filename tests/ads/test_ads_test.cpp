// The test ads on the engine's overlay in an offscreen run: the banner strip where MoveTo put
// it, the full-screen panels that take the touches while they cover the game, their close
// button, and the network's clock moved on by the engine's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adsdk/network.h"
#include "adsdk/test_ads.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/offscreen.h"
#include "kalimo/admob.h"
#include "kalimo/firebase.h"

namespace {

constexpr engine::Size kScreen{450.0f, 800.0f};

class TestAdsOnOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Offscreen::start(kScreen);
        adsdk::NetworkOptions o;
        o.manualClock = true;
        o.latency = 0.5;
        o.videoDuration = 5.0;
        adsdk::Network::instance().reset(o);
        adsdk::TestAdPresenter::install();
        kalimo::Firebase::resetInstance();
        host = kalimo::Firebase::getInstance();
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->init());
        admob = host->admob();
        admob->init("app", "banner-unit", "interstitial-unit", "video-unit");
        // What the frame controller does in the game.
        engine::Director::instance().scheduler().schedule([this](float dt) { host->update(dt); },
                                                          this, "tick", 0.0f,
                                                          engine::REPEAT_FOREVER, 0.0f, false);
    }

    void TearDown() override {
        engine::Director::instance().scheduler().unscheduleAllForTarget(this);
        kalimo::Firebase::resetInstance();
        adsdk::TestAdPresenter::uninstall();
        adsdk::Network::instance().reset();
        engine::Offscreen::stop();
    }

    // The colour layers our presenter put on the overlay, outermost ones only.
    std::vector<engine::Node*> adNodes() {
        std::vector<engine::Node*> out;
        for (engine::Node* layer : engine::Director::instance().overlay().getChildren()) {
            for (engine::Node* n : layer->getChildren()) {
                out.push_back(n);
            }
        }
        return out;
    }

    void tap(engine::Vec2 p) {
        engine::Offscreen::touchDown(0, p);
        engine::Offscreen::touchUp(0, p);
    }

    // The rewarded video's countdown text, "" when none is on screen.
    std::string countdownText() {
        for (engine::Node* ad : adNodes()) {
            for (engine::Node* n : ad->getChildren()) {
                if (n->getName() == "testAdCountdown") {
                    return static_cast<engine::Label*>(n)->getString();
                }
            }
        }
        return "";
    }

    engine::Vec2 closeButtonCentre() {
        engine::Rect r = adsdk::TestAdPresenter::instance()->closeButtonRect();
        return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f};
    }

    kalimo::Firebase* host = nullptr;
    kalimo::Admob* admob = nullptr;
};

TEST_F(TestAdsOnOverlay, BannerStripSitsWhereMoveToPutIt) {
    kalimo::BannerView* banner = admob->bannerView();
    banner->setPositionBottom(65, 750);  // 50 pixels above the bottom edge, from the top
    banner->setBannerAtBottom();
    banner->show();
    engine::Offscreen::advance(3.0);
    ASSERT_TRUE(banner->isLoaded());
    auto nodes = adNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_FLOAT_EQ(nodes[0]->getPosition().x, 65.0f);
    EXPECT_FLOAT_EQ(nodes[0]->getPosition().y, 0.0f);

    banner->hide();
    engine::Offscreen::advance(1.0);
    EXPECT_TRUE(adNodes().empty());
}

TEST_F(TestAdsOnOverlay, InterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    int closes = 0;
    kalimo::InterstitialView* ad = admob->interstitialView();
    ad->setCloseCallback([&] { ++closes; });
    engine::Offscreen::advance(3.0);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    engine::Offscreen::advance(1.0);
    EXPECT_TRUE(engine::Director::instance().isOverlayModal());
    ASSERT_EQ(adNodes().size(), 1u);

    tap({20.0f, 20.0f});  // outside the button
    engine::Offscreen::advance(1.0);
    EXPECT_EQ(closes, 0);
    tap(closeButtonCentre());
    engine::Offscreen::advance(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    EXPECT_TRUE(adNodes().empty());
}

TEST_F(TestAdsOnOverlay, RewardedVideoWatchedToItsEndPays) {
    std::vector<bool> reports;
    kalimo::VideoView* video = admob->videoView();
    video->setCallback([&](bool earned, float, const char*) { reports.push_back(earned); });
    engine::Offscreen::advance(3.0);
    ASSERT_TRUE(video->isLoaded());
    video->show();
    // The show completes after the network's latency; the countdown follows the whole
    // seconds left, then tells the reward is earned.
    engine::Offscreen::advance(0.5);
    engine::Offscreen::advance(0.6);
    EXPECT_EQ(countdownText(), "Reward in 5 s");
    engine::Offscreen::advance(2.0);
    EXPECT_EQ(countdownText(), "Reward in 3 s");
    engine::Offscreen::advance(3.4);
    EXPECT_EQ(countdownText(), "Reward earned - close the video");
    tap(closeButtonCentre());
    engine::Offscreen::advance(0.5);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(adNodes().empty());
}

}  // namespace
