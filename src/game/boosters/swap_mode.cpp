// The swap booster: its button, the choosing mode (state 27) with its shake and hand marks,
// the two touches that pick tiles of different value, the swap animation (state 28) that
// exchanges the two values and then charges (unless a video granted it), and the video offer.

#include <array>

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

// Exchanges the values of two cells while their sprites stay in place. onSwap or a video reward
// opens the choosing mode, onTouchSwapMode collects the two picks, and doingEffectSwap runs on
// tickCounter until it pays and hands over to kStateSettle. The picks live in the swapFirst and
// swapSecond fields, with swapHasFirst telling whether the first is set. enterSwapMode has to run
// before touches or shaking, because it resets those fields.
constexpr std::int32_t kSoundChoose = 12;
constexpr std::int32_t kSoundSwap = 13;
constexpr std::int32_t kSoundUnchoose = 18;
// The two tiles swell from tick 19 to 24, where the values change places, and shrink back
// by tick 29, where the swap ends.
constexpr std::int32_t kSwellFrom = 19;
// Indexed by tick minus 19: tick 19 gives 1.05, tick 24 the peak of 1.3 and tick 29 the resting
// 1.0. Its length has to cover every tick from kSwellFrom to kSwapEndTick.
constexpr std::array<float, 11> kSwell = {1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f,
                                          1.25f, 1.2f, 1.15f, 1.1f, 1.0f};
constexpr std::int32_t kExchangeTick = 24;
constexpr std::int32_t kSwapEndTick = 29;
// The tiles' resting scale over tileScale; the swell is taken over it, so the swapped tiles
// end the size of their neighbours.
const float kTileRestFactor = BoardLook{}.tileFactor;

void showMark(engine::MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->setVisible(visible);
    }
}

}  // namespace

void GAME2VEXMORGame::onSwap(engine::MenuItem* /*sender*/) {
    if (kiv_stateGame == kStateSwapChoose) {
        // A video grant survives cancelling: the next completed swap is free.
        playSoundGame(kSoundDown);
        doSwap();
        return;
    }
    // Presses during the swap animation end here, so a swap under way cannot be cancelled.
    if (kiv_stateGame != kStatePlay) {
        return;
    }
    if (kiv_coin >= kiv_coinValue3Swap) {
        playSoundGame(kSoundUp);
        doSwap();
        return;
    }
    if (kiv_canUseVideoAds && swapVideoBadge != nullptr && swapVideoBadge->isVisible()) {
        playSoundGame(kSoundClick);
        onSwap_byVideo();
    }
}

void GAME2VEXMORGame::doSwap() {
    if (kiv_stateGame == kStatePlay) {
        enterSwapMode();
        return;
    }
    // From here on the call is a cancel: marks and tilt are cleared and the button gets its normal
    // pictures back. The board may have been lost before the mode was opened from the continue
    // offer, so that is checked again.
    if (kiv_stateGame != kStateSwapChoose) {
        return;
    }
    kiv_stateGame = kStatePlay;
    board.setAllTileRotation(0.0f);
    BoardView::showMarks(board.handMarks, false);
    showMark(board.swapMark1, false);
    showMark(board.swapMark2, false);
    setNewImgKIV(swapButton, imgBoosterButtons[3], imgBoosterButtons[4]);
    if (checkLost()) {
        enterLostShake();
    }
}

void GAME2VEXMORGame::enterSwapMode() {
    kiv_stateGame = kStateSwapChoose;
    swapShakeStep = 0;
    swapHasFirst = false;
    // Zeroed indices keep the lookup in doingSwapShake inside the board while no tile is picked
    // yet.
    swapFirstRow = swapFirstCol = swapSecondRow = swapSecondCol = 0;
    setNewImgKIV(swapButton, imgBoosterButtons[4], imgBoosterButtons[3]);
    board.setAllTileRotation(0.0f);
    BoardView::showMarks(board.handMarks, true);
}

void GAME2VEXMORGame::doingSwapShake() {
    const float angle = kShakeAngles[static_cast<std::size_t>(swapShakeStep) % kShakeAngles.size()];
    const std::int32_t firstValue = kiv_arrPlom_current[swapFirstRow][swapFirstCol];
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            // After the first pick, tiles of the same value drop out of the shake, the picked one
            // included, which leaves the possible partners moving.
            if (swapHasFirst && kiv_arrPlom_current[r][c] == firstValue) {
                continue;
            }
            if (engine::MenuItem* tile = board.tileSprites[r][c]) {
                tile->setRotation(angle);
            }
        }
    }
    // Counts 0 to 7 and starts again; the modulo above keeps the index valid whatever the length
    // of the angle table.
    swapShakeStep = swapShakeStep >= 7 ? 0 : swapShakeStep + 1;
}

