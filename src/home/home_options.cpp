// The options dialog (sound, music, privacy, tutorial) and the consent form it, or the home
// tick, brings up.
#include "audio/audio.h"
#include "base/publisher.h"
#include "engine/menu.h"
#include "engine/url.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

namespace {

// Picks both pictures from kiv_hasSound: 8 and 9 while sound is on, 32 and 33 while it is off. It
// only reads the flag, so a handler has to change the flag first and call this afterwards.
void showSoundLook(engine::MenuItem* item) {
    setNewImgKIV(item, getImgHome(kiv_hasSound ? 8 : 32), getImgHome(kiv_hasSound ? 9 : 33));
}

// Same rule for kiv_hasMusic, with 6 and 7 for on and 30 and 31 for off.
void showMusicLook(engine::MenuItem* item) {
    setNewImgKIV(item, getImgHome(kiv_hasMusic ? 6 : 30), getImgHome(kiv_hasMusic ? 7 : 31));
}

}  // namespace

// Builds the seven option items around the screen's middle column. homeCenterY must already be
// set, so myInit has to run before this.
void GAME2VEXMORHome::createOption() {
    const float W = kiv_scrWidth;
    const float H = kiv_scrHeight;
    const float r = kiv_rateScale;
    // The pictures are scaled against a width of 800: a screen 400 wide gives 0.5.
    const float s = kiv_scrWidth / 800.0f;
    const float ws = kiv_wSlot;
    // Distance between rows. With kiv_wSlot at 100, d is 140: sound sits 140 above cy, music on
    // it, privacy 140 below, tutorial 280 below, and the close button 350 above and 380 to the
    // right.
    const float d = 1.4f * ws;
    const float cy = homeCenterY;

    // The blocker has a menu of its own, added ahead of the dialog's menu. Its handler does
    // nothing, so a touch beside the buttons ends there.
    auto blocker = engine::Menu::create();
    optionBlocker = blocker->addChild(
        home_nodes::button(getImgVongQuayMayMan(1), getImgVongQuayMayMan(1), {W / 2.0f, H / 2.0f},
                           10.0f * r, [this](engine::MenuItem* m) { onNone(m); }));
    addChild(std::move(blocker), 1);

    auto menu = engine::Menu::create();
    optionCloseButton = menu->addChild(home_nodes::button(
        getImgWatchAnAds(422), getImgWatchAnAds(423), {W / 2.0f + 3.8f * ws, cy + 2.5f * d}, s,
        [this](engine::MenuItem* m) { onCloseOption(m); }));
    optionSoundButton =
        menu->addChild(home_nodes::button(getImgHome(8), getImgHome(9), {W / 2.0f, cy + d}, s,
                                          [this](engine::MenuItem* m) { onSound(m); }));
    optionMusicButton =
        menu->addChild(home_nodes::button(getImgHome(6), getImgHome(7), {W / 2.0f, cy}, s,
                                          [this](engine::MenuItem* m) { onMusic(m); }));
    optionPrivacyButton =
        menu->addChild(home_nodes::button(getImgHome(81), getImgHome(82), {W / 2.0f, cy - d}, s,
                                          [this](engine::MenuItem* m) { onPrivacy(m); }));
    optionTutorialButton =
        menu->addChild(home_nodes::button(getImgHome(15), getImgHome(16), {W / 2.0f, cy - 2.0f * d},
                                          s, [this](engine::MenuItem* m) { onTutorial(m); }));
    addChild(std::move(menu), 1);
    // A title, not a button: on the layer, where the blocker under it takes its touches.
    optionTitle = addChild(home_nodes::picture(getImgHome(85), {W / 2.0f, cy + 2.0f * d}, s), 1);
    // Hides everything just built. It dereferences all seven pointers, so it must stay after the
    // last of them is assigned.
    showOption(false);
}

void GAME2VEXMORHome::showOption(bool show) {
    if (show) {
        // createOption gives both switches their "on" pictures whatever the flags say, so the real
        // state is applied here, before the items become visible.
        showSoundLook(optionSoundButton);
        showMusicLook(optionMusicButton);
    }
    for (engine::MenuItem* item : {optionBlocker, optionCloseButton, optionTitle, optionSoundButton,
                                   optionMusicButton, optionPrivacyButton, optionTutorialButton}) {
        item->setVisible(show);
    }
}

