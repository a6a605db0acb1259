// The options dialog: its switches and their saving, the blocker, the privacy button with
// and without a consent form, the tutorial button, and the consent form the home screen
// shows by itself while consent is required.
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "engine/settings.h"
#include "home/home_scene.h"
#include "home_fixture.h"
#include "kalimo/consent/consent.h"
#include "rules/plom_define.h"

namespace hometest {
namespace {

// These must appear and disappear together with the dialog, so both directions are checked against
// the same list.
const char* const kOptionItems[] = {
    "optionBlocker",     "optionCloseButton",   "optionTitle",         "optionSoundButton",
    "optionMusicButton", "optionPrivacyButton", "optionTutorialButton"};

class HomeOptions : public HomeTest {};

TEST_F(HomeOptions, OpenShowsTheSwitchesAsSetAndBlocksTheMenu) {
    kiv_hasSound = false;
    startHome();
    tap("optionButton");
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeOptions);
    for (const char* name : kOptionItems) {
        EXPECT_TRUE(visible(name)) << name;
    }
    EXPECT_EQ(image("optionSoundButton"), "Home/soundOff.png");
    EXPECT_EQ(image("optionMusicButton"), "Home/musicOff.png");
    // The play button lies under the blocker.
    tapAt(where("playButton"));
    EXPECT_FALSE(flag("playRequested"));
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeOptions);

    tap("optionCloseButton");
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeMenu);
    for (const char* name : kOptionItems) {
        EXPECT_FALSE(visible(name)) << name;
    }
}

TEST_F(HomeOptions, OpeningAndClosingPlayTheirSounds) {
    startHome();
    tap("optionButton");
    tap("optionCloseButton");
    EXPECT_EQ(takeSounds(), (std::vector<int>{23, 1}));
}

TEST_F(HomeOptions, SoundSwitchFlipsTheLookAndSaves) {
    startHome();
    tap("optionButton");
    // Drops the opening sound, so the check at the end sees the two switch taps alone.
    takeSounds();
    tap("optionSoundButton");
    EXPECT_FALSE(kiv_hasSound);
    EXPECT_EQ(image("optionSoundButton"), "Home/soundOff.png");
    // The last digit of the saved line follows the switch: 0 after turning off, 1 after turning
    // on. Each tap saves at once.
    EXPECT_NE(savedText().find("90110\n"), std::string::npos);
    tap("optionSoundButton");
    EXPECT_TRUE(kiv_hasSound);
    EXPECT_EQ(image("optionSoundButton"), "Home/soundOn.png");
    EXPECT_NE(savedText().find("90111\n"), std::string::npos);
    // Only switching on confirms with a click.
    EXPECT_EQ(takeSounds(), std::vector<int>{1});
}

TEST_F(HomeOptions, MusicSwitchStartsAndStopsTheHomeTrackAndSaves) {
    startHome();
    tap("optionButton");
    tap("optionMusicButton");
    EXPECT_TRUE(kiv_hasMusic);
    EXPECT_EQ(image("optionMusicButton"), "Home/musicOn.png");
    EXPECT_EQ(g_bgm_file, kHomeMusicFile);
    EXPECT_NE(savedText().find("90121\n"), std::string::npos);
    tap("optionMusicButton");
    EXPECT_FALSE(kiv_hasMusic);
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_NE(savedText().find("90120\n"), std::string::npos);
}

TEST_F(HomeOptions, OptionsSilenceTheMusicUntilClosed) {
    kiv_hasMusic = true;
    startHome();
    EXPECT_EQ(g_bgm_file, kHomeMusicFile);
    tap("optionButton");
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    // Closing has to start the track again because opening stopped it: the track id was invalid in
    // between.
    tap("optionCloseButton");
    EXPECT_EQ(g_bgm_file, kHomeMusicFile);
}

