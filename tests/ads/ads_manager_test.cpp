// The ads facade: interstitial pacing (the period, half a period per video), the banner
// choice on its 0.1 s check, hiding across networks, and the AdMob adapter over the real
// views.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/director.h"
#include "kalimo/ads/ads_admob.h"
#include "kalimo/ads/ads_manager.h"
#include "platform/screen_utils.h"

namespace {

using adstest::AdsFixture;
using adstest::kFrame;
using adstest::kLatency;

// A network whose answers the test sets and whose show calls it counts.
class FakeNetwork : public iAds {
  public:
    AdsNetwork getNetwork() override { return AdsNetwork::NONE; }
    // Counts the calls so that a test can tell that the facade passes scheduler updates on to its
    // networks.
    void update(float) override { ++updates; }
    void pause() override {}
    void resume() override {}
    bool isBannerLoaded() override { return bannerLoaded; }
    bool hasBanner() override { return banner; }
    bool isBannerShowing() override { return bannerShowing; }
    void setBannerAtTop() override {}
    void setBannerAtBottom() override {}
    void showBanner() override { bannerShowing = true; }
    void hideBanner() override { bannerShowing = false; }
    bool isInterstitialReady() override { return interstitialReady; }
    // Showing only counts and leaves interstitialReady alone, so when a second interstitial is
    // refused it is the facade's cooldown that refused it.
    void showInterstitial() override { ++interstitialsShown; }
    bool isVideoReady() override { return videoReady; }
    void showVideo() override { ++videosShown; }
    bool isVideoShowing() override { return false; }
    void setInterstitalCloseCallback(const CloseCallback&) override {}
    void setVideoCallback(const VideoCallback&) override {}
    void setConsent(bool) override {}

    // Each fake starts with a banner that is not loaded yet, so the facade has none to choose
    // until a test sets bannerLoaded.
    bool banner = true;
    bool bannerLoaded = false;
    bool bannerShowing = false;
    bool interstitialReady = true;
    bool videoReady = true;
    int interstitialsShown = 0;
    int videosShown = 0;
    int updates = 0;
};

class AdsManagerTest : public ::testing::Test {
  protected:
    // The facade is a singleton, so each test starts from a new one; otherwise networks and
    // cooldown would carry over from the test before.
    void SetUp() override {
        AdsManager::resetInstance();
        ads = AdsManager::getInstance();
        ASSERT_NE(ads, nullptr);
        ads->setPeriodInterstitial(60.0f);
    }
    void TearDown() override { AdsManager::resetInstance(); }

    // Ownership moves to the facade, and the raw pointer is kept to steer the fake. It is valid
    // only until the facade is reset or destroyed.
    FakeNetwork* add() {
        auto n = std::make_unique<FakeNetwork>();
        FakeNetwork* raw = n.get();
        ads->addNetwork(std::move(n));
        return raw;
    }

