// Answers that come after the player has moved on: a reward after the player left the dialog
// and the scene, a reward after the next video was requested, an interstitial that ends after
// the player left its scene. None of them pays, switches a scene or stops the game.
#include <gtest/gtest.h>

#include <string>

#include "ad_play.h"

namespace faults::ads {
namespace {

// Shared ending of each test here. The step-by-step checks live in the script itself, so this only
// judges the run as a whole. A fatal ASSERT leaves just this helper, not the calling test, which
// is enough as long as the call stays the test's last statement.
void expectPlayed(const Played& played, const std::string& script) {
    // Checked first and fatal: a run cut off at the limit that play() sets has no exit status or
    // dump worth judging.
    ASSERT_FALSE(played.exit.timedOut) << played.exit.output;
    // Not fatal, so the dump is still checked after a failed expect. The script is printed too,
    // because it is pieced together from several parts and the failing step is hard to find
    // otherwise.
    EXPECT_TRUE(played.exit.ok()) << played.exit.output << "\n--- script\n" << script;
    // Only the dump's presence is required; its contents are left to the script's expects.
    ASSERT_TRUE(played.dump.has_value());
}

// The booster row's remove offered for a video the player closes early: nothing is granted,
// whatever reward is still on its way from an earlier video.
constexpr const char* kRemoveVideoClosedEarly =
    "until ads.video.loaded == true within 60s\n"
    "expect items.removeVideoBadge.visible == true\n"
    "tap removeButton\n"
    "expect fields.videoWaiting == true\n"
    "until ads.video.visible == true within 3s\n"
    "wait 1s\n"
    "tap testAdClose\n"
    "until ads.video.state != 5 within 45s\n"
    "wait 2f\n"
    "expect fields.videoWaiting == false\n"
    "expect state == 1\n"
    "expect fields.freeRemove == false\n";

// The times depend on each other. The reward comes 3 s after the close, but the dialog must stop
// waiting within 2 s, so it gives up unpaid first. The 4 s on the home screen then outlast the
// delay, so the reward has landed before the new game starts. The second video is closed after 1 s
// instead of 5.5 s and earns nothing itself, so a freeRemove seen there could only stem from the
// old reward.
TEST(LateAnswers, ARewardAfterThePlayerLeftTheDialogAndTheScenePaysNothing) {
    // The std::string is needed because kToGame is a plain pointer, and two pointers can't be
    // joined with +. The video is awaited at home, so it is ready when the dialog offers it; the
    // home check that opens kToGame then passes at once.
    const std::string script = std::string(
                                   "until scene == GAME2VEXMORHome within 10s\n"
                                   "until ads.video.loaded == true within 10s\n") +
                               kToGame +
                               "until state == 26 within 3s\n"
                               "tap continueRemoveButton\n"
                               "until ads.video.visible == true within 3s\n"
                               "wait 5.5s\n"
                               "tap testAdClose\n"
                               "until fields.videoWaiting == false within 2s\n"
                               "expect state == 26\n"
                               "expect fields.freeRemove == false\n"
                               // Out of the offer and the game before the reward lands.
                               "tap continueCloseButton\n"
                               "until state == 3 within 2s\n"
                               "tap overHomeButton\n"
                               "until scene == GAME2VEXMORHome within 3s\n"
                               "wait 4s\n"
                               "tap playButton\n"
                               "until scene == GAME2VEXMORGame within 5s\n"
                               "wait 2f\n"
                               "expect state == 1\n" +
                               kRemoveVideoClosedEarly +
                               "expect globals.kiv_coin == 5\n"
                               "tap pauseButton\n"
                               "expect state == 15\n";
    // The "lost" board has no move, which brings up state 26 without any play. The 5 coins are the
    // same 5 the script expects at the end, so change both together.
    expectPlayed(play({"lost", 5, 0}, "reward-delay=3", script), script);
}

// The delay of 50 s must stay above the 45 s limit on leaving state 5; otherwise the reward could
// arrive while the first showing still counts, and freeRemove would rightly be true.
TEST(LateAnswers, ARewardAfterTheNextVideoWasRequestedPaysNothing) {
    // The close is never reported and the reward comes after the views' wait: by then the
    // showing counted as unpaid and the next video was asked for.
    const std::string script = std::string(
                                   "until scene == GAME2VEXMORHome within 10s\n"
                                   "until ads.video.loaded == true within 10s\n") +
                               kToGame +
                               "tap removeButton\n"
                               "until ads.video.visible == true within 3s\n"
                               "wait 5.5s\n"
                               "tap testAdClose\n"
                               "until ads.video.state != 5 within 45s\n"
                               "wait 2f\n"
                               "expect fields.videoWaiting == false\n"
                               "expect fields.freeRemove == false\n"
                               "expect ads.requests.last.kind == video\n"
                               // The reward lands 50 s after the close.
                               "wait 15s\n" +
                               kRemoveVideoClosedEarly +
                               "drag 5,0 5,1 5,2\n"
                               "until globals.kiv_scoreNew == 24 within 3s\n";
    // The closing drag runs along the chain of 3s in the bottom row of "play", so this fixture is
    // required.
    expectPlayed(play({"play", 5, 0}, "never-reports-closing=true,reward-delay=50", script),
                 script);
}

// Here the reward is not delayed, so the swap is granted although the close is never reported. The
// app leaves once with the ad on screen and once after the close; videoWaiting must still be true
// after the second return, so coming back doesn't end the wait. The free swap is then used up by
// one exchange of two tiles, with the coins still at 5.
TEST(LateAnswers, TheAppLeavingAndComingBackWhileAVideoHangsChangesNothing) {
    const std::string script = std::string(
                                   "until scene == GAME2VEXMORHome within 10s\n"
                                   "until ads.video.loaded == true within 10s\n") +
                               kToGame +
                               "tap swapButton\n"
                               "until ads.video.visible == true within 3s\n"
                               "background\n"
                               "wait 1s\n"
                               "foreground\n"
                               "wait 5.5s\n"
                               "tap testAdClose\n"
                               "wait 1s\n"
                               "background\n"
                               "wait 1s\n"
                               "foreground\n"
                               "expect fields.videoWaiting == true\n"
                               "until ads.video.state != 5 within 45s\n"
                               "wait 2f\n"
                               "expect fields.videoWaiting == false\n"
                               "expect state == 27\n"
                               "expect fields.freeSwap == true\n"
                               "tap tileSprites.0.2\n"
                               "tap tileSprites.0.3\n"
                               "until state == 1 within 3s\n"
                               "expect fields.freeSwap == false\n"
                               "expect globals.kiv_coin == 5\n"
                               "expect globals.kiv_coinValue3Swap == 20\n";
    expectPlayed(play({"play", 5, 0}, "never-reports-closing=true", script), script);
}

// The 50 s in the tutorial outlast the 45 s that the other scripts allow a hanging ad, so the
// scene is checked after the home's wait has had time to run out.
TEST(LateAnswers, AnInterstitialEndingAfterThePlayerLeftTheHomeSwitchesNoScene) {
    // kToGame doesn't fit here: it expects the game within 5 s of the tap, while the interstitial
    // holds the player at home.
    const std::string script =
        "until scene == GAME2VEXMORHome within 10s\n"
        "until ads.interstitial.loaded == true within 10s\n"
        "wait 10f\n"
        "tap playButton\n"
        "until ads.interstitial.visible == true within 2s\n"
        "tap testAdClose\n"
        "wait 1s\n"
        "expect scene == GAME2VEXMORHome\n"
        // Off to the tutorial by the options while the home still waits for the close.
        "tap optionButton\n"
        "tap optionTutorialButton\n"
        "until scene == GAME2TUTORIAL within 3s\n"
        "wait 50s\n"
        "expect scene == GAME2TUTORIAL\n"
        "expect ads.interstitial.state != 4\n";
    // The launch count of 1 makes the first play try an interstitial, which the script relies on.
    expectPlayed(play({"play", 5, 1}, "never-reports-closing=true", script), script);
}

// Home is tapped while the scene still waits for the close, so it gets 60 s to appear, against 3 s
// in the first test where nothing hangs. The second game then has to start from score 0 and react
// to the pause button, which shows that the old wait no longer holds it.
TEST(LateAnswers, GoingHomeFromAGameOverWhoseInterstitialHangsGetsHomeAndPlaysOn) {
    const std::string script = std::string("until scene == GAME2VEXMORHome within 10s\n") +
                               kToGame +
                               "until state == 26 within 3s\n"
                               "until ads.interstitial.loaded == true within 10s\n"
                               "tap continueCloseButton\n"
                               "until state == 3 within 2s\n"
                               "tap overNewGameButton\n"
                               "until ads.interstitial.visible == true within 2s\n"
                               "tap testAdClose\n"
                               "wait 2s\n"
                               "expect fields.stepRunning == false\n"
                               "tap overHomeButton\n"
                               "until scene == GAME2VEXMORHome within 60s\n"
                               "wait 10f\n"
                               "tap playButton\n"
                               "until scene == GAME2VEXMORGame within 5s\n"
                               "wait 2f\n"
                               "expect state == 1\n"
                               "expect globals.kiv_score == 0\n"
                               "tap pauseButton\n"
                               "expect state == 15\n";
    // With a launch count of 0 the first play goes straight to the game, leaving the interstitial
    // for the game-over dialog.
    expectPlayed(play({"lost", 5, 0}, "never-reports-closing=true", script), script);
}

}  // namespace
}  // namespace faults::ads
