// The home scene's per-frame step and its home tick: the consent flag, the play timer toward
// free spins, the ring, the consent form by itself, and by state the menu (balance roll-up,
// back notice, leaving for the game), the wheel, the burst or the flight.
#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/menu.h"
#include "home/home_scene.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"

// Turns frames into home ticks and sends each tick to the part that homeState selects. Every frame
// refreshes the consent request, the home time and the spin timer; the slower tick turns the ring,
// tries the consent form and then runs the menu, wheel, burst or flight. Those parts change
// homeState themselves, so the next tick follows the new state. The consent form and the
// interstitial stop this step altogether, and their callbacks have to start it again.
void GAME2VEXMORHome::update(float dt) {
    if (firebase != nullptr) {
        if (const kalimo::Consent* consent = firebase->consent();
            consent != nullptr && consent->isRequired() && consent->isFormAvailable()) {
            kiv_isShowGDPR = true;
        }
    }
    if (homeTime < kHomeTimeCap) {
        homeTime += dt;
    }
    tickSpinProgress(dt);
    if (logicTickDue(homeTickTimer, dt, kHomeTickInterval)) {
        homeTick(dt);
    }
}

// Counts seconds of play on the home screen in kiv_progressBar and turns 300 of them into a spin.
// With the spins at their maximum it returns at once, so neither the fraction nor the count moves.
void GAME2VEXMORHome::tickSpinProgress(float dt) {
    if (kiv_nSpin >= lucky_wheel::kMaxSpins) {
        return;
    }
    kiv_dt += dt;
    if (kiv_dt <= 1.0f) {
        return;
    }
    // Subtracts instead of zeroing to keep the remainder: 0.99 plus a frame of 0.03 gives 1.02,
    // which counts one second and leaves 0.02. A single frame adds one second at most.
    kiv_dt -= 1.0f;
    kiv_progressBar += 1;
    // At or past: a saved count of 300 earns its spin on the next second.
    if (kiv_progressBar >= kSecondsPerSpin) {
        kiv_nSpin += 1;
        kiv_progressBar = 0;
        wheelBadge->setVisible(true);
    }
}

void GAME2VEXMORHome::homeTick(float dt) {
    tickPlayRing();
    // homeTime stops growing just past 3.0, which is above the delay of 2.0, so once the delay is
    // over this test depends on the flag alone.
    if (kiv_isShowGDPR && homeTime > kConsentDelay) {
        showConsentForm();
    }
    switch (homeState) {
        case kHomeMenu:
            menuTick(dt);
            break;
        case kHomeWheel:
            doingLuckyWheel(dt);
            break;
        case kHomeCoinBurst:
            galaxyTick();
            doingCoinGen();
            break;
        case kHomeCoinFlight:
            doingCoinPlus();
            break;
        // With the options open only the ring and the consent check above still run.
        default:
            break;
    }
}

void GAME2VEXMORHome::tickPlayRing() {
    // The counter runs from -1 to 44, a cycle of 46 ticks. Values 0 to 10 change the picture; from
    // 11 to 44 and at -1 the last frame stays. The range check below also keeps -1 from being used
    // as an index.
    playRingFrame = playRingFrame < kRingLastTick ? playRingFrame + 1 : -1;
    if (playRingFrame >= 0 && playRingFrame < kRingFrames) {
        const std::string& path = imgPlayRing[static_cast<std::size_t>(playRingFrame)];
        setNewImgKIV(playRing, path, path);
    }
}

void GAME2VEXMORHome::menuTick(float dt) {
    tickCoinRollUp();
    tickBackNotice(dt);
    tickLeaveForGame();
}

void GAME2VEXMORHome::tickCoinRollUp() {
    if (!homeCoinRollUp) {
        return;
    }
    const std::int64_t diff = kiv_coin - homeCoinShown;
    if (diff <= 0) {
        homeCoinRollUp = false;
        showCoinBalance(kiv_coin);
        return;
    }
    // Takes a third of the gap, then single coins below 10, so it never overshoots. From 0 to 100
    // the steps are 33, 22, 15, 10, 6, 4 and 3, then seven of 1; the tick after that finds no gap
    // and ends the roll-up.
    homeCoinStep = diff < 10 ? 1 : diff / 3;
    homeCoinShown += homeCoinStep;
    showCoinBalance(homeCoinShown);
}

void GAME2VEXMORHome::tickLeaveForGame() {
    if (!playRequested) {
        return;
    }
    // Uses the count from before the increment: the first tick sees 0, the next eight only wait,
    // and the tenth sees 9 and leaves.
    const std::int32_t n = playWait;
    playWait = n + 1;
    if (n == 0) {
        stopMusicGame();
        // Cleared on first use, so later presses skip the ad step until something sets it again.
        // kiv_countLaunch flips between 0 and 1, and only the flip back to 0 tries an
        // interstitial.
        if (m_doOnceAds) {
            m_doOnceAds = false;
            if (kiv_countLaunch == 0) {
                kiv_countLaunch = 1;
            } else {
                kiv_countLaunch = 0;
                m_countLostAds = 0;
                showInterstitialBeforePlay();
            }
        }
        return;
    }
    if (n >= kPlayWaitTicks) {
        // Cleared before the hand-over so that a further tick cannot ask for the game a second
        // time.
        playRequested = false;
        playWait = 0;
        scene_flow::replaceWith(scene_flow::SceneId::Game);
    }
}

void GAME2VEXMORHome::showInterstitialBeforePlay() {
    AdsManager* ads = AdsManager::getInstance();
    // With no ad ready, update keeps running and the normal wait leads to the game.
    if (ads == nullptr || !ads->isInterstitialReady()) {
        return;
    }
    // Stops the wait as well, so from here the close callback is what opens the game.
    unscheduleUpdate();
    pauseMusicGame();
    interstitialCallbackSet = true;
    ads->setInterstitalCloseCallback([this] {
        playRequested = false;
        playWait = 0;
        if (AdsManager* manager = AdsManager::getInstance()) {
            manager->setInterstitalCloseCallback({});
        }
        interstitialCallbackSet = false;
        scheduleUpdate();
        scene_flow::replaceWith(scene_flow::SceneId::Game);
    });
    ads->showInterstitial();
}