    // Frames through the engine's scheduler, where the facade registered itself.
    void run(float seconds, float dt) {
        // Makes one update per dt: run(59, 0.5) is 118 updates of half a second, and 0.5 adds up
        // without rounding error.
        for (float t = 0.0f; t < seconds; t += dt) {
            engine::Director::instance().scheduler().update(dt);
        }
    }

    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, InterstitialsComeAPeriodApart) {
    FakeNetwork* n = add();
    EXPECT_TRUE(ads->isInterstitialReady());  // the first one at once
    ads->showInterstitial();
    EXPECT_EQ(n->interstitialsShown, 1);
    // 59 of the 60 seconds have passed, so one is still missing; the next run supplies it.
    run(59.0f, 0.5f);
    EXPECT_FALSE(ads->isInterstitialReady());
    run(1.0f, 0.5f);
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_GT(n->updates, 0);

    // The cooldown has run out here, so this shows the other condition: the network must be ready
    // too, and a show without a ready network reaches none.
    n->interstitialReady = false;
    EXPECT_FALSE(ads->isInterstitialReady());
    ads->showInterstitial();
    EXPECT_EQ(n->interstitialsShown, 1);
}

TEST_F(AdsManagerTest, VideoPushesTheNextInterstitialBackByHalfAPeriod) {
    FakeNetwork* n = add();
    ads->showInterstitial();
    run(10.0f, 0.5f);
    ads->showVideo();
    EXPECT_EQ(n->videosShown, 1);
    // 60 s from the interstitial, less the 10 s run, plus half a period of 30 s: 50 + 30 = 80.
    EXPECT_FLOAT_EQ(ads->getInterstitialCooldown(), 80.0f);
    // Videos themselves have no cooldown.
    EXPECT_TRUE(ads->isVideoReady());
    // A video that could not be shown must not add its half period, so the cooldown stays at 80.
    n->videoReady = false;
    ads->showVideo();
    EXPECT_EQ(n->videosShown, 1);
    EXPECT_FLOAT_EQ(ads->getInterstitialCooldown(), 80.0f);
}

TEST_F(AdsManagerTest, ShowWithoutReadinessTestRestartsTheFullPeriod) {
    FakeNetwork* n = add();
    ads->showInterstitial();
    run(20.0f, 0.5f);
    // 40 s of the cooldown are left, yet the show goes through: showInterstitial does not check
    // the cooldown, so pacing depends on callers asking isInterstitialReady first. The cooldown is
    // then set to 60, not raised to 40 + 60.
    ads->showInterstitial();
    EXPECT_EQ(n->interstitialsShown, 2);
    EXPECT_FLOAT_EQ(ads->getInterstitialCooldown(), 60.0f);
}

TEST_F(AdsManagerTest, FirstLoadedBannerWinsAndTheCheckStops) {
    FakeNetwork* a = add();
    FakeNetwork* b = add();
    // Adds no network, as the count of 2 on the next line shows, so the indices below refer to a
    // and b only.
    ads->addUnity("unity-id");
    EXPECT_EQ(ads->networkCount(), 2u);
    auto& scheduler = engine::Director::instance().scheduler();

    // Long enough for several 0.1 s checks, none of which finds a loaded banner. The check has to
    // stay scheduled, or a banner that loads later would not be picked up.
    run(1.0f, 0.05f);
    EXPECT_FALSE(ads->hasBanner());
    ads->showBanner();
    EXPECT_FALSE(a->bannerShowing || b->bannerShowing);
    EXPECT_TRUE(scheduler.isScheduled(AdsManager::CHECK_BANNER_KEY, ads));

    // Only b, at index 1, is loaded, so the choice follows loading and not the order in which
    // networks were added.
    b->bannerLoaded = true;
    run(0.1f, 0.05f);
    EXPECT_EQ(ads->getActiveBannerIndex(), 1);
    EXPECT_TRUE(ads->isBannerLoaded());
    // The test allows one more check interval before it expects the key to be gone from the
    // scheduler.
    run(0.1f, 0.05f);
    EXPECT_FALSE(scheduler.isScheduled(AdsManager::CHECK_BANNER_KEY, ads));

    ads->showBanner();
    EXPECT_TRUE(b->bannerShowing);
    EXPECT_FALSE(a->bannerShowing);
    // Hiding reaches every network with a banner, the inactive one too.
    a->bannerShowing = true;
    ads->hideBanner();
    EXPECT_FALSE(a->bannerShowing || b->bannerShowing);

    a->bannerLoaded = true;
    // From index 1 of two networks the only other candidate is 0, which has just been marked as
    // loaded.
    ads->switchActiveBanner();
    EXPECT_EQ(ads->getActiveBannerIndex(), 0);
}

TEST_F(AdsManagerTest, SwitchCountsOnFromTheActiveIndexEvenWithNoneActive) {
    FakeNetwork* lone = add();
    lone->bannerLoaded = true;
    // One network: nothing to switch to, not even from none.
    ads->switchActiveBanner();
    EXPECT_EQ(ads->getActiveBannerIndex(), -1);

    // The networks are now lone at 0, second at 1 and an unnamed one at 2. Only 1 and 2 are
    // loaded, so index 0 is passed over in each switch below.
    FakeNetwork* second = add();
    add()->bannerLoaded = true;
    lone->bannerLoaded = false;
    second->bannerLoaded = true;
    // From -1 the candidates are 0 and 1.
    ads->switchActiveBanner();
    // Index 0 is not loaded, so 1 is taken.
    EXPECT_EQ(ads->getActiveBannerIndex(), 1);
    // From 1: 2 comes before 0.
    ads->switchActiveBanner();
    EXPECT_EQ(ads->getActiveBannerIndex(), 2);
    // From 2 the count wraps round to 0, which is not loaded, and then reaches 1.
    ads->switchActiveBanner();
    EXPECT_EQ(ads->getActiveBannerIndex(), 1);
}

TEST_F(AdsManagerTest, DestroyedFacadeLeavesTheScheduler) {
    add();
    // After this getInstance returns null instead of creating a new facade; resetInstance below
    // makes one available again.
    AdsManager::destroyInstance();
    EXPECT_EQ(AdsManager::getInstance(), nullptr);
    run(1.0f, 0.1f);  // would call into the deleted facade
    AdsManager::resetInstance();
    // The old pointer was left dangling by destroyInstance, so the member is renewed.
    ads = AdsManager::getInstance();
}

// The facade on the AdMob module with its real views and the simulated network.
class AdsOnAdmobTest : public AdsFixture {
  protected:
    // The base class sets up the network and the module host first, because the facade's AdMob
    // adapter works on that host. The anchors have fractions so that a test can see how they
    // become whole positions.
    void SetUp() override {
        AdsFixture::SetUp();
        AdsManager::resetInstance();
        ScreenUtils::_bannerPositionTopByOriginSize = {110.7f, 42.9f};
        ScreenUtils::_bannerPositionBottomByOriginSize = {110.7f, 2203.2f};
    }
    // Reverse order of SetUp: the facade goes while the module host it uses still exists.
    void TearDown() override {
        AdsManager::resetInstance();
        AdsFixture::TearDown();
    }

