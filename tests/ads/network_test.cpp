// The simulated ad network: completions on its worker thread at the latency of its clock,
// the requests it records, scripted outcomes, seeded fill, and objects that go away with
// completions still pending.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "adsdk/network.h"
#include "firebase/admob.h"

namespace {

using adsdk::AdKind;
using adsdk::Network;
using adsdk::Operation;
namespace admob = firebase::admob;

// Every test starts on a reset network whose clock moves only through advance, with a latency of
// one second. One advance(1.0) therefore completes an ordinary call made just before it, and a
// test that needs one step finished before the next puts an advance between them.
class NetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        adsdk::NetworkOptions o;
        o.manualClock = true;
        o.latency = 1.0;
        // The reset comes before the App and admob::Initialize. A test that resets again has to
        // call Initialize again too, while configure changes options without that.
        Network::instance().reset(o);
        app.reset(firebase::App::Create({}, nullptr, nullptr));
        ASSERT_EQ(admob::Initialize(*app, "app"), firebase::kInitResultSuccess);
    }
    // Runs before the fixture's members are destroyed, so the network is reset while app still
    // exists.
    void TearDown() override { Network::instance().reset(); }

    Network& net() { return Network::instance(); }
    std::unique_ptr<firebase::App> app;
};

TEST_F(NetworkTest, CompletesAtItsLatencyOnTheWorkerThread) {
    admob::InterstitialAd ad;
    // Starts as true so that the check below also fails if the call-back never ran. Atomic,
    // because the worker writes it and the test thread reads it.
    std::atomic<bool> onMain{true};
    std::atomic<int> calls{0};
    const auto mainId = std::this_thread::get_id();
    firebase::FutureBase f = ad.Initialize(nullptr, "unit");
    f.OnCompletion([&](const firebase::FutureBase&) {
        onMain = std::this_thread::get_id() == mainId;
        ++calls;
    });
    // One hundredth short of the latency, so still pending. The next step brings the clock to
    // exactly 1.0, which already counts as due.
    net().advance(0.99);
    EXPECT_EQ(f.status(), firebase::kFutureStatusPending);
    net().advance(0.01);
    EXPECT_EQ(f.status(), firebase::kFutureStatusComplete);
    EXPECT_EQ(f.error(), 0);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(onMain.load());

    // A call-back attached after completion still runs on the worker, once.
    std::atomic<bool> lateOnMain{true};
    f.OnCompletion(
        [&](const firebase::FutureBase&) { lateOnMain = std::this_thread::get_id() == mainId; });
    // Moves the clock by nothing, but lets the worker run what is already due.
    net().advance(0.0);
    EXPECT_FALSE(lateOnMain.load());
}

TEST_F(NetworkTest, RecordsEveryRequestWithItsExtras) {
    admob::InterstitialAd ad;
    ad.Initialize(nullptr, "unit-i");
    net().advance(1.0);
    const char* words[] = {"puzzle"};
    admob::KeyValuePair extras[] = {{"npa", "1"}};
    admob::AdRequest r;
    // The request takes plain arrays with separate counts, so words and extras must live until
    // LoadAd has been called.
    r.keywords = words;
    r.keywordCount = 1;
    r.extras = extras;
    r.extrasCount = 1;
    r.birthdayYear = 1994;
    ad.LoadAd(r);
    admob::rewarded_video::LoadAd("unit-v", admob::AdRequest{});

    // Read with no advance after the two loads: a request is recorded when LoadAd is called, not
    // when it completes.
    auto requests = net().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, AdKind::Interstitial);
    EXPECT_EQ(requests[0].adUnitId, "unit-i");
    EXPECT_EQ(requests[0].extra("npa"), "1");
    EXPECT_EQ(requests[0].keywords, std::vector<std::string>{"puzzle"});
    EXPECT_EQ(requests[0].birthdayYear, 1994);
    EXPECT_EQ(requests[1].kind, AdKind::RewardedVideo);
    // A missing extra is an empty optional, which keeps it apart from an extra with an empty
    // value.
    EXPECT_FALSE(requests[1].extra("npa").has_value());
}