void GAME2VEXMORHome::onOption(engine::MenuItem* /*sender*/) {
    // Opens from the plain menu only; a press during the wheel, the burst or the flight is
    // dropped.
    if (homeState != kHomeMenu) {
        return;
    }
    playSoundGame(23);
    stopMusicGame();
    showOption(true);
    // Leaving kHomeMenu also halts menuTick, so the balance roll-up, the back notice and the wait
    // after a play press stand still until the dialog closes.
    homeState = kHomeOptions;
}

void GAME2VEXMORHome::onCloseOption(engine::MenuItem* /*sender*/) {
    playSoundGame(1);
    playMusicGame();
    showOption(false);
    homeState = kHomeMenu;
}

void GAME2VEXMORHome::onNone(engine::MenuItem* /*sender*/) {}

void GAME2VEXMORHome::onSound(engine::MenuItem* /*sender*/) {
    kiv_hasSound = !kiv_hasSound;
    showSoundLook(optionSoundButton);
    // The flag is already flipped here, so the click is heard when sound is switched on and not
    // when it is switched off.
    if (kiv_hasSound) {
        playSoundGame(1);
    }
    saveKIV();
}

void GAME2VEXMORHome::onMusic(engine::MenuItem* /*sender*/) {
    kiv_hasMusic = !kiv_hasMusic;
    showMusicLook(optionMusicButton);
    // Applies the new setting at once, so turning music on starts it even while the dialog, which
    // stopped it on opening, is still up.
    if (kiv_hasMusic) {
        playMusicGame();
    } else {
        stopMusicGame();
    }
    saveKIV();
}

void GAME2VEXMORHome::onPrivacy(engine::MenuItem* /*sender*/) {
    playSoundGame(1);
    const kalimo::Consent* consent = firebase != nullptr ? firebase->consent() : nullptr;
    // Without the service, the module or an available form, control falls through to the privacy
    // policy page.
    if (consent != nullptr && consent->isInitialized() && consent->isFormAvailable()) {
        if (AdsManager* ads = AdsManager::getInstance()) {
            ads->hideBanner();
        }
        showConsentForm();
        return;
    }
    engine::openUrl(publisher::PRIVACY_POLICY_URL);
}

void GAME2VEXMORHome::onTutorial(engine::MenuItem* /*sender*/) {
    openTutorial(8);
}

// Called from onPrivacy and from homeTick. When the form is not loaded yet it returns before
// touching kiv_isShowGDPR, so a request raised by update stays set and the next home tick tries
// again.
void GAME2VEXMORHome::showConsentForm() {
    kalimo::Consent* consent = firebase != nullptr ? firebase->consent() : nullptr;
    if (consent == nullptr || !consent->isInitialized() || !consent->isFormAvailable() ||
        !consent->isFormLoaded()) {
        return;
    }
    // Nothing on the home screen moves while the form is up.
    unscheduleUpdate();
    // Tells the destructor that the dismissal callback still refers to this layer and has to be
    // cleared.
    consentCallbackSet = true;
    consent->setOnFormDismissedCallback([this] {
        kalimo::Firebase* host = kalimo::Firebase::getInstance();
        kalimo::Consent* module = host != nullptr ? host->consent() : nullptr;
        if (module == nullptr) {
            return;
        }
        module->setOnFormDismissedCallback({});
        consentCallbackSet = false;
        // The answer is read only after the form has gone, then handed to both the service and the
        // ads, so the two hold the same choice.
        const bool personal = module->isPersonalAdAllowed();
        host->setConsentEnabled(personal);
        if (AdsManager* ads = AdsManager::getInstance()) {
            ads->setConsent(personal);
        }
        // Undoes the unscheduleUpdate made before the form was shown; without it the home screen
        // would stay frozen.
        scheduleUpdate();
    });
    // Cleared before the form opens. Since update is stopped by now, it cannot raise the flag
    // again until the form is dismissed.
    kiv_isShowGDPR = false;
    consent->showConsentForm();
}
