// The interstitial view: load, show, the player's close reported on the SDK's thread, the
// close callback on the next frame, a fresh ad afterwards, the back-off, and a show that
// fails without ever reporting hidden.
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace {

using adsdk::AdKind;
using adsdk::Operation;
using adstest::AdsFixture;
using adstest::FailedShow;
using adstest::kFrame;
using adstest::kLatency;
using kalimo::InterstitialView;

class InterstitialViewTest : public AdsFixture {
  protected:
    InterstitialView* makeView() {
        InterstitialView* v = initAdmob("", "interstitial-unit", "")->interstitialView();
        v->setCloseCallback([this] { ++closes; });
        return v;
    }

    bool loadedWithin(InterstitialView* v, double seconds) {
        return runUntil([&] { return v->isLoaded(); }, seconds) >= 0.0;
    }

    int closes = 0;
};

TEST_F(InterstitialViewTest, ClosedAdCallsBackOnceOnTheNextFrameAndLoadsAFreshOne) {
    InterstitialView* v = makeView();
    ASSERT_TRUE(loadedWithin(v, 5.0));
    EXPECT_EQ(v->getState(), InterstitialView::Pending);

    v->show();
    EXPECT_FALSE(v->isLoaded());
    EXPECT_EQ(v->getState(), InterstitialView::Show);
    v->show();  // nothing more to show
    run(kLatency + kFrame);
    ASSERT_TRUE(net().screen().fullScreen.has_value());
    run(3.0);
    EXPECT_EQ(closes, 0);

    ASSERT_TRUE(net().closeFullScreen());
    frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(v->getState(), InterstitialView::Init);
    // The next SDK ad is made a quarter of a second later.
    EXPECT_NEAR(runUntil([&] { return v->getState() == InterstitialView::Load; }), 0.25,
                3 * kFrame);
    ASSERT_TRUE(loadedWithin(v, 5.0));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(net().requests().size(), 2u);

    // The callback stays set for the next close.
    v->show();
    run(kLatency + kFrame);
    ASSERT_TRUE(net().closeFullScreen());
    run(0.5);
    EXPECT_EQ(closes, 2);
}

TEST_F(InterstitialViewTest, FailedInitialisationsWaitThirtySecondsMoreEachTime) {
    net().scriptOutcome(AdKind::Interstitial, Operation::Initialize,
                        firebase::admob::kAdMobErrorNetworkError);
    net().scriptOutcome(AdKind::Interstitial, Operation::Initialize, adsdk::OUTCOME_INVALID);
    InterstitialView* v = makeView();
    for (float wait : {30.0f, 60.0f}) {
        ASSERT_GE(
            runUntil([&] { return v->getLoadAttempts() > 0 && v->getLoadWait() == wait; }, 400.0),
            0.0);
        EXPECT_EQ(v->getState(), InterstitialView::Init);
        EXPECT_NEAR(runUntil([&] { return v->getState() == InterstitialView::Load; }), wait,
                    3 * kFrame);
    }
    ASSERT_TRUE(loadedWithin(v, 5.0));
    EXPECT_EQ(v->getLoadAttempts(), 0);
}

TEST_F(InterstitialViewTest, EachFailedLoadAfterAGoodInitialisationWaitsThirtySeconds) {
    // A good initialisation resets the count, so load failures alone never grow the wait.
    net().scriptOutcome(AdKind::Interstitial, Operation::LoadAd,
                        firebase::admob::kAdMobErrorNoFill);
    net().scriptOutcome(AdKind::Interstitial, Operation::LoadAd,
                        firebase::admob::kAdMobErrorNoFill);
    InterstitialView* v = makeView();
    ASSERT_TRUE(loadedWithin(v, 100.0));
    auto requests = net().requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        // Load latency, the wait, the re-initialisation's latency and a few frames.
        double gap = requests[i].time - requests[i - 1].time;
        EXPECT_GT(gap, 30.0 + 2 * kLatency);
        EXPECT_LT(gap, 30.0 + 2 * kLatency + 0.5);
    }
}

class InterstitialFailedShow : public InterstitialViewTest,
                               public ::testing::WithParamInterface<FailedShow> {};

TEST_P(InterstitialFailedShow, CountsAsClosedAndLoadsAgain) {
    InterstitialView* v = makeView();
    ASSERT_TRUE(loadedWithin(v, 5.0));
    net().scriptOutcome(AdKind::Interstitial, Operation::Show, GetParam().outcome);
    v->show();
    run(kLatency + 2 * kFrame);
    EXPECT_FALSE(net().screen().fullScreen.has_value());
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(loadedWithin(v, 5.0));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(net().requests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, InterstitialFailedShow,
    ::testing::Values(FailedShow{"InternalError", firebase::admob::kAdMobErrorInternalError},
                      FailedShow{"NoWindowToken", firebase::admob::kAdMobErrorNoWindowToken},
                      FailedShow{"InvalidResult", adsdk::OUTCOME_INVALID}),
    [](const auto& p) { return std::string(p.param.name); });

// An SDK that never says the ad was closed, or never answers the show: the view counts the
// ad closed once it has waited SHOW_TIMEOUT, calls back once and loads the next one.
struct UnansweredInterstitial {
    const char* name;
    bool neverReportsClosing;
    int showOutcome;
};

void PrintTo(const UnansweredInterstitial& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialUnanswered : public InterstitialViewTest,
                               public ::testing::WithParamInterface<UnansweredInterstitial> {};

TEST_P(InterstitialUnanswered, CountsAsClosedAtTheTimeout) {
    adsdk::NetworkOptions o = net().options();
    o.neverReportsClosing = GetParam().neverReportsClosing;
    net().configure(o);
    InterstitialView* v = makeView();
    ASSERT_TRUE(loadedWithin(v, 5.0));
    net().scriptOutcome(AdKind::Interstitial, Operation::Show, GetParam().showOutcome);
    v->show();
    run(3.0);
    net().closeFullScreen();
    const double closedAt = runUntil([&] { return closes > 0; }, 100.0) + 3.0;
    // Counted in the view's steps, which begin once the load's quarter-second wait is over.
    EXPECT_GE(closedAt, InterstitialView::SHOW_TIMEOUT);
    EXPECT_LE(closedAt, InterstitialView::SHOW_TIMEOUT + 0.25 + 3 * kFrame);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(loadedWithin(v, 5.0));
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, InterstitialUnanswered,
                         ::testing::Values(UnansweredInterstitial{"NeverReportsClosing", true, 0},
                                           UnansweredInterstitial{"ShowNeverCompletes", false,
                                                                  adsdk::OUTCOME_NEVER}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(InterstitialViewTest, EmptyUnitNeverLoads) {
    InterstitialView empty("", nullptr, host->admob()->adRequest());
    for (int i = 0; i < 600; ++i) {
        empty.update(kFrame);
    }
    EXPECT_EQ(empty.getState(), InterstitialView::Init);
    empty.show();
    EXPECT_EQ(empty.getState(), InterstitialView::Init);
    EXPECT_TRUE(net().requests().empty());
}

}  // namespace
