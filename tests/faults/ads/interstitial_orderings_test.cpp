// Every order of an interstitial's answers (shown and closed, closing itself, failed, never
// shown, never reported closed, left on screen) where the game shows one: on the home screen
// before play, and after a game-over dialog. The player taps meanwhile; the game always goes
// on to play, once.
#include <gtest/gtest.h>

#include <string>

#include "ad_play.h"

namespace faults::ads {
namespace {

struct InterstitialPlace {
    const char* name;
    Start start;
    const char* reach;   // to the moment the interstitial is asked for, right before it
    const char* held;    // an expect that holds while the scene waits for the close
    const char* meddle;  // taps while the scene waits with no ad on screen
    const char* on;      // from the close to a game in play
    const char* last;    // a move at the end
};

const InterstitialPlace kInterstitialPlaces[] = {
    // The launch count makes the first play of this launch show a ready interstitial.
    {"home_before_play",
     {"play", 5, 1},
     "until scene == GAME2VEXMORHome within 10s\n"
     "until ads.interstitial.loaded == true within 10s\n"
     "wait 10f\n"
     "tap playButton\n",
     "expect scene == GAME2VEXMORHome\n",
     "tap playButton\n"
     "tap top10Button\n"
     "tap wheelButton\n"
     "tap 400 640\n"
     "key back\n",
     "until scene == GAME2VEXMORGame within 45s\n"
     "wait 2f\n",
     "drag 5,0 5,1 5,2\n"
     "until globals.kiv_scoreNew == 24 within 3s\n"},
    {"game_over",
     {"lost", 5, 0},
     "until scene == GAME2VEXMORHome within 10s\n"
     "wait 10f\n"
     "tap playButton\n"
     "until scene == GAME2VEXMORGame within 5s\n"
     "until state == 26 within 3s\n"
     "until ads.interstitial.loaded == true within 10s\n"
     "tap continueCloseButton\n"
     "until state == 3 within 2s\n"
     "tap overNewGameButton\n",
     "expect fields.stepRunning == false\n",
     "tap overNewGameButton\n"
     "tap overTop10Button\n"
     "tap overCloseButton\n"
     "tap 400 640\n"
     "key back\n"
     "key home\n",
     // The close, then the dialog's slide out and the new game's drop.
     "until state == 1 within 48s\n"
     "expect scene == GAME2VEXMORGame\n"
     "expect globals.kiv_score == 0\n",
     ""},
};

struct InterstitialAnswer {
    const char* name;
    const char* ads;
    const char* lines;     // "@M": the place's taps while it waits with no ad on screen
    bool instant = false;  // answered before the player can tap (a show without a result)
};

const InterstitialAnswer kInterstitialAnswers[] = {
    {"closed", "",
     "until ads.interstitial.visible == true within 2s\n"
     "tap 400 640\n"
     "key back\n"
     "wait 1s\n"
     "tap testAdClose\n"},
    {"closes_itself", "auto-close-after=2", "until ads.interstitial.visible == true within 2s\n"},
    {"show_fails", "interstitial-show-outcomes=8", "@M"},
    {"show_invalid", "interstitial-show-outcomes=invalid", "", true},
    {"show_never_answers", "interstitial-show-outcomes=never",
     "@M"
     "wait 5s\n"
     "@H"
     "@M"},
    {"never_closed", "never-reports-closing=true",
     "until ads.interstitial.visible == true within 2s\n"
     "wait 1s\n"
     "tap testAdClose\n"
     "until ads.interstitial.visible == false within 1s\n"
     "wait 5s\n"
     "@H"
     "@M"},
    // Left on screen past the views' wait: the ad is taken down with its object.
    {"never_closed_left_on_screen", "never-reports-closing=true",
     "until ads.interstitial.visible == true within 2s\n"
     "tap 400 640\n"
     "wait 10s\n"
     "@H"},
};

std::string interstitialScript(const InterstitialPlace& place, const InterstitialAnswer& answer) {
    std::string lines = answer.lines;
    for (auto [mark, text] : {std::pair{"@M", place.meddle}, std::pair{"@H", place.held}}) {
        for (std::size_t at; (at = lines.find(mark)) != std::string::npos;) {
            lines.replace(at, 2, text);
        }
    }
    std::string s = place.reach;
    // Asked for on the next tick: the scene stops and waits for the close.
    s += "wait 5f\n";
    if (!answer.instant) {
        s += place.held;
    }
    s += lines;
    s += place.on;
    s += "expect ads.interstitial.visible == false\n";
    s += "expect fields.stepRunning == true\n";
    s += "tap pauseButton\n";
    s += "until state == 2 within 2s\n";
    s += "tap pauseResumeButton\n";
    s += "until state == 1 within 3s\n";
    // Once: the next ad comes, and nothing switches the scene again meanwhile.
    s += "until ads.interstitial.loaded == true within 10s\n";
    s += "wait 1s\n";
    s += "expect scene == GAME2VEXMORGame\n";
    s += "expect state == 1\n";
    s += place.last;
    return s;
}

class InterstitialOrdering
    : public ::testing::TestWithParam<Ordering<InterstitialPlace, InterstitialAnswer>> {};

TEST_P(InterstitialOrdering, GoesOnToPlayOnce) {
    const InterstitialPlace& place = *GetParam().place;
    const InterstitialAnswer& answer = *GetParam().answer;
    const std::string script = interstitialScript(place, answer);
    const Played played = play(place.start, answer.ads, script);
    ASSERT_FALSE(played.exit.timedOut) << played.exit.output;
    EXPECT_TRUE(played.exit.ok()) << played.exit.output << "\n--- script\n" << script;
    ASSERT_TRUE(played.dump.has_value());
    EXPECT_EQ((*played.dump)["scene"], "GAME2VEXMORGame");
}

INSTANTIATE_TEST_SUITE_P(Answers, InterstitialOrdering,
                         ::testing::ValuesIn(orderings(kInterstitialPlaces, kInterstitialAnswers,
                                                       false)),
                         OrderingName());

}  // namespace
}  // namespace faults::ads
