// The rewarded-video view: the reward report after the player closes the video (earned,
// closed early, several rewards), the 60 s back-off steps, its "0 or more" wait, and a show
// that fails or gives no result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"

namespace {

using adsdk::AdKind;
using adsdk::Operation;
using adstest::AdsFixture;
using adstest::FailedShow;
using adstest::kFrame;
using adstest::kLatency;
using kalimo::VideoState;
using kalimo::VideoView;

struct Report {
    bool earned;
    float amount;
    std::string type;
    bool showingDuringCall;
    bool loadedDuringCall;
};

class VideoViewTest : public AdsFixture {
  protected:
    VideoView* makeView() {
        view = initAdmob("", "", "video-unit")->videoView();
        view->setCallback([this](bool earned, float amount, const char* type) {
            reports.push_back({earned, amount, type, view->isShowing(), view->isLoaded()});
        });
        return view;
    }

    void loadVideo() {
        ASSERT_GE(runUntil([&] { return view->isLoaded(); }, 10.0), 0.0);
        EXPECT_EQ(view->getState(), VideoState::Pending);
    }

    // Shows the loaded video, keeps it on screen for `watch` seconds, then closes it; the
    // seconds from the close to the report.
    double watchAndClose(double watch) {
        view->show();
        run(kLatency + kFrame);
        EXPECT_TRUE(net().screen().fullScreen.has_value());
        run(watch);
        EXPECT_TRUE(net().closeFullScreen());
        std::size_t before = reports.size();
        return runUntil([&] { return reports.size() > before; }, 5.0);
    }

    VideoView* view = nullptr;
    std::vector<Report> reports;
};

TEST_F(VideoViewTest, WatchedToTheEndReportsTheRewardOnce) {
    makeView();
    loadVideo();
    double after = watchAndClose(5.5);
    EXPECT_GE(after, 0.0);
    EXPECT_LE(after, 3 * kFrame);
    run(1.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].earned);
    EXPECT_EQ(reports[0].amount, 25.0f);
    EXPECT_EQ(reports[0].type, "coins");
    // Already on the way to the next video while the game hears of the reward.
    EXPECT_FALSE(reports[0].showingDuringCall);
    EXPECT_FALSE(reports[0].loadedDuringCall);
    loadVideo();
}

TEST_F(VideoViewTest, ClosedEarlyReportsNoReward) {
    makeView();
    loadVideo();
    EXPECT_GE(watchAndClose(1.0), 0.0);
    run(1.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].earned);
    EXPECT_EQ(reports[0].amount, 0.0f);
    EXPECT_EQ(reports[0].type, "");
}

