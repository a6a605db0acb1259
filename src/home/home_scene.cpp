// The home scene's life: creation, what it shows to scripts, the set-up after the entry and
// what it leaves behind with the services when it goes.
#include "home/home_scene.h"

#include "audio/audio.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "rules/plom_define.h"

// Creates the layer in two stages and undoes its outside ties when it goes. The constructor only
// sets flags and registers the members for inspection, while the pictures, menus and listeners
// wait for onEntryFinished, so item pointers are null until then. There myInit comes first because
// the create functions place things by its layout values, and the per-frame step starts last
// because it uses the items they make. The destructor takes back the callbacks that the
// interstitial and consent code left with the services, guided by one flag for each.
std::unique_ptr<engine::Scene> GAME2VEXMORHome::scene() {
    return sceneWith<GAME2VEXMORHome>();
}

GAME2VEXMORHome::GAME2VEXMORHome() {
    // The very first launch never shows the banner on the home screen.
    bannerPending = !g_isFirstLaunch;
    kiv_isHomeScreen = true;
    registerInspector();
}

GAME2VEXMORHome::~GAME2VEXMORHome() {
    kiv_isHomeScreen = false;
    // The services outlive the layer; a callback still pointing at it must not fire.
    if (interstitialCallbackSet) {
        // Reached only if this layer set the callback and it has not fired yet, so a callback left
        // by someone else is not wiped.
        if (AdsManager* ads = AdsManager::getInstance()) {
            ads->setInterstitalCloseCallback({});
        }
    }
    // isDestroyed is asked before getInstance, so that at shutdown the destructor does not reach
    // for a service that has already been torn down.
    if (consentCallbackSet && !kalimo::Firebase::isDestroyed()) {
        if (kalimo::Firebase* host = kalimo::Firebase::getInstance()) {
            if (kalimo::Consent* consent = host->consent()) {
                consent->setOnFormDismissedCallback({});
            }
        }
    }
}

// Builds nothing itself: a layer that has been initialised but not entered has no pictures yet.
bool GAME2VEXMORHome::init() {
    return engine::Layer::init();
}

void GAME2VEXMORHome::onEntryFinished() {
    // The base class finishes its own entry work before this scene adds to it.
    SceneBase::onEntryFinished();
    myInit();
    // Sets homeCenterY and the other layout values. createOption and createLuckyWheel read
    // homeCenterY, so moving this down would place their items around 0.
    createBg();
    createHome();
    createOption();
    createLuckyWheel();
    createCoinGen();
    createQuit();
    playMusicGame();
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onKeyPressed = [](int) {};
    // Back acts when the key is released; the press handler is deliberately empty, so holding the
    // key down does nothing until it is let go.
    keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::KEY_BACK) {
            onKeyBackClicked();
        }
    };
    addKeyListener(std::move(keys));
    // Kept last: the first update may already touch wheelBadge and playRing, which are null until
    // the create functions have run.
    scheduleUpdate();
}

// Runs from the constructor, so plain members are registered with their initial values and the
// items while still null. The names are the strings by which each member is known to the
// inspector.
void GAME2VEXMORHome::registerInspector() {
    inspect::Registry& r = inspector();
    r.field("homeState", homeState);
    r.field("homeTime", homeTime);
    r.field("homeTickTimer", homeTickTimer);
    r.field("homeBottom", homeBottom);
    r.field("homeCenterY", homeCenterY);
    r.field("logoY", logoY);
    r.field("menuRowY", menuRowY);
    r.field("playY", playY);
    r.field("coinRowY", coinRowY);
    r.field("toastY", toastY);
    r.field("playRequested", playRequested);
    r.field("playWait", playWait);
    r.field("backArmed", backArmed);
    r.field("backArmedTime", backArmedTime);
    r.field("playRingFrame", playRingFrame);
    r.field("homeCoinRollUp", homeCoinRollUp);
    r.field("homeCoinShown", homeCoinShown);
    r.field("homeCoinStep", homeCoinStep);
    r.field("spinning", spinning);
    r.field("wheelAngle", wheelAngle);
    r.field("spinTime", spinTime);
    r.field("spinSoundPending", spinSoundPending);
    r.field("prize", prize);
    r.field("galaxyAngle", galaxyAngle);
    // The coins are an array of structs, so they go through a function that builds a JSON array
    // whenever it is called. It captures this and is therefore valid only as long as the layer
    // lives.
    r.value("burstCoins", [this] {
        nlohmann::json out = nlohmann::json::array();
        // Every slot is listed, inactive ones too, so an index in the output matches the same
        // index in burstCoins.
        for (const BurstCoin& c : burstCoinState) {
            out.push_back({{"active", c.active},
                           {"released", c.released},
                           {"x", c.x},
                           {"y", c.y},
                           {"dx", c.dx},
                           {"dy", c.dy},
                           {"step", c.step}});
        }
        return out;
    });

    // From here on come the scene's items, which the create functions fill in later, grouped as
    // menu, options, back notice, wheel and burst.
    r.item("homeBackground", homeBackground);
    r.item("logo", logo);
    r.item("homeCoinIcon", homeCoinIcon);
    r.item("homeCoinLabel", homeCoinLabel);
    r.item("playButton", playButton);
    r.item("optionButton", optionButton);
    r.item("top10Button", top10Button);
    r.item("wheelButton", wheelButton);
    r.item("homeChangeBgButton", homeChangeBgButton);
    r.item("playRing", playRing);
    r.item("homeCupIcon", homeCupIcon);
    r.item("homeBestLabel", homeBestLabel);
    r.item("wheelBadge", wheelBadge);
    r.item("optionBlocker", optionBlocker);
    r.item("optionCloseButton", optionCloseButton);
    r.item("optionTitle", optionTitle);
    r.item("optionSoundButton", optionSoundButton);
    r.item("optionMusicButton", optionMusicButton);
    r.item("optionPrivacyButton", optionPrivacyButton);
    r.item("optionTutorialButton", optionTutorialButton);
    r.item("backAgainBg", backAgainBg);
    r.item("backAgainText", backAgainText);
    r.item("wheelBlocker", wheelBlocker);
    r.item("wheelTitle", wheelTitle);
    r.item("wheelDisc", wheelDisc);
    r.item("wheelPointer", wheelPointer);
    r.item("spinButton", spinButton);
    r.item("wheelCloseButton", wheelCloseButton);
    r.item("spinLabel", spinLabel);
    r.item("burstBlocker", burstBlocker);
    r.item("burstGalaxy", burstGalaxy);
    r.item("burstGalaxyTop", burstGalaxyTop);
    r.item("burstCoins", burstCoins);
}