TEST_F(HomeOptions, TutorialButtonSavesBeforeHandingOver) {
    startHome();
    // Won on the wheel since the last save.
    kiv_coin = 160;
    kiv_nSpin = 2;
    tap("optionButton");
    tap("optionTutorialButton");
    frames(1);
    EXPECT_EQ(sceneName(), "GAME2TUTORIAL");
    EXPECT_FALSE(engine::Settings::getBool("kiv_showTuto", true));
    const std::string saved = savedText();
    // The coins give 7 x 160 = 1,120; the line checked next ends in the spin count, 2.
    EXPECT_NE(saved.find("90251,120\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("90132\n"), std::string::npos) << saved;
    EXPECT_EQ(takeSounds(), (std::vector<int>{23, 8}));
}

TEST_F(HomeOptions, BackKeyClosesTheOptions) {
    startHome();
    tap("optionButton");
    takeSounds();
    // With the dialog open the key acts as the close button, same sound included, and does not arm
    // the quit notice.
    backKey();
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeMenu);
    EXPECT_FALSE(visible("optionBlocker"));
    EXPECT_FALSE(flag("backArmed"));
    EXPECT_EQ(takeSounds(), std::vector<int>{1});
}

TEST_F(HomeOptions, PrivacyWithoutAFormLeavesTheScreenAsItIs) {
    startHome();
    tap("optionButton");
    takeSounds();
    // No consent request was answered in this test, so there is no form to show: the click sounds
    // and the banner is not hidden.
    tap("optionPrivacyButton");
    EXPECT_EQ(takeSounds(), std::vector<int>{1});
    EXPECT_EQ(homeState(), GAME2VEXMORHome::kHomeOptions);
    EXPECT_EQ(ads->bannerHides, 0);
}

TEST_F(HomeOptions, PrivacyWithALoadedFormHidesTheBannerAndShowsIt) {
    startHome();
    consentRequired(true);
    tap("optionButton");
    // Counted after the dialog is open, so a hide caused by opening it cannot pass for one caused
    // by the privacy button.
    const int hidesBefore = ads->bannerHides;
    tap("optionPrivacyButton");
    EXPECT_GT(ads->bannerHides, hidesBefore);
    EXPECT_FALSE(kiv_isShowGDPR);
    // The flag is already down right after the tap, while the form is given two more frames to
    // reach ShowingForm.
    frames(2);
    EXPECT_EQ(consent()->getState(), kalimo::Consent::ShowingForm);
}

TEST_F(HomeOptions, ConsentFormShowsByItselfOnceLoadedAndStopsTheScreen) {
    startHome();
    // The load is left unanswered, so the home's own attempts find no form yet.
    consentRequired(false);
    frames(1);
    EXPECT_TRUE(kiv_isShowGDPR);
    // Not loaded yet: the flag stays and the home tick keeps trying.
    frames(4 * 60);
    // Four seconds are past the two-second wait, so what holds the form back here is the loading.
    EXPECT_TRUE(kiv_isShowGDPR);
    EXPECT_EQ(consent()->getState(), kalimo::Consent::LoadingForm);

    // answerForm serves twice in this test: this call completes the load, the later one ends the
    // form on show.
    ASSERT_TRUE(consent()->answerForm(kalimo::ConsentFormErrorCode::ERROR_NONE));
    ASSERT_TRUE(framesUntil(
        [&] {
            const kalimo::Consent* c = consent();
            return c != nullptr && c->getState() == kalimo::Consent::ShowingForm;
        },
        30));
    EXPECT_FALSE(kiv_isShowGDPR);
    const double ring = field("playRingFrame");
    frames(30);
    EXPECT_EQ(field("playRingFrame"), ring) << "the home stands still under the form";

    // The player answers; the decision reaches the ads and the home moves again.
    ASSERT_TRUE(consent()->answerForm(kalimo::ConsentFormErrorCode::ERROR_NONE));
    frames(10);
    EXPECT_EQ(ads->consentCalls.size(), 1u);
    // Ten frames are about three ticks, too few for the ring counter's 46-tick cycle to come back
    // to the same value.
    EXPECT_NE(field("playRingFrame"), ring);
}

TEST_F(HomeOptions, ConsentFormWaitsTwoSecondsAfterTheScreenOpens) {
    startHome();
    consentRequired(true);
    // The form loaded within a few frames; the screen has not been up 2 s.
    ASSERT_LT(field("homeTime"), 2.0);
    // Done with the flag still raised means the form is loaded and waiting for its time.
    EXPECT_EQ(consent()->getState(), kalimo::Consent::Done);
    EXPECT_TRUE(kiv_isShowGDPR);
    // The limit of 180 frames is 3 s, one second more than the wait.
    ASSERT_TRUE(framesUntil(
        [&] {
            const kalimo::Consent* c = consent();
            return c != nullptr && c->getState() == kalimo::Consent::ShowingForm;
        },
        3 * 60));
    EXPECT_GT(field("homeTime"), 2.0);
}

}  // namespace
}  // namespace hometest