TEST_F(NetworkTest, ScriptedOutcomesComeFirstInOrder) {
    // Three outcomes are queued for four ads. Each call uses up one, so a gets the network error,
    // b the invalid future, c no answer, and d finds the queue empty and succeeds.
    net().scriptOutcome(AdKind::Interstitial, Operation::Initialize,
                        admob::kAdMobErrorNetworkError);
    net().scriptOutcome(AdKind::Interstitial, Operation::Initialize, adsdk::OUTCOME_INVALID);
    net().scriptOutcome(AdKind::Interstitial, Operation::Initialize, adsdk::OUTCOME_NEVER);
    admob::InterstitialAd a, b, c, d;
    auto fa = a.Initialize(nullptr, "u");
    auto fb = b.Initialize(nullptr, "u");
    auto fc = c.Initialize(nullptr, "u");
    auto fd = d.Initialize(nullptr, "u");
    // A hundred times the latency, so c is shown to be unanswered and not merely slow.
    net().advance(100.0);
    EXPECT_EQ(fa.status(), firebase::kFutureStatusComplete);
    EXPECT_EQ(fa.error(), admob::kAdMobErrorNetworkError);
    // An invalid outcome spoils the returned future itself, and the ad's last result agrees with
    // it.
    EXPECT_EQ(fb.status(), firebase::kFutureStatusInvalid);
    EXPECT_EQ(b.InitializeLastResult().status(), firebase::kFutureStatusInvalid);
    EXPECT_EQ(fc.status(), firebase::kFutureStatusPending);
    EXPECT_EQ(fd.error(), 0);
}

TEST_F(NetworkTest, FillIsTheSameForTheSameSeed) {
    // Plays sixteen loads at a fill rate of one half and returns their errors, 0 for a filled one.
    // Setting the seed through configure has to restart the random sequence, or the second run
    // with 7 would carry on where the first one stopped.
    auto fills = [&](std::uint32_t seed) {
        adsdk::NetworkOptions o = net().options();
        o.seed = seed;
        o.fillRate = 0.5;
        net().configure(o);
        std::vector<int> errors;
        admob::rewarded_video::Initialize();
        net().advance(1.0);
        for (int i = 0; i < 16; ++i) {
            auto f = admob::rewarded_video::LoadAd("u", admob::AdRequest{});
            net().advance(1.0);
            errors.push_back(f.error());
        }
        return errors;
    };
    auto first = fills(7);
    EXPECT_EQ(fills(7), first);
    // Both outcomes must occur within the sixteen loads. If all were filled or all refused, the
    // equal runs above would prove nothing about the seed.
    EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), admob::kAdMobErrorNoFill), 0);
}

TEST_F(NetworkTest, ShowsFailAtTheirRateTheSameForTheSameSeed) {
    // Plays sixteen rounds of load, show and close, and returns the errors of the shows. The
    // remaining options are copied from the running network, so only the seed and the failure rate
    // differ between calls.
    auto shows = [&](std::uint32_t seed, double rate) {
        adsdk::NetworkOptions o = net().options();
        o.seed = seed;
        o.showFailureRate = rate;
        net().configure(o);
        std::vector<int> errors;
        admob::rewarded_video::Initialize();
        net().advance(1.0);
        for (int i = 0; i < 16; ++i) {
            admob::rewarded_video::LoadAd("u", admob::AdRequest{});
            net().advance(1.0);
            auto f = admob::rewarded_video::Show(nullptr);
            net().advance(1.0);
            errors.push_back(f.error());
            // The result is not checked, since a show that failed has left nothing on screen to
            // close. The advance by zero then delivers the closing before the next load.
            net().closeFullScreen();
            net().advance(0.0);
        }
        return errors;
    };
    const std::vector<int> first = shows(7, 0.5);
    EXPECT_EQ(shows(7, 0.5), first);
    EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), admob::kAdMobErrorInternalError), 0);
    // The same seed at rate zero gives sixteen successes, so the failures above come from the
    // rate.
    const std::vector<int> none = shows(7, 0.0);
    EXPECT_EQ(std::count(none.begin(), none.end(), 0), 16);
}