// Serves both picks; the caller passes the mark to place and stores the cell itself.
void GAME2VEXMORGame::markSwapPick(std::int32_t r, std::int32_t c, engine::MenuItem* mark) {
    const engine::Vec2 at = board.slotCenter(r, c);
    playSoundGame(kSoundChoose);
    if (engine::MenuItem* tile = board.tileSprites[r][c]) {
        tile->setRotation(0.0f);
    }
    if (mark != nullptr) {
        mark->setPosition(at);
        mark->setVisible(true);
    }
    board.setupEffectCircleBg(at.x, at.y, kiv_arrPlom_current[r][c]);
}

void GAME2VEXMORGame::onTouchSwapMode(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    std::int32_t r = 0;
    std::int32_t c = 0;
    if (!board.getijFromTouch(touches.front().location, r, c)) {
        return;
    }
    const std::int32_t v = kiv_arrPlom_current[r][c];
    const engine::Vec2 at = board.slotCenter(r, c);
    if (!swapHasFirst) {
        swapFirstRow = r;
        swapFirstCol = c;
        swapHasFirst = true;
        markSwapPick(r, c, board.swapMark1);
        for (std::int32_t rr = 0; rr < PLOMDefine::ROWS; ++rr) {
            for (std::int32_t cc = 0; cc < PLOMDefine::COLS; ++cc) {
                // Exchanging equal values would change nothing, so the hands disappear from the
                // tiles that cannot be the second pick.
                if (kiv_arrPlom_current[rr][cc] == v) {
                    showMark(board.handMarks[rr][cc], false);
                }
            }
        }
        return;
    }
    // Has to come before the value test: the picked cell equals itself, so a second tap on it
    // would otherwise be refused and not undo the pick.
    if (r == swapFirstRow && c == swapFirstCol) {
        swapHasFirst = false;
        playSoundGame(kSoundUnchoose);
        board.setupEffectCircleBg(at.x, at.y, v);
        showMark(board.swapMark1, false);
        BoardView::showMarks(board.handMarks, true);
        return;
    }
    // The first pick stays in force after a refusal. With a 3 picked, tapping another 3 only
    // sounds the miss, while tapping a 5 goes on to the animation.
    if (v == kiv_arrPlom_current[swapFirstRow][swapFirstCol]) {
        playSoundGame(kSoundMiss);
        board.setupEffectCircleBg(at.x, at.y, v);
        return;
    }
    swapSecondRow = r;
    swapSecondCol = c;
    markSwapPick(r, c, board.swapMark2);
    kiv_stateGame = kStateSwapAnimation;
    // doingEffectSwap counts from here, so its first call sees tick 0 and the swell begins on the
    // twentieth call.
    tickCounter = 0;
    board.setAllTileRotation(0.0f);
    BoardView::showMarks(board.handMarks, false);
}

void GAME2VEXMORGame::doingEffectSwap() {
    const std::int32_t t = tickCounter++;
    engine::MenuItem* first = board.tileSprites[swapFirstRow][swapFirstCol];
    engine::MenuItem* second = board.tileSprites[swapSecondRow][swapSecondCol];
    // These bounds also keep the index into kSwell between 0 and 10.
    if (t >= kSwellFrom && t <= kSwapEndTick) {
        const float scale =
            board.tileScale * kTileRestFactor * kSwell[static_cast<std::size_t>(t - kSwellFrom)];
        if (first != nullptr) {
            first->setScale(scale);
        }
        if (second != nullptr) {
            second->setScale(scale);
        }
    }
    if (t == kExchangeTick) {
        // References into the board: the circles are drawn before the swap, so each slot gets the
        // value about to arrive. After std::swap, a is already the first cell's new value, and the
        // pictures are chosen from it.
        std::int32_t& a = kiv_arrPlom_current[swapFirstRow][swapFirstCol];
        std::int32_t& b = kiv_arrPlom_current[swapSecondRow][swapSecondCol];
        const engine::Vec2 atFirst = board.slotCenter(swapFirstRow, swapFirstCol);
        const engine::Vec2 atSecond = board.slotCenter(swapSecondRow, swapSecondCol);
        board.setupEffectCircleBg(atFirst.x, atFirst.y, b);
        board.setupEffectCircleBg(atSecond.x, atSecond.y, a);
        playSoundGame(kSoundSwap);
        std::swap(a, b);
        setNewImgKIV(first, board.numberImage(a), board.numberImage(a));
        setNewImgKIV(second, board.numberImage(b), board.numberImage(b));
        showMark(board.swapMark1, false);
        showMark(board.swapMark2, false);
    }
    if (t == kSwapEndTick) {
        // Payment comes five ticks after the exchange, so a cancelled choice costs nothing.
        // freeSwap is passed along to let a video grant replace the price.
        payForBooster(freeSwap, kiv_coinValue3Swap, swapPriceLabel);
        kiv_stateGame = kStateSettle;
    }
}

void GAME2VEXMORGame::onSwap_byVideo() {
    videoOffer.offer(*this, [this] { doSwap_byVideo(); });
}

void GAME2VEXMORGame::doSwap_byVideo() {
    // The grant is stored before the mode opens and stays set until a swap reaches its payment.
    freeSwap = true;
    enterSwapMode();
}
