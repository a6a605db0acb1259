// The remove booster: its button, the choosing mode (state 34) with its shake and hammer
// marks, the touch that takes a tile off (charged then, unless a video granted it), the
// removal burst, and the video offer when the coins fall short.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "audio/audio.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "game/game_sounds.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "rules/search.h"

namespace {

// Lets the player clear one chosen cell and throws particles out from it. onRemove weighs the
// coins, the board and the video badge, and doRemove switches between play and choosing; the touch
// then charges, empties the cell and starts the burst. kiv_stateGame decides what a press of the
// button does, and freeRemove carries a video grant from the reward to the payment.
// createEffectRemove has to make the particle pictures before a burst can be seen;
// setupEffectRemove starts one and doingEffectRemove advances it one step per call.
constexpr std::int32_t kSoundRemove = 17;
// The burst: 10 ticks of particles flying out while shrinking.
constexpr std::int32_t kBurstSteps = 10;
constexpr float kBurstStartScale = 0.8f;
// After step n the scale is 0.8 - 0.12n: 0.68 at step 1, 0.08 at step 6. Step 7 would give -0.04,
// so the floor of 0.05 takes over from there and the scale never turns negative.
constexpr float kBurstShrink = 0.12f;
constexpr float kBurstMinScale = 0.05f;
constexpr float kDegToRad = 3.14159265f / 180.0f;

bool anyTile() {
    for (const auto& row : kiv_arrPlom_current) {
        for (const std::int32_t v : row) {
            if (v > 0) {
                return true;
            }
        }
    }
    return false;
}

// rand() % n that never divides by zero on a tiny screen.
int drawBelow(int n) {
    return n > 0 ? std::rand() % n : 0;
}

}  // namespace

void GAME2VEXMORGame::onRemove(engine::MenuItem* /*sender*/) {
    // A second press cancels without a charge, because payment waits for the touch. With video ads
    // in use, a grant is dropped here; the swap booster keeps its own.
    if (kiv_stateGame == kStateRemoveChoose) {
        playSoundGame(kSoundDown);
        if (kiv_canUseVideoAds) {
            freeRemove = false;
        }
        doRemove();
        return;
    }
    if (kiv_stateGame != kStatePlay) {
        return;
    }
    // The coins are only compared here, and a balance equal to the price is enough. An empty board
    // is refused, since there would be nothing to choose.
    if (kiv_coin >= kiv_coinValue1Remove) {
        if (anyTile()) {
            playSoundGame(kSoundUp);
            doRemove();
        } else {
            playSoundGame(kSoundMiss);
        }
        return;
    }
    if (!kiv_canUseVideoAds) {
        playSoundGame(kSoundMiss);
        return;
    }
    if (anyTile() && removeVideoBadge != nullptr && removeVideoBadge->isVisible()) {
        playSoundGame(kSoundClick);
        onRemove_byVideo();
    }
}

void GAME2VEXMORGame::doRemove() {
    if (kiv_stateGame == kStatePlay) {
        enterRemoveMode();
        return;
    }
    if (kiv_stateGame != kStateRemoveChoose) {
        return;
    }
    // Cancelling can return to a board with no move left, as the continue offer also opens this
    // mode, so the loss is checked again. The state is set to play first so that it cannot
    // overwrite one set by enterLostShake.
    clearRemoveMode();
    kiv_stateGame = kStatePlay;
    if (checkLost()) {
        enterLostShake();
    }
}

void GAME2VEXMORGame::markTiles(bool marked) {
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            // Cells without a positive value are skipped, so entering the mode puts no hammer on
            // them.
            if (kiv_arrPlom_current[r][c] <= 0) {
                continue;
            }
            if (engine::MenuItem* tile = board.tileSprites[r][c]) {
                tile->setRotation(0.0f);
            }
            if (engine::MenuItem* hammer = board.hammerMarks[r][c]) {
                hammer->setVisible(marked);
            }
        }
    }
}

// Has no state check of its own: the continue offer calls it directly, where doRemove would return
// because the state is neither play nor choosing.
void GAME2VEXMORGame::enterRemoveMode() {
    kiv_stateGame = kStateRemoveChoose;
    markTiles(true);
    setNewImgKIV(removeButton, imgBoosterButtons[1], imgBoosterButtons[0]);
    tickCounter = 0;
}

void GAME2VEXMORGame::clearRemoveMode() {
    markTiles(false);
    setNewImgKIV(removeButton, imgBoosterButtons[0], imgBoosterButtons[1]);
}

void GAME2VEXMORGame::doingRemoveShake() {
    shakeTiles(PLOMDefine::MAX_LOADED_TILE);
}

