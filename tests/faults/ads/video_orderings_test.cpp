// Every order of a rewarded video's answers (shown, reward, closed, failed, never closed,
// never shown, late) against the booster row's remove and swap and the continue offer's, with
// the player tapping buttons, the board and the keys before, during and after the video. The
// game always plays on, and the booster is granted, for nothing, exactly when the video was
// watched to its end.
#include <gtest/gtest.h>

#include <string>

#include "ad_play.h"

namespace faults::ads {
namespace {

// Where the video is offered.
struct VideoPlace {
    const char* name;
    Start start;
    const char* reach;    // from the home scene to the moment the offer can be made
    const char* offer;    // the button that offers the video
    const char* meddle;   // taps while the scene waits for the answer (no video on screen)
    const char* covered;  // taps while the video covers the screen (not on its Close)
    int offeredState;     // the scene's state while it waits, and after an unpaid answer
    int grantedState;
    const char* freeFlag;
    const char* use;    // uses the granted booster, back to the state that plays on
    const char* back;   // from there to a new game's play
    const char* again;  // a second video, closed early, pays nothing (empty: not offered)
};

constexpr const char* kContinueMeddle =
    "tap pauseButton\n"
    "tap continueRemoveButton\n"
    "tap continueSwapButton\n"
    "tap continueCloseButton\n"
    "tap 400 640\n"
    "key back\n"
    "key home\n";
constexpr const char* kBoosterMeddle =
    "tap pauseButton\n"
    "tap removeButton\n"
    "tap swapButton\n"
    "tap hintButton\n"
    "tap tileSprites.2.2\n"
    "key back\n"
    "key home\n";
constexpr const char* kCovered =
    "tap 400 640\n"
    "tap 176 1033\n"
    "key back\n";
constexpr const char* kContinueBack =
    "tap continueCloseButton\n"
    "until state == 3 within 2s\n"
    "tap overNewGameButton\n"
    // An interstitial may come first; one that is never reported closed is waited out.
    "until state == 1 within 60s\n";
constexpr const char* kAgainCloseEarly =
    "until ads.video.loaded == true within 10s\n"
    "tap continueRemoveButton\n"
    "expect fields.videoWaiting == true\n"
    "until ads.video.visible == true within 3s\n"
    "wait 1s\n"
    "tap testAdClose\n"
    "until ads.video.state != 5 within 45s\n"
    "wait 2f\n"
    "expect fields.videoWaiting == false\n"
    "expect state == 26\n"
    "expect fields.freeRemove == false\n";

const VideoPlace kVideoPlaces[] = {
    {"continue_remove",
     {"lost", 5, 0},
     "until state == 26 within 3s\n",
     "continueRemoveButton",
     kContinueMeddle,
     kCovered,
     26,
     34,
     "freeRemove",
     "tap tileSprites.5.0\n"
     "expect fields.freeRemove == false\n"
     "until state == 26 within 5s\n",
     kContinueBack,
     kAgainCloseEarly},
    {"continue_swap",
     {"lost", 5, 0},
     "until state == 26 within 3s\n",
     "continueSwapButton",
     kContinueMeddle,
     kCovered,
     26,
     27,
     "freeSwap",
     "tap tileSprites.0.0\n"
     "tap tileSprites.0.1\n"
     "until state == 26 within 5s\n"
     "expect fields.freeSwap == false\n",
     kContinueBack,
     kAgainCloseEarly},
    {"booster_remove",
     {"play", 5, 0},
     "until state == 1 within 2s\n",
     "removeButton",
     kBoosterMeddle,
     kCovered,
     1,
     34,
     "freeRemove",
     "tap tileSprites.0.2\n"
     "expect fields.freeRemove == false\n"
     "until state == 1 within 3s\n",
     "",
     ""},
    {"booster_swap",
     {"play", 5, 0},
     "until state == 1 within 2s\n",
     "swapButton",
     kBoosterMeddle,
     kCovered,
     1,
     27,
     "freeSwap",
     "tap tileSprites.0.2\n"
     "tap tileSprites.0.3\n"
     "until state == 1 within 3s\n"
     "expect fields.freeSwap == false\n",
     "",
     ""},
};

// The network's answers, in the order the player meets them. In the lines, "@M" stands for
// the place's taps while the scene waits and "@C" for its taps on the covering video.
struct VideoAnswer {
    const char* name;
    const char* ads;
    const char* lines;
    bool earned;
    const char* after = "";  // right after the answer
    bool instant = false;    // answered before the player can tap (a show without a result)
    // The network never reports closing: no reward can come late, and a second video would
    // only wait the views' time out again.
    bool neverCloses = false;
    // The answer comes only when the views stop waiting for the showing.
    bool waitedOut = false;
};

const VideoAnswer kVideoAnswers[] = {
    {"watched", "",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "@C"
     "wait 5.5s\n"
     "tap testAdClose\n",
     true},
    {"closed_early", "",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "@C"
     "wait 1s\n"
     "tap testAdClose\n",
     false},
    {"closes_itself_watched", "auto-close-after=6",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "@C",
     true},
    {"two_rewards", "rewards-per-video=2",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "wait 5.5s\n"
     "tap testAdClose\n",
     true},
    {"show_fails", "video-show-outcomes=4", "@M", false},
    {"show_invalid", "video-show-outcomes=invalid", "", false, "", true},
    {"show_never_answers", "video-show-outcomes=never",
     "@M"
     "wait 5s\n"
     "expect fields.videoWaiting == true\n"
     "@M",
     false, "", false, false, true},
    {"never_closed_watched", "never-reports-closing=true",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "@C"
     "wait 5.5s\n"
     "tap testAdClose\n"
     "until ads.video.visible == false within 1s\n"
     "wait 1s\n"
     "expect fields.videoWaiting == true\n"
     "@M",
     true, "", false, true, true},
    {"never_closed_early", "never-reports-closing=true",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "wait 1s\n"
     "tap testAdClose\n"
     "until ads.video.visible == false within 1s\n"
     "wait 1s\n"
     "expect fields.videoWaiting == true\n"
     "@M",
     false, "", false, true, true},
    // The player leaves it on screen past the views' wait: the game goes on beneath it and
    // is there when the player closes it at last.
    {"never_closed_left_on_screen", "never-reports-closing=true",
     "@M"
     "until ads.video.visible == true within 3s\n"
     "@C",
     false,
     "expect ads.video.visible == true\n"
     "tap testAdClose\n"
     "wait 2f\n",
     false, true, true},
    // Within the poll after the close the reward still counts.
    {"reward_just_late", "reward-delay=0.01",
     "until ads.video.visible == true within 3s\n"
     "wait 5.5s\n"
     "tap testAdClose\n",
     true},
    // After the answer has gone out it pays neither this video nor the next.
    {"reward_after_the_answer", "reward-delay=1",
     "until ads.video.visible == true within 3s\n"
     "@C"
     "wait 5.5s\n"
     "tap testAdClose\n",
     false},
};

std::string expand(std::string lines, const VideoPlace& place) {
    for (auto [mark, text] : {std::pair{"@M", place.meddle}, std::pair{"@C", place.covered}}) {
        for (std::size_t at; (at = lines.find(mark)) != std::string::npos;) {
            lines.replace(at, 2, text);
        }
    }
    return lines;
}

std::string videoScript(const VideoPlace& place, const VideoAnswer& answer) {
    const std::string offered = std::to_string(place.offeredState);
    std::string s;
    s += "until scene == GAME2VEXMORHome within 10s\n";
    s += "until ads.video.loaded == true within 10s\n";
    s += "wait 10f\n";
    s += "tap playButton\n";
    s += "until scene == GAME2VEXMORGame within 5s\n";
    s += "wait 2f\n";
    s += place.reach;
    s += "expect globals.kiv_coin == 5\n";
    s += "tap " + std::string(place.offer) + "\n";
    if (!answer.instant) {
        s += "expect fields.videoWaiting == true\n";
        s += "expect fields.stepRunning == false\n";
    }
    s += expand(answer.lines, place);
    // The one answer, within the views' longest wait for a showing (45 s from the offer, of
    // which the lines above took some): the scene is never held for a minute. A long wait
    // runs mostly as plain frames: checking every frame costs a dump each.
    if (answer.waitedOut) {
        s += "wait 30s\n";
        s += "expect fields.videoWaiting == true\n";
        s += "until ads.video.state != 5 within 15s\n";
    } else {
        s += "until ads.video.state != 5 within 45s\n";
    }
    s += "wait 2f\n";
    s += "expect fields.videoWaiting == false\n";
    s += "expect fields.stepRunning == true\n";
    s += answer.after;
    s += "expect ads.video.visible == false\n";
    const std::string free = std::string("fields.") + place.freeFlag;
    if (answer.earned) {
        s += "expect state == " + std::to_string(place.grantedState) + "\n";
        s += "expect " + free + " == true\n";
        s += place.use;
    } else {
        s += "expect state == " + offered + "\n";
        s += "expect " + free + " == false\n";
    }
    // Granted for nothing, or not at all: no coin and no price moved.
    s += "expect globals.kiv_coin == 5\n";
    s += "expect globals.kiv_coinValue1Remove == 20\n";
    s += "expect globals.kiv_coinValue3Swap == 20\n";
    // A late reward lands here, while the game plays on.
    s += "wait 2s\n";
    if (!answer.neverCloses) {
        s += place.again;
    }
    s += place.back;
    s += "expect state == 1\n";
    s += "tap pauseButton\n";
    s += "until state == 2 within 2s\n";
    s += "tap pauseResumeButton\n";
    s += "until state == 1 within 3s\n";
    s += "expect fields.stepRunning == true\n";
    s += "expect fields.freeRemove == false\n";
    if (std::string(place.start.fixture) == "play") {
        // The board's one chain still merges (the board is lost after it).
        s += "drag 5,0 5,1 5,2\n";
        s += "until globals.kiv_scoreNew == 24 within 3s\n";
    }
    return s;
}

class VideoOrdering : public ::testing::TestWithParam<Ordering<VideoPlace, VideoAnswer>> {};

TEST_P(VideoOrdering, PlaysOnAndGrantsExactlyAWatchedVideo) {
    const VideoPlace& place = *GetParam().place;
    const VideoAnswer& answer = *GetParam().answer;
    const std::string script = videoScript(place, answer);
    const Played played = play(place.start, answer.ads, script);
    ASSERT_FALSE(played.exit.timedOut) << played.exit.output;
    EXPECT_TRUE(played.exit.ok()) << played.exit.output << "\n--- script\n" << script;
    ASSERT_TRUE(played.dump.has_value());
    EXPECT_EQ((*played.dump)["scene"], "GAME2VEXMORGame");
    EXPECT_EQ((*played.dump)["globals"]["kiv_coin"], 5);
}

INSTANTIATE_TEST_SUITE_P(Answers, VideoOrdering,
                         ::testing::ValuesIn(orderings(kVideoPlaces, kVideoAnswers, true)),
                         OrderingName());

}  // namespace
}  // namespace faults::ads