TEST_F(NetworkTest, AdsWithoutTheAdMobLayerReportUninitialized) {
    // Undoes the fixture's Initialize but leaves the App alive. The banner call still returns a
    // future, and the error is read from that.
    admob::Terminate();
    admob::BannerView banner;
    auto f = banner.Initialize(nullptr, "u", {admob::kAdSizeStandard, 320, 50});
    net().advance(1.0);
    EXPECT_EQ(f.error(), admob::kAdMobErrorUninitialized);
}

TEST_F(NetworkTest, DeletedObjectGetsNoLateCompletion) {
    std::atomic<int> calls{0};
    {
        // The banner dies at the end of this block, before the clock has moved, so its completion
        // is still pending. The counter lives outside the block to be readable afterwards.
        admob::BannerView banner;
        banner.Initialize(nullptr, "u", {admob::kAdSizeStandard, 320, 50})
            .OnCompletion([&](const firebase::FutureBase&) { ++calls; });
    }
    net().advance(5.0);
    EXPECT_EQ(calls.load(), 0);
}

// Notes what a game polling the video would read of it when the reward arrives.
class WatchingListener : public admob::rewarded_video::PollableRewardListener {
  public:
    void OnRewarded(admob::rewarded_video::RewardItem reward) override {
        // Read before the reward is passed on, to catch the state at the moment of the call.
        // Passing it on to the base class is what lets PollReward find it.
        stateAtReward = admob::rewarded_video::presentation_state();
        PollableRewardListener::OnRewarded(std::move(reward));
    }
    // Stays at -1 until a reward arrives.
    std::atomic<int> stateAtReward{-1};
};

TEST_F(NetworkTest, RewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    WatchingListener listener;
    // The network is handed a pointer to a local object, so the test sets the listener back to
    // null before the object goes out of scope.
    admob::rewarded_video::SetListener(&listener);
    admob::rewarded_video::Initialize();
    net().advance(1.0);
    // One full round: a second to load, a second for the show to complete, then the watched time.
    // Watching counts from when the video is on screen, so the latency of the show is not part of
    // it.
    auto play = [&](double watched) {
        admob::rewarded_video::LoadAd("u", admob::AdRequest{});
        net().advance(1.0);
        admob::rewarded_video::Show(nullptr);
        net().advance(1.0);
        EXPECT_TRUE(net().screen().fullScreen.has_value());
        net().advance(watched);
        EXPECT_TRUE(net().closeFullScreen());
        net().advance(0.0);
        EXPECT_EQ(admob::rewarded_video::presentation_state(),
                  admob::rewarded_video::kPresentationStateHidden);
    };
    admob::rewarded_video::RewardItem item;
    // 4.9 seconds pay nothing, while exactly 5.0 pay: reaching the end is enough.
    play(4.9);
    EXPECT_FALSE(listener.PollReward(&item));
    play(5.0);
    // Queued while the video still covers the screen, so it is there once it reads hidden.
    EXPECT_EQ(listener.stateAtReward.load(), admob::rewarded_video::kPresentationStateCoveringUI);
    ASSERT_TRUE(listener.PollReward(&item));
    EXPECT_EQ(item.amount, 10.0f);
    EXPECT_EQ(item.reward_type, "coins");
    // Polling takes the reward out of the queue, so a second poll finds none.
    EXPECT_FALSE(listener.PollReward(&item));
    admob::rewarded_video::SetListener(nullptr);
}

