// The banner view: its way from Init to Pending, the 30 s back-off steps, placement at the
// anchors, and the reconciliation of show and hide while the SDK's completions arrive on
// its worker thread, in any order.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "ads_fixture.h"

namespace {

using adsdk::AdKind;
using adsdk::Operation;
using adstest::AdsFixture;
using adstest::kFrame;
using kalimo::BannerView;

class BannerViewTest : public AdsFixture {
  protected:
    // Both anchors are set before any frame runs, so they are known when loading starts. They
    // share x = 40 and differ in y, so y alone tells top (12) from bottom (1500).
    BannerView* makeBanner() {
        BannerView* b = initAdmob("banner-unit", "", "")->bannerView();
        b->setPositionTop(40, 12);
        b->setPositionBottom(40, 1500);
        return b;
    }

    // Whether the network shows a banner, and where.
    bool sdkVisible() { return !net().screen().banners.empty(); }
    // Gives (-1, -1) when no banner is on screen, which matches neither anchor.
    std::pair<int, int> sdkPosition() {
        auto banners = net().screen().banners;
        return banners.empty() ? std::pair{-1, -1} : std::pair{banners[0].x, banners[0].y};
    }
};

TEST_F(BannerViewTest, LoadsOnceAndShowsWhenAskedBeforeLoading) {
    BannerView* b = makeBanner();
    EXPECT_TRUE(b->hasBanner());
    b->show();
    // isShowing reports what the game asked for, not what is on screen: it is already true while
    // nothing is loaded.
    EXPECT_TRUE(b->isShowing());
    EXPECT_FALSE(b->isLoaded());
    // runUntil returns -1 when its limit passes, so a result of at least 0 means the state was
    // reached.
    ASSERT_GE(runUntil([&] { return b->getState() == BannerView::Pending; }, 10.0), 0.0);
    EXPECT_TRUE(b->isLoaded());
    // Pending tells that loading is over, but the show call may still be under way in the network.
    // Draining completes it before the screen is read.
    net().drain();
    EXPECT_TRUE(sdkVisible());

    // Stays loaded: no further request.
    run(120.0);
    EXPECT_EQ(b->getState(), BannerView::Pending);
    auto requests = net().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, AdKind::Banner);
    EXPECT_EQ(requests[0].adUnitId, "banner-unit");
    EXPECT_EQ(b->getBoundingBox().width, BannerView::BANNER_WIDTH);
}

TEST_F(BannerViewTest, ShowThenHideBeforeLoadEndsHidden) {
    BannerView* b = makeBanner();
    b->show();
    // Both calls come before loading, so the view has to remember the last wish and not replay the
    // first.
    b->hide();
    ASSERT_GE(runUntil([&] { return b->getState() == BannerView::Pending; }, 10.0), 0.0);
    net().drain();
    EXPECT_FALSE(sdkVisible());
    EXPECT_FALSE(b->isShowing());
}

TEST_F(BannerViewTest, LoadsAtTheBottomAnchorAndMovesToTheTopAtOnce) {
    BannerView* b = makeBanner();
    b->setBannerAtBottom();
    b->show();
    ASSERT_GE(runUntil([&] { return b->getState() == BannerView::Pending; }, 10.0), 0.0);
    net().drain();
    EXPECT_EQ(sdkPosition(), (std::pair{40, 1500}));
    // No frame and no drain come between this call and the check, so the move has to take effect
    // within the call.
    b->setBannerAtTop();
    EXPECT_EQ(sdkPosition(), (std::pair{40, 12}));
    EXPECT_EQ(b->getPositionDP(), (std::pair{40, 12}));
}