void GAME2VEXMORGame::onTouchRemoveMode(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    std::int32_t r = 0;
    std::int32_t c = 0;
    if (!board.getijFromTouch(touches.front().location, r, c)) {
        return;
    }
    // The shake may have left the tiles tilted, so they are straightened before the mode ends.
    board.setAllTileRotation(0.0f);
    BoardView::showMarks(board.hammerMarks, false);
    payForBooster(freeRemove, kiv_coinValue1Remove, removePriceLabel);
    const engine::Vec2 at = board.slotCenter(r, c);
    if (kiv_arrPlom_coin[r][c]) {
        setupEffectCoinPlus(at.x, at.y);
        // The coin is on its way; the mark itself is overwritten by the refill.
        if (engine::MenuItem* coin = board.coinSprites[r][c]) {
            coin->setVisible(false);
        }
    }
    kiv_stateGame = kStateRemovePause;
    playSoundGame(kSoundRemove);
    kiv_arrPlom_current[r][c] = 0;
    engine::MenuItem* tile = board.tileSprites[r][c];
    setNewImgKIV(tile, board.numberImage(0), board.numberImage(0));
    // Without a sprite for the cell, the burst falls back to the centre of the slot.
    const engine::Vec2 burstAt = tile != nullptr ? tile->getPosition() : at;
    setupEffectRemove(burstAt.x, burstAt.y);
}

void GAME2VEXMORGame::onRemove_byVideo() {
    videoOffer.offer(*this, [this] { doRemove_byVideo(); });
}

void GAME2VEXMORGame::doRemove_byVideo() {
    if (!anyTile()) {
        return;
    }
    freeRemove = true;
    doRemove();
}

void GAME2VEXMORGame::createEffectRemove() {
    removeBurstActive = false;
    removeBurstStep = 0;
    burstScale = kBurstStartScale;
    for (std::size_t i = 0; i < removeBurstPictures.size(); ++i) {
        // The pictures repeat in turn when there are more particles than images. The array keeps
        // plain pointers, as ownership moves to the scene through addChild.
        const std::string& path = imgEffectRemove[i % imgEffectRemove.size()];
        auto item = engine::MenuItem::create(path, path);
        item->setPosition(0.0f, 0.0f);
        item->setScale(board.designScale);
        item->setVisible(false);
        removeBurstPictures[i] = addChild(std::move(item), 1);
        removeBurst[i] = RemoveParticle{};
    }
}

void GAME2VEXMORGame::setupEffectRemove(float x, float y) {
    removeBurstActive = true;
    removeBurstStep = 0;
    removeBurstCenterX = x;
    removeBurstCenterY = y;
    const int ws = static_cast<int>(kiv_wSlot);
    std::int32_t a = drawBelow(360);
    for (std::size_t i = 0; i < removeBurst.size(); ++i) {
        RemoveParticle& p = removeBurst[i];
        // Distances follow the slot width, cut to a whole number: with a slot of 100.7, ws is 100,
        // so the radius starts at 0 to 59.4 and grows by 0 to 29.7 per step.
        p.radius = static_cast<float>(drawBelow(ws)) * 0.6f;
        p.speed = static_cast<float>(drawBelow(ws)) * 0.3f;
        // Three fans of eleven or ten particles from a drawn start, then single directions.
        if (i <= 10) {
            a += 36;
            p.angle = static_cast<float>(a);
        } else if (i <= 20) {
            a += 34;
            p.angle = static_cast<float>(a);
        } else if (i <= 30) {
            a += 31;
            p.angle = static_cast<float>(a);
        } else {
            p.angle = static_cast<float>(drawBelow(360));
        }
        if (i == 10 || i == 20 || i == 30) {
            a = drawBelow(360);
        }
        if (engine::MenuItem* picture = removeBurstPictures[i]) {
            const float rad = p.angle * kDegToRad;
            picture->setPosition(x + p.radius * std::cos(rad), y + p.radius * std::sin(rad));
            picture->setScale(kBurstStartScale * board.designScale);
            picture->setRotation(0.0f);
            picture->setVisible(true);
        }
    }
    burstScale = kBurstStartScale;
}

void GAME2VEXMORGame::doingEffectRemove(float /*dt*/) {
    if (!removeBurstActive) {
        return;
    }
    ++removeBurstStep;
    burstScale = std::max(kBurstMinScale, burstScale - kBurstShrink);
    // Steps 1 to 9 move and shrink the particles; step 10 skips this block, hides the pictures and
    // ends the burst.
    if (removeBurstStep < kBurstSteps) {
        for (std::size_t i = 0; i < removeBurst.size(); ++i) {
            RemoveParticle& p = removeBurst[i];
            p.radius += p.speed;
            if (engine::MenuItem* picture = removeBurstPictures[i]) {
                const float rad = p.angle * kDegToRad;
                picture->setPosition(removeBurstCenterX + p.radius * std::cos(rad),
                                     removeBurstCenterY + p.radius * std::sin(rad));
                picture->setScale(kiv_rateScale * burstScale);
            }
        }
        return;
    }
    for (engine::MenuItem* picture : removeBurstPictures) {
        if (picture != nullptr) {
            picture->setVisible(false);
        }
    }
    removeBurstActive = false;
}