TEST_F(NetworkTest, LateRewardComesAtItsDelayAfterTheVideoReadsHidden) {
    adsdk::NetworkOptions o = net().options();
    o.rewardDelay = 2.0;
    net().configure(o);
    WatchingListener listener;
    admob::rewarded_video::SetListener(&listener);
    admob::rewarded_video::Initialize();
    net().advance(1.0);
    admob::rewarded_video::LoadAd("u", admob::AdRequest{});
    net().advance(1.0);
    admob::rewarded_video::Show(nullptr);
    net().advance(1.0);
    // Longer than the five seconds that earn the reward, so only its delay is left to test.
    net().advance(5.5);
    ASSERT_TRUE(net().closeFullScreen());
    net().advance(0.0);
    EXPECT_EQ(admob::rewarded_video::presentation_state(),
              admob::rewarded_video::kPresentationStateHidden);
    admob::rewarded_video::RewardItem item;
    // 1.9 seconds after the close is short of the delay of 2.0. The next step makes it 2.1, and
    // the reward is there.
    net().advance(1.9);
    EXPECT_FALSE(listener.PollReward(&item));
    net().advance(0.2);
    EXPECT_EQ(listener.stateAtReward.load(), admob::rewarded_video::kPresentationStateHidden);
    EXPECT_TRUE(listener.PollReward(&item));
    EXPECT_FALSE(listener.PollReward(&item));
    admob::rewarded_video::SetListener(nullptr);
}

TEST_F(NetworkTest, ShowOutcomeListsAnswerTheFirstShowsAfterReset) {
    adsdk::NetworkOptions o = net().options();
    // Used up one per show: the first video show stays pending, the second fails, and the third
    // finds the list empty and succeeds.
    o.videoShowOutcomes = {adsdk::OUTCOME_NEVER, admob::kAdMobErrorInternalError};
    o.interstitialShowOutcomes = {adsdk::OUTCOME_INVALID};
    // The options were copied from the running network, so the manual clock and the latency
    // survive this reset.
    net().reset(o);
    ASSERT_EQ(admob::Initialize(*app, "app"), firebase::kInitResultSuccess);
    admob::rewarded_video::Initialize();
    net().advance(1.0);
    auto show = [&] {
        admob::rewarded_video::LoadAd("u", admob::AdRequest{});
        net().advance(1.0);
        auto f = admob::rewarded_video::Show(nullptr);
        net().advance(1.0);
        return f;
    };
    EXPECT_EQ(show().status(), firebase::kFutureStatusPending);
    EXPECT_EQ(show().error(), admob::kAdMobErrorInternalError);
    EXPECT_EQ(show().error(), 0);

    admob::InterstitialAd ad;
    ad.Initialize(nullptr, "u");
    net().advance(1.0);
    ad.LoadAd(admob::AdRequest{});
    net().advance(1.0);
    // The invalid future comes back from the call itself, so no advance is needed.
    EXPECT_EQ(ad.Show().status(), firebase::kFutureStatusInvalid);
}

TEST_F(NetworkTest, UnattendedShowingsCloseThemselvesOneAtATime) {
    adsdk::NetworkOptions o = net().options();
    o.autoCloseAfter = 6.0;
    net().configure(o);
    admob::rewarded_video::PollableRewardListener listener;
    admob::rewarded_video::SetListener(&listener);
    admob::rewarded_video::Initialize();
    net().advance(1.0);
    admob::rewarded_video::LoadAd("u", admob::AdRequest{});
    net().advance(1.0);
    admob::rewarded_video::Show(nullptr);
    net().advance(1.0);
    // Closed by the player early; the next showing must not inherit the first one's timer.
    ASSERT_TRUE(net().closeFullScreen());
    net().advance(0.0);
    admob::rewarded_video::LoadAd("u", admob::AdRequest{});
    net().advance(1.0);
    admob::rewarded_video::Show(nullptr);
    // Take the first video as shown at 0 and closed at once. The second appears at 2, after its
    // load and show latency. The first timer would have run out at 6; the clock next goes to 6.5,
    // with the second video still up, and then to 8, when its own six seconds are over.
    net().advance(1.0);
    net().advance(4.5);  // the first timer's time has passed
    EXPECT_TRUE(net().screen().fullScreen.has_value());
    net().advance(1.5);
    EXPECT_FALSE(net().screen().fullScreen.has_value());
    admob::rewarded_video::RewardItem item;
    EXPECT_TRUE(listener.PollReward(&item));  // six seconds watched
    // Only one reward in all: the first video was closed with no time watched.
    EXPECT_FALSE(listener.PollReward(&item));
    admob::rewarded_video::SetListener(nullptr);
}

}  // namespace
