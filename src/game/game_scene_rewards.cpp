// Rewards during play: bonus coins that pop out of a merged tile, coin flights to the counter
// (each worth one coin on arrival) and the wheel ticket that earns a free spin.

#include <memory>

#include "audio/audio.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {

constexpr std::int32_t kTicketSound = 19;
constexpr float kTicketStartScale = 0.2f;
constexpr float kTicketScaleStep = 0.18f;
constexpr float kTicketTurn = 13.0f;

engine::MenuItem* addHidden(engine::Node& layer, const char* path, float scale) {
    auto item = engine::MenuItem::create(path, path);
    item->setPosition(0.0f, 0.0f);
    item->setScale(scale);
    item->setVisible(false);
    return layer.addChild(std::move(item), 1);
}

// The first inactive entry, or the pool's size when all fly.
std::size_t firstInactive(const std::array<CoinFlight, kCoinPoolSize>& pool) {
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (!pool[i].active) {
            return i;
        }
    }
    return pool.size();
}

using CoinPool = std::array<CoinFlight, kCoinPoolSize>;
using CoinPictures = std::array<engine::MenuItem*, kCoinPoolSize>;

// Puts the flight into the first idle entry of the pool and shows its picture at the start;
// nothing when every entry flies.
void launch(CoinPool& pool, const CoinPictures& pictures, const CoinFlight& flight) {
    const std::size_t i = firstInactive(pool);
    if (i == pool.size()) {
        return;
    }
    pool[i] = flight;
    if (engine::MenuItem* picture = pictures[i]) {
        picture->setPosition(flight.x, flight.y);
        picture->setVisible(true);
    }
}

// One tick of a flying entry: a step along its way (leftward: x goes against dx), or, once
// its steps are done, the entry idle and its picture hidden (false: it has arrived).
bool advance(CoinFlight& f, engine::MenuItem* picture, bool leftward) {
    if (f.step < kFlightTicks) {
        ++f.step;
        f.x = leftward ? f.x - f.dx : f.x + f.dx;
        f.y += f.dy;
        if (picture != nullptr) {
            picture->setPosition(f.x, f.y);
        }
        return true;
    }
    f.active = false;
    if (picture != nullptr) {
        picture->setVisible(false);
    }
    return false;
}

}  // namespace

void GAME2VEXMORGame::createEffectCoinGen() {
    coinPops = {};
    for (auto& picture : coinPopPictures) {
        picture = addHidden(*this, getImgGame(427), 1.1f * board.tileScale);
    }
}

void GAME2VEXMORGame::createEffectCoinPlus() {
    coinFlights = {};
    for (auto& picture : coinFlightPictures) {
        picture = addHidden(*this, getImgGame(427), 1.1f * board.tileScale);
    }
}

void GAME2VEXMORGame::createEffectLuckyWheelGenAndPlus() {
    ticketToCenter = false;
    ticketToCounter = false;
    ticketSprite = addHidden(*this, getImgGame(449), board.tileScale);
    // A spin earned while the bar was built (before this picture existed) flies now.
    if (ticketStartPending) {
        ticketStartPending = false;
        setupEffectLuckyWheelGenAndPlus();
    }
}

void GAME2VEXMORGame::setupEffectCoinGen(float x0, float y0, float x1, float y1) {
    const auto ticks = static_cast<float>(kFlightTicks);
    launch(coinPops, coinPopPictures,
           CoinFlight{true, x0, y0, (x1 - x0) / ticks, (y1 - y0) / ticks, 0});
}

void GAME2VEXMORGame::setupEffectCoinPlus(float x, float y) {
    const auto ticks = static_cast<float>(kFlightTicks);
    launch(coinFlights, coinFlightPictures,
           CoinFlight{true, x, y, (x - coinIconX) / ticks, (coinIconY - y) / ticks, 0});
}

void GAME2VEXMORGame::doingEffectCoinGen(float /*dt*/) {
    for (std::size_t i = 0; i < coinPops.size(); ++i) {
        CoinFlight& f = coinPops[i];
        if (!f.active) {
            continue;
        }
        if (!advance(f, coinPopPictures[i], false)) {
            setupEffectCoinPlus(f.x, f.y);
        }
    }
}

void GAME2VEXMORGame::doingEffectCoinPlus(float /*dt*/) {
    std::int32_t arrived = 0;
    for (std::size_t i = 0; i < coinFlights.size(); ++i) {
        CoinFlight& f = coinFlights[i];
        if (!f.active) {
            continue;
        }
        if (!advance(f, coinFlightPictures[i], true)) {
            ++kiv_coin;
            ++arrived;
        }
    }
    // Coins landing on the same tick show their sum at once; the label and the booster look
    // are rewritten once for all of them.
    if (arrived > 0) {
        updateCoinLabel();
        updateBotButtonStatus();
    }
}

void GAME2VEXMORGame::setupEffectLuckyWheelGenAndPlus() {
    if (ticketSprite == nullptr) {
        ticketStartPending = true;
        return;
    }
    const float s = board.designScale;
    const auto ticks = static_cast<float>(kFlightTicks);
    ticketToCenter = true;
    ticketToCounter = false;
    ticketX = kiv_scrWidth;
    ticketY = kiv_scrHeight - 50.0f * s + 62.0f * s;
    ticketDx = (board.centerX - ticketX) / ticks;
    ticketDy = (dialogCenterY - ticketY) / ticks;
    ticketStep = 0;
    ticketScale = kTicketStartScale;
    ticketAngle = 0.0f;
    ticketSprite->setPosition(ticketX, ticketY);
    ticketSprite->setVisible(true);
    ticketSprite->setRotation(0.0f);
    ticketSprite->setScale(ticketScale * board.tileScale);
}

void GAME2VEXMORGame::doingLuckyWheelGenAndPlus(float /*dt*/) {
    if ((!ticketToCenter && !ticketToCounter) || ticketSprite == nullptr) {
        return;
    }
    if (ticketStep < kFlightTicks) {
        ++ticketStep;
        ticketX += ticketDx;
        ticketY += ticketDy;
        ticketScale += ticketToCenter ? kTicketScaleStep : -kTicketScaleStep;
        ticketAngle += kTicketTurn;
        ticketSprite->setPosition(ticketX, ticketY);
        ticketSprite->setRotation(ticketAngle);
        ticketSprite->setScale(ticketScale * board.tileScale);
        return;
    }
    if (ticketToCenter) {
        const auto ticks = static_cast<float>(kFlightTicks);
        ticketToCenter = false;
        ticketToCounter = true;
        ticketDx = (coinIconX - ticketX) / ticks;
        ticketDy = (coinIconY - ticketY) / ticks;
        ticketStep = 0;
        ticketSprite->setPosition(ticketX, ticketY);
        ticketSprite->setVisible(true);
        ticketSprite->setRotation(ticketAngle);
        ticketSprite->setScale(ticketScale * board.tileScale);
        playSoundGame(kTicketSound);
        return;
    }
    ticketToCounter = false;
    ticketSprite->setVisible(false);
    ++kiv_nSpin;
}
