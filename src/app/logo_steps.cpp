// The splash scene's start-up steps, one a frame in table order.
#include "app/logo.h"

#include "base/publisher.h"
#include "base/scene_flow.h"
#include "engine/settings.h"
#include "kalimo/ad_units.h"
#include "kalimo/admob.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/att_reader.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "platform/app_utils.h"
#include "platform/game_center.h"
#include "rules/plom_define.h"

void Logo::updateInit(float /*dt*/) {
    // Returning without changing currentState makes the step run again next frame. No later state
    // is reached with a null firebase, which is why the following steps use it without a check.
    if (!ScreenUtils::isInitialized() || firebase == nullptr) {
        return;
    }
    firebase->init();
    firebase->consent();
    firebase->initModules();
    if (kalimo::Consent* consent = firebase->consent()) {
        consent->start();
    }
    currentState = CONFIG;
}

void Logo::updateConfig(float /*dt*/) {
    AppUtils::setTestVersion(false);
    currentState = CONSENT;
}

void Logo::updateConsent(float /*dt*/) {
    kalimo::Consent* consent = firebase->consent();
    // The splash stays in this state, asking again each frame, until the consent module exists and
    // reports itself initialised.
    if (consent == nullptr || !consent->isInitialized()) {
        return;
    }
    if (kalimo::ATTReader::isRequired()) {
        // The step runs again once the answer has come.
        unscheduleUpdate();
        kalimo::ATTReader::requestTrackingAuthorization([this] { scheduleUpdate(); });
        return;
    }
    if (consent->isRequired() && consent->isFormAvailable()) {
        // Only records that a form is due; the splash goes on without showing it.
        kiv_isShowGDPR = true;
    }
    currentState = ADS;
}

void Logo::updateAds(float /*dt*/) {
    if (kalimo::Admob* module = firebase->admob()) {
        module->init(kalimo::ad_units::ADMOB_APP_ID, kalimo::ad_units::BANNER_UNIT_ID,
                     kalimo::ad_units::INTERSTITIAL_UNIT_ID,
                     kalimo::ad_units::REWARDED_VIDEO_UNIT_ID);
    }
    if (AdsManager* ads = AdsManager::getInstance()) {
        ads->addAdmob();
        ads->hideBanner();
        ads->setPeriodInterstitial(kalimo::ad_units::PERIOD_INTERSTITIAL);
        ads->setBannerAtBottom();
    }
    const kalimo::Consent* consent = firebase->consent();
    // Without a consent module personal ads count as not allowed. The same answer goes to the
    // module host and the ads manager, so the two agree.
    const bool personal = consent != nullptr && consent->isPersonalAdAllowed();
    firebase->setConsentEnabled(personal);
    if (AdsManager* ads = AdsManager::getInstance()) {
        ads->setConsent(personal);
    }
    currentState = OTHERS;
}

void Logo::initSdk() {
    if (GameCenter* center = GameCenter::getInstance()) {
        center->init();
        center->setDefaultLeaderboardId(publisher::LEADERBOARD_ID);
    }
}

void Logo::updateOthers(float /*dt*/) {
    initSdk();
    currentState = NEXT_SCENE;
}

void Logo::updateNextScene(float /*dt*/) {
    if (!readyForNextScene) {
        return;
    }
    // Set before scheduling, so that later frames do not enter this step and schedule the change
    // of scene again.
    currentState = DONE;
    scheduleOnce(
        [](float) {
            // Stored only as the splash ends: a run closed earlier still counts as a first launch
            // next time.
            engine::Settings::setBool("g_isFirstLaunch", false);
            scene_flow::replaceWith(scene_flow::SceneId::Home);
        },
        NEXT_SCENE_DELAY, GO_TO_NEXT_SCENE_KEY);
}