TEST_F(VideoViewTest, EveryQueuedRewardIsReportedUntilTheCallbackClearsItself) {
    adsdk::NetworkOptions o = net().options();
    o.rewardsPerVideo = 2;
    net().configure(o);
    makeView();
    loadVideo();
    watchAndClose(5.5);
    run(0.1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].earned && reports[1].earned);

    // The game clears its callback from inside it: the second reward finds none.
    int calls = 0;
    view->setCallback([&](bool, float, const char*) {
        ++calls;
        view->setCallback({});
    });
    loadVideo();
    watchAndClose(5.5);
    run(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(VideoViewTest, ShowTwiceShowsOnce) {
    makeView();
    loadVideo();
    view->show();
    EXPECT_TRUE(view->isShowing());
    view->show();
    run(kLatency + kFrame);
    // A second show would have reached the network and failed the showing.
    EXPECT_EQ(firebase::admob::rewarded_video::ShowLastResult().error(), 0);
    EXPECT_TRUE(view->isShowing());
}

TEST_F(VideoViewTest, LoadFailuresWaitSixtySecondsMoreEachTime) {
    for (int i = 0; i < 3; ++i) {
        net().scriptOutcome(AdKind::RewardedVideo, Operation::LoadAd,
                            firebase::admob::kAdMobErrorNetworkError);
    }
    makeView();
    ASSERT_GE(runUntil([&] { return view->isLoaded(); }, 500.0), 0.0);
    auto requests = net().requests();
    ASSERT_EQ(requests.size(), 4u);
    const double waits[] = {60.0, 120.0, 180.0};
    for (std::size_t i = 1; i < requests.size(); ++i) {
        double gap = requests[i].time - requests[i - 1].time;
        EXPECT_GT(gap, waits[i - 1] + kLatency) << "attempt " << i + 1;
        EXPECT_LT(gap, waits[i - 1] + kLatency + 4 * kFrame) << "attempt " << i + 1;
    }
    // A successful load keeps the count.
    EXPECT_EQ(view->getLoadAttempts(), 3);
}

TEST_F(VideoViewTest, FailedInitialisationRetriesSixtySecondsLaterFromStart) {
    net().scriptOutcome(AdKind::RewardedVideo, Operation::Initialize,
                        firebase::admob::kAdMobErrorInternalError);
    makeView();
    ASSERT_GE(runUntil([&] { return view->getLoadAttempts() == 1; }, 10.0), 0.0);
    EXPECT_EQ(view->getState(), VideoState::Start);
    EXPECT_FLOAT_EQ(view->getLoadWait(), 60.0f);
    EXPECT_NEAR(runUntil([&] { return view->getState() == VideoState::Init; }), 60.0, 3 * kFrame);
    loadVideo();
    EXPECT_EQ(view->getLoadAttempts(), 0);
}

TEST_F(VideoViewTest, AWaitOfExactlyZeroStillHoldsTheStep) {
    VideoView v("video-unit", nullptr, host->admob()->adRequest());
    // 1.0 s, counted in quarter seconds: exactly 0 after four frames, so the step waits for
    // a fifth.
    for (int i = 0; i < 4; ++i) {
        v.update(0.25f);
    }
    EXPECT_FLOAT_EQ(v.getLoadWait(), 0.0f);
    EXPECT_EQ(v.getState(), VideoState::Start);
    v.update(0.25f);
    EXPECT_EQ(v.getState(), VideoState::Start);
    v.update(0.25f);
    EXPECT_EQ(v.getState(), VideoState::Init);
}

TEST_F(VideoViewTest, EmptyUnitNeverLeavesStart) {
    VideoView empty("", nullptr, host->admob()->adRequest());
    for (int i = 0; i < 600; ++i) {
        empty.update(kFrame);
    }
    EXPECT_EQ(empty.getState(), VideoState::Start);
    EXPECT_TRUE(net().requests().empty());
}

// An SDK that never says the video was closed, or never answers the show: the showing counts
// as closed at SHOW_TIMEOUT, paying exactly what the SDK reported.
struct UnansweredVideo {
    const char* name;
    int showOutcome;
    double watch;  // seconds before the player closes the video
    bool earned;
};

void PrintTo(const UnansweredVideo& c, std::ostream* os) {
    *os << c.name;
}

class VideoUnanswered : public VideoViewTest,
                        public ::testing::WithParamInterface<UnansweredVideo> {};

TEST_P(VideoUnanswered, ReportsWhatTheSdkReportedOnceAtTheTimeout) {
    adsdk::NetworkOptions o = net().options();
    o.neverReportsClosing = true;
    net().configure(o);
    makeView();
    loadVideo();
    net().scriptOutcome(AdKind::RewardedVideo, Operation::Show, GetParam().showOutcome);
    view->show();
    run(GetParam().watch);
    net().closeFullScreen();
    const double reportedAt = runUntil([&] { return !reports.empty(); }, 100.0) + GetParam().watch;
    EXPECT_NEAR(reportedAt, VideoView::SHOW_TIMEOUT, 3 * kFrame);
    run(1.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].earned, GetParam().earned);
    loadVideo();
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, VideoUnanswered,
                         ::testing::Values(UnansweredVideo{"Watched", 0, 5.5 + kLatency, true},
                                           UnansweredVideo{"ClosedEarly", 0, 2.0, false},
                                           UnansweredVideo{"ShowNeverCompletes",
                                                           adsdk::OUTCOME_NEVER, 8.0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VideoViewTest, ARewardReportedAfterItsShowingNeverPaysForTheNext) {
    adsdk::NetworkOptions o = net().options();
    o.rewardDelay = 1.0;
    net().configure(o);
    makeView();
    loadVideo();
    // Watched, but the reward comes after the view has reported the showing.
    watchAndClose(5.5);
    run(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].earned);
    loadVideo();
    watchAndClose(1.0);
    run(2.0);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].earned);
}

class VideoFailedShow : public VideoViewTest, public ::testing::WithParamInterface<FailedShow> {};

TEST_P(VideoFailedShow, ReportsNoRewardOnceAndLoadsAgain) {
    makeView();
    loadVideo();
    net().scriptOutcome(AdKind::RewardedVideo, Operation::Show, GetParam().outcome);
    view->show();
    run(kLatency + 2 * kFrame);
    EXPECT_FALSE(view->isShowing());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].earned);
    loadVideo();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(net().requests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VideoFailedShow,
                         ::testing::Values(FailedShow{"InternalError",
                                                      firebase::admob::kAdMobErrorInternalError},
                                           FailedShow{"InvalidResult", adsdk::OUTCOME_INVALID}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