TEST_F(BannerViewTest, FailedStepsWaitThirtySecondsMoreEachTime) {
    // Two failed initialisations, then a failed load: waits 30, 60, then 90.
    net().scriptOutcome(AdKind::Banner, Operation::Initialize,
                        firebase::admob::kAdMobErrorNetworkError);
    net().scriptOutcome(AdKind::Banner, Operation::Initialize,
                        firebase::admob::kAdMobErrorInternalError);
    net().scriptOutcome(AdKind::Banner, Operation::LoadAd, firebase::admob::kAdMobErrorNoFill);
    BannerView* b = makeBanner();

    // One expected failure: the state it happens in, the state the view falls back to, the state
    // that marks the retry, and the total wait. The third wait is 90 because failed
    // initialisations and failed loads share one count.
    struct Step {
        BannerView::UpdateStates failedIn;
        BannerView::UpdateStates failedBackTo;
        BannerView::UpdateStates retry;
        float wait;
    };
    const Step steps[] = {
        {BannerView::EnsureInit, BannerView::Init, BannerView::EnsureInit, 30.0f},
        {BannerView::EnsureInit, BannerView::Init, BannerView::EnsureInit, 60.0f},
        {BannerView::EnsureLoad, BannerView::Load, BannerView::EnsureLoad, 90.0f}};
    BannerView::UpdateStates previous = b->getState();
    for (const Step& s : steps) {
        // Runs to the frame on which the failure is seen.
        ASSERT_GE(runUntil(
                      [&] {
                          // The step back is what marks a failure. The fallback state alone would
                          // not do, since the view is also in Init before its first attempt.
                          bool failed = b->getState() == s.failedBackTo && previous == s.failedIn;
                          previous = b->getState();
                          return failed;
                      },
                      400.0),
                  0.0);
        EXPECT_FLOAT_EQ(b->getLoadWait(), s.wait);
        double waited = runUntil([&] { return b->getState() == s.retry; }, 400.0);
        // The wait is measured in whole frames from the one on which the failure was seen, hence
        // the tolerance of three frames.
        EXPECT_NEAR(waited, s.wait, 3 * kFrame);
        // The wait above did not update previous, so it is brought up to date before the next step
        // compares against it.
        previous = b->getState();
    }
    ASSERT_GE(runUntil([&] { return b->getState() == BannerView::Pending; }, 10.0), 0.0);
    // One request for the failed load and one for the successful one; the failed initialisations
    // sent none.
    EXPECT_EQ(net().requests().size(), 2u);
    // A successful load does not reset the count.
    EXPECT_EQ(b->getLoadAttempts(), 3);
}

TEST_F(BannerViewTest, EmptyUnitStaysInInit) {
    // Built directly and not through the module, so the test steps it by hand: 600 frames are 10
    // s, in which it must neither leave Init nor send a request.
    BannerView empty("", nullptr, host->admob()->adRequest());
    EXPECT_FALSE(empty.hasBanner());
    for (int i = 0; i < 600; ++i) {
        empty.update(kFrame);
    }
    EXPECT_EQ(empty.getState(), BannerView::Init);
    EXPECT_TRUE(net().requests().empty());
}

// Rapid show and hide while the worker completes earlier calls, with latencies that let
// completions overtake each other: the SDK banner ends as the game asked last.
struct ToggleCase {
    // Also becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    bool manualClock;
    double latency;
    double jitter;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerReconciliation : public BannerViewTest,
                             public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(BannerReconciliation, EndsAsAskedLast) {
    const ToggleCase& c = GetParam();
    BannerView* b = makeBanner();
    ASSERT_GE(runUntil([&] { return b->getState() == BannerView::Pending; }, 10.0), 0.0);

    // The options change only after the banner has loaded on the fixture's manual clock, so the
    // case's timing affects just the toggles.
    adsdk::NetworkOptions o = net().options();
    o.manualClock = c.manualClock;
    o.latency = c.latency;
    o.latencyJitter = c.jitter;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        o.seed = seed;
        // configure and not reset, because the loaded banner has to live through all 20 seeds.
        // Each seed therefore starts from the state the one before ended in.
        net().configure(o);
        // The same seed drives the network and the toggles, so the seed printed on failure gives
        // the same sequence of calls again.
        std::mt19937 rng(seed);
        for (int i = 0; i < 30; ++i) {
            (rng() % 2 == 0) ? b->show() : b->hide();
            if (rng() % 3 == 0) {
                if (c.manualClock) {
                    // Half a latency, 0.1 s of 0.2 s, so calls are still under way when the next
                    // ones are made.
                    net().advance(c.latency * 0.5);
                } else {
                    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
                }
            }
        }
        // Only when nothing is left under way can the screen be compared with the last request,
        // which isShowing holds.
        net().drain();
        ASSERT_EQ(sdkVisible(), b->isShowing()) << "seed " << seed;
    }
}

// The first case moves its clock by hand and does not depend on real time; the second runs against
// the wall clock, so thread timing varies from run to run.
INSTANTIATE_TEST_SUITE_P(Clocks, BannerReconciliation,
                         ::testing::Values(ToggleCase{"ManualClockOvertaking", true, 0.2, 1.0},
                                           ToggleCase{"WallClockWorkerRacing", false, 0.0, 0.002}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
