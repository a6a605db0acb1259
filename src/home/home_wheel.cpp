// The lucky wheel: opening and closing it, the spin button, and the turning of the disc
// home tick by home tick until it stops and its prize starts the coin burst.
#include <cstdlib>

#include "audio/audio.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"

// Builds the wheel hidden and then runs it as a small cycle of open, spin, turn and pay. The spin
// button only takes a spin and sets flags; the home ticks do the turning, adding degrees to
// wheelAngle until the time bands run out. The angle reached then decides the prize, which starts
// the burst and moves homeState on. wheelAngle is kept between spins and openings, so each turn
// begins where the last one stopped.
void GAME2VEXMORHome::createLuckyWheel() {
    const float s = kiv_scrWidth / 800.0f;
    // All offsets use this scale. On a screen 800 wide it is 1.2, which puts the title 336 above
    // the centre and the spin button 354 below it.
    const float w = 1.2f * s;
    const float cx = kiv_scrWidth / 2.0f;
    const float cy = homeCenterY;

    auto blocker = engine::Menu::create();
    wheelBlocker = blocker->addChild(
        home_nodes::button(getImgVongQuayMayMan(1), getImgVongQuayMayMan(1), {cx, cy}, 10.0f * s,
                           [this](engine::MenuItem* m) { onNone(m); }));
    addChild(std::move(blocker), 1);
    wheelTitle =
        addChild(home_nodes::picture(getImgVongQuayMayMan(2), {cx, cy + 280.0f * w}, w), 1);
    wheelDisc = addChild(home_nodes::picture(getImgVongQuayMayMan(3), {cx, cy}, w), 1);
    wheelPointer = addChild(home_nodes::picture(getImgVongQuayMayMan(4), {cx, cy}, w), 1);

    auto menu = engine::Menu::create();
    spinButton = menu->addChild(
        home_nodes::button(getImgVongQuayMayMan(5), getImgVongQuayMayMan(6), {cx, cy - 295.0f * w},
                           w, [this](engine::MenuItem* m) { onLuckyWheel_spin(m); }));
    wheelCloseButton = menu->addChild(home_nodes::button(
        getImgVongQuayMayMan(8), getImgVongQuayMayMan(9), {cx + 250.0f * w, cy + 300.0f * w}, w,
        [this](engine::MenuItem* m) { onLuckyWheel_close(m); }));
    addChild(std::move(menu), 1);
    spinLabel = addChild(home_nodes::label("", 24.0f * w, {cx, cy - 236.0f * w}, engine::WHITE), 1);

    spinLabel->setString(lucky_wheel::spinLabelText(kiv_nSpin));
    // The button was made with its active pictures, so a player without spins needs the look
    // corrected here.
    setSpinLook(kiv_nSpin);
    showLuckyWheel(false);
}

void GAME2VEXMORHome::setSpinLook(std::int32_t spins) {
    if (spins > 0) {
        setNewImgKIV(spinButton, getImgVongQuayMayMan(5), getImgVongQuayMayMan(6));
    } else {
        // Without spins both states share one picture, so a press shows no change. The button
        // still calls its handler, which turns the press down.
        setNewImgKIV(spinButton, getImgVongQuayMayMan(7), getImgVongQuayMayMan(7));
    }
}

// Changes visibility only; callers set homeState themselves, and ticks turn the wheel only in
// kHomeWheel.
void GAME2VEXMORHome::showLuckyWheel(bool show) {
    wheelBlocker->setVisible(show);
    wheelTitle->setVisible(show);
    wheelDisc->setVisible(show);
    wheelPointer->setVisible(show);
    spinButton->setVisible(show);
    wheelCloseButton->setVisible(show);
    spinLabel->setVisible(show);
}

void GAME2VEXMORHome::setupLuckyWheel() {
    spinTime = 0.0f;
    // Puts the disc back at the angle it last stopped at instead of at zero.
    wheelDisc->setRotation(wheelAngle);
}

void GAME2VEXMORHome::onLuckyWheel(engine::MenuItem* /*sender*/) {
    if (homeState != kHomeMenu) {
        return;
    }
    playSoundGame(23);
    showLuckyWheel(true);
    setupLuckyWheel();
    homeState = kHomeWheel;
}

void GAME2VEXMORHome::onLuckyWheel_spin(engine::MenuItem* /*sender*/) {
    // Refuses a second press during a turn, which would otherwise cost another spin and restart
    // the time.
    if (spinning || kiv_nSpin <= 0) {
        return;
    }
    playSoundGame(37);
    const std::int32_t before = kiv_nSpin;
    kiv_nSpin -= 1;
    spinning = true;
    spinSoundPending = true;
    spinTime = 0.0f;
    spinLabel->setString(lucky_wheel::spinLabelText(before - 1));
    // The look and the badge change only when the last spin is used: with 1 before, the label gets
    // 0, the button its empty look, and the badge goes.
    if (before == 1) {
        setSpinLook(0);
        wheelBadge->setVisible(false);
    }
}

void GAME2VEXMORHome::onLuckyWheel_close(engine::MenuItem* /*sender*/) {
    // Closing in mid-turn would leave kHomeWheel, the disc would stop getting ticks, and the spin
    // already taken would pay nothing.
    if (spinning) {
        return;
    }
    playSoundGame(1);
    showLuckyWheel(false);
    homeState = kHomeMenu;
}

void GAME2VEXMORHome::doingLuckyWheel(float dt) {
    if (!spinning) {
        return;
    }
    // dt is the length of the current frame and not of the whole tick, so when a tick spans
    // several frames spinTime runs slower than the clock.
    spinTime += dt;
    const lucky_wheel::TurnBand* band = lucky_wheel::turnBandAt(spinTime);
    // No band for this time means the turn is over. The prize is read from the final angle before
    // the burst is set up with it.
    if (band == nullptr) {
        spinning = false;
        prize = lucky_wheel::prizeAt(wheelAngle);
        setupCoinGen(prize);
        homeState = kHomeCoinBurst;
        playSoundGame(36);
        return;
    }
    std::int32_t degrees = band->degrees;
    if (band->jump) {
        // Adds 0 to kJumpRange - 1 extra degrees at random, so the stopping angle differs from
        // spin to spin.
        degrees += std::rand() % lucky_wheel::kJumpRange;
        // The flag is set once per spin, so the sound plays on the first jump tick and not on
        // those after it.
        if (spinSoundPending) {
            spinSoundPending = false;
            playSoundGame(38);
        }
    }
    wheelAngle += static_cast<float>(degrees);
    // Keeps the angle within one turn: 350 plus 25 gives 375, stored as 15. Exactly 360 is left as
    // it is.
    if (wheelAngle > 360.0f) {
        wheelAngle -= 360.0f;
    }
    wheelDisc->setRotation(wheelAngle);
}