    // The fixture's frame moves the network and the views, but the facade runs on the engine's
    // scheduler, so both must be stepped by the same amount. The views go first, so the facade
    // sees their state from the same frame.
    void frames(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            frame();
            engine::Director::instance().scheduler().update(kFrame);
        }
    }
};

TEST_F(AdsOnAdmobTest, EmptyInterstitialUnitMeansNoInterstitials) {
    initAdmob("banner-unit", "", "video-unit");
    AdsManager* ads = AdsManager::getInstance();
    ASSERT_NE(ads, nullptr);
    ads->addAdmob();
    ads->setBannerAtBottom();
    frames(3.0);
    EXPECT_EQ(host->admob()->interstitialView(), nullptr);
    EXPECT_FALSE(ads->isInterstitialReady());
    // There is no interstitial view behind this call, so it must return without touching one.
    ads->showInterstitial();
    EXPECT_TRUE(ads->isVideoReady());
    EXPECT_TRUE(ads->hasBanner());
    // Anchors truncated toward zero; the bottom one chosen before loading.
    EXPECT_EQ(host->admob()->bannerView()->getPositionDP(), (std::pair{110, 2203}));
}

TEST_F(AdsOnAdmobTest, VideoRewardReachesTheGameThroughTheFacade) {
    initAdmob("", "interstitial-unit", "video-unit");
    AdsManager* ads = AdsManager::getInstance();
    ASSERT_NE(ads, nullptr);
    ads->addAdmob();
    ads->setPeriodInterstitial(60.0f);
    int earned = 0;
    // Counts only the calls that report success, so the final 1 means the reward arrived exactly
    // once.
    ads->setVideoCallback([&](bool ok, float, const char*) { earned += ok ? 1 : 0; });
    frames(3.0);
    ASSERT_TRUE(ads->isVideoReady());
    ads->showVideo();
    EXPECT_TRUE(ads->isVideoShowing());
    // No interstitial was shown, so the cooldown was 0 and the video adds half of 60. The 3 s of
    // frames before it did not push it below zero.
    EXPECT_FLOAT_EQ(ads->getInterstitialCooldown(), 30.0f);
    // The simulated video lasts 5 s and the latency is 0.5 s, so 6 s take it past its end before
    // it is closed.
    frames(6.0);
    ASSERT_TRUE(net().closeFullScreen());
    // Closing happens in the network; a few more frames let the view and the facade take it in.
    frames(0.2);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(ads->isVideoShowing());
}

}  // namespace
