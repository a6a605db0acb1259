// The coin burst of a wheel prize: one coin per prize coin bursts out of the disc over a
// turning galaxy, the coins scatter one tick apart, then fly together into the balance,
// which only then rises and counts up.
#include <algorithm>
#include <cstdlib>

#include "audio/audio.h"
#include "engine/menu.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {
// The coin whose release starts the crackle: bursts of 31 coins or more crackle.
constexpr std::size_t kCrackleCoin = 30;
}  // namespace

// Returns false only on the call after the last step, without moving the coin, so callers handle
// the arrival one tick after the coin reaches its target.
bool GAME2VEXMORHome::moveCoin(BurstCoin& c, engine::MenuItem* picture) {
    if (c.step >= kCoinMoveSteps) {
        return false;
    }
    c.step += 1;
    c.x += c.dx;
    c.y += c.dy;
    picture->setPosition(c.x, c.y);
    return true;
}

// Starts from the coin's current x and y, so these must be set beforehand. Dividing the distance
// by a fixed step count makes near and far coins take equally long. The released flag is left to
// the caller.
void GAME2VEXMORHome::sendCoin(BurstCoin& c, engine::MenuItem* picture, engine::Vec2 target) {
    c.active = true;
    c.dx = (target.x - c.x) / static_cast<float>(kCoinMoveSteps);
    c.dy = (target.y - c.y) / static_cast<float>(kCoinMoveSteps);
    c.step = 0;
    picture->setPosition(c.x, c.y);
    picture->setVisible(true);
}

// Needs wheelDisc and its final position, since both galaxy pictures are placed on it once. The
// coins are a fixed pool, hidden here and reused by each burst; their first position doesn't
// matter because setupCoinGen moves them to the disc.
void GAME2VEXMORHome::createCoinGen() {
    const float W = kiv_scrWidth;
    const float H = kiv_scrHeight;
    const float s = kiv_scrWidth / 800.0f;
    const engine::Vec2 disc = wheelDisc->getPosition();

    auto blocker = engine::Menu::create();
    burstBlocker = blocker->addChild(
        home_nodes::button(getImgVongQuayMayMan(12), getImgVongQuayMayMan(12), {W / 2.0f, H / 2.0f},
                           10.0f * s, [this](engine::MenuItem* m) { onNone(m); }));
    burstBlocker->setVisible(false);
    addChild(std::move(blocker), 1);
    burstGalaxy = addChild(home_nodes::picture(getImgVongQuayMayMan(10), disc, s), 1);
    burstGalaxy->setVisible(false);
    burstGalaxyTop = addChild(home_nodes::picture(getImgVongQuayMayMan(11), disc, s), 1);
    burstGalaxyTop->setVisible(false);
    for (engine::MenuItem*& coin : burstCoins) {
        coin = addChild(home_nodes::picture(getImgGame(427), {200.0f, 200.0f}, 0.6f * s), 1);
        coin->setVisible(false);
    }
}

// n must equal prize and lie between 1 and kBurstCoinCount, because doingCoinGen ends the burst on
// coin prize - 1.
void GAME2VEXMORHome::setupCoinGen(std::int32_t n) {
    const engine::Vec2 disc = wheelDisc->getPosition();
    const float ws = kiv_wSlot;
    // The scatter reaches up to 3 slots each way; a screen too narrow for that gets none.
    const int spread = std::max(1, static_cast<int>(6.0f * ws));
    for (std::size_t i = 0; i < kBurstCoinCount; ++i) {
        BurstCoin& c = burstCoinState[i];
        c.released = false;
        if (static_cast<std::int32_t>(i) < n) {
            const auto a = static_cast<float>(std::rand() % spread);
            const auto b = static_cast<float>(std::rand() % spread);
            c.x = disc.x;
            c.y = disc.y;
            // With a slot of 80, spread is 480 and a runs from 0 to 479, so the x offset from the
            // disc lies between 240 and -239.
            sendCoin(c, burstCoins[i], {disc.x + 3.0f * ws - a, disc.y + 3.0f * ws - b});
        } else {
            c.active = false;
            burstCoins[i]->setVisible(false);
        }
    }
    // Starts the chain: each other coin waits until the one before it releases it.
    burstCoinState[0].released = true;
    burstGalaxy->setVisible(true);
    burstGalaxyTop->setVisible(true);
    burstBlocker->setVisible(true);
}

void GAME2VEXMORHome::galaxyTick() {
    galaxyAngle += 3.0f;
    if (galaxyAngle > 360.0f) {
        galaxyAngle -= 360.0f;
    }
    burstGalaxy->setRotation(galaxyAngle);
}

// Advances the burst by one tick. Going upwards matters: a coin released here makes its first move
// in the same pass, so coin i starts on tick i + 1. Coin prize - 1 is therefore the last to land,
// and its arrival ends the burst. kCoinMoveSteps must be at least 2, or no coin would release the
// next.
void GAME2VEXMORHome::doingCoinGen() {
    for (std::size_t i = 0; i < kBurstCoinCount; ++i) {
        BurstCoin& c = burstCoinState[i];
        if (!c.active || !c.released) {
            continue;
        }
        if (moveCoin(c, burstCoins[i])) {
            // Each coin lets the next one go on its second move.
            if (c.step == 2 && i + 1 < kBurstCoinCount) {
                burstCoinState[i + 1].released = true;
                // Needs both flags: in a burst of 30, coin 29 still releases coin 30, which is
                // inactive, so no sound plays. In larger bursts the sound repeats with each
                // further release until coin 30 lands.
                const BurstCoin& crackle = burstCoinState[kCrackleCoin];
                if (crackle.active && crackle.released) {
                    playSoundGame(36);
                }
            }
            continue;
        }
        // A landed coin stays visible, since the flight to the balance starts from where it lies.
        c.active = false;
        if (static_cast<std::int32_t>(i) == prize - 1) {
            setupCoinPlus(prize);
            homeState = kHomeCoinFlight;
            return;
        }
    }
}

// Sends the coins off from where they landed. They leave together, as doingCoinPlus ignores the
// released flag.
void GAME2VEXMORHome::setupCoinPlus(std::int32_t n) {
    const engine::Vec2 target = homeCoinIcon->getPosition();
    for (std::size_t i = 0; i < kBurstCoinCount; ++i) {
        BurstCoin& c = burstCoinState[i];
        if (static_cast<std::int32_t>(i) < n) {
            sendCoin(c, burstCoins[i], target);
        } else {
            c.active = false;
            burstCoins[i]->setVisible(false);
        }
    }
    burstGalaxy->setVisible(false);
    burstGalaxyTop->setVisible(false);
    burstBlocker->setVisible(false);
    showLuckyWheel(false);
}

void GAME2VEXMORHome::doingCoinPlus() {
    for (std::size_t i = 0; i < kBurstCoinCount; ++i) {
        BurstCoin& c = burstCoinState[i];
        if (!c.active) {
            continue;
        }
        if (moveCoin(c, burstCoins[i])) {
            continue;
        }
        c.active = false;
        burstCoins[i]->setVisible(false);
        // Equal step counts bring the coins in on the same tick, so by this index the lower ones
        // are already hidden.
        if (static_cast<std::int32_t>(i) == prize - 1) {
            homeState = kHomeMenu;
            playSoundGame(19);
            homeCoinRollUp = true;
            // The old balance is kept for the roll-up before the prize is added: with 120 coins
            // and a prize of 25, the display starts at 120 and kiv_coin becomes 145.
            homeCoinShown = kiv_coin;
            kiv_coin += prize;
            return;
        }
    }
}
