// A released lesson chain and its short merge sequence (state 12): copies of the chain's tiles
// but the last slide together into the last slot in five half-steps, taking on the merged
// value on the way; on tick 14 the merge is written and the lesson moves on to its pause.
// There are no coins, no bursts and no refill: the emptied slots stay empty.

#include "audio/chain_melody.h"
#include "engine/menu.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "tutorial/tutorial_scene.h"

namespace {

constexpr std::int32_t kNoteTick1 = 2;
constexpr std::int32_t kNoteTick2 = 6;
constexpr std::int32_t kSlideLastTick = 10;
constexpr std::int32_t kRevealTick = 5;
constexpr std::int32_t kHideTilesTick = 12;
constexpr std::int32_t kCommitTick = 14;
// Chain tiles other than the last wait here once the copies have taken over.
constexpr float kOutOfSight = -200.0f;

void hide(engine::MenuItem* item) {
    if (item != nullptr) {
        item->setVisible(false);
    }
}

}  // namespace

void GAME2TUTORIAL::releaseChain() {
    BoardView& b = board;
    const std::int32_t n = b.chainLength;
    const std::int32_t v = kiv_arrPlom_current[b.lastRow][b.lastCol];
    for (std::int32_t k = 0; k < n; ++k) {
        hide(b.pulseSprites[static_cast<std::size_t>(k)]);
        hide(b.lineSprites[static_cast<std::size_t>(k)]);
    }
    const std::string& picture = b.numberImage(v);
    for (std::int32_t k = 0; k + 1 < n; ++k) {
        const std::int32_t r = b.chainRows[k];
        const std::int32_t c = b.chainCols[k];
        const engine::Vec2 at = b.slotCenter(r, c);
        if (engine::MenuItem* copy = b.chainCopies[static_cast<std::size_t>(k)]) {
            setNewImgKIV(copy, picture, picture);
            copy->setPosition(at);
            copy->setVisible(true);
        }
        setNewImgKIV(b.tileSprites[r][c], b.numberImage(0), b.numberImage(0));
        b.setupEffectColorPlus(at.x, at.y, b.calcScore(), v);
    }
    const engine::Vec2 last = b.slotCenter(b.lastRow, b.lastCol);
    b.setupEffectHexUp(last.x, last.y, v, b.calcMergeSlot());
    b.markChange();
    kiv_stateGame = kStateMerge;
    tickCounter = 0;
}

void GAME2TUTORIAL::doingMerge() {
    BoardView& b = board;
    const std::int32_t t = ++tickCounter;
    const std::int32_t n = b.chainLength;
    if (n < 1) {
        // Nothing left to merge: back to the lesson.
        kiv_stateGame = kStatePlay;
        tickCounter = 0;
        return;
    }
    if (t == kNoteTick1 || t == kNoteTick2) {
        playChainNote(b.chainSoundIndex);
    }
    if (t % 2 == 0 && t <= kSlideLastTick) {
        const engine::Vec2 last = b.slotCenter(b.lastRow, b.lastCol);
        for (std::int32_t k = 0; k + 1 < n; ++k) {
            if (engine::MenuItem* copy = b.chainCopies[static_cast<std::size_t>(k)]) {
                const engine::Vec2 at = copy->getPosition();
                copy->setPosition((at.x + last.x) * 0.5f, (at.y + last.y) * 0.5f);
            }
        }
    }
    if (t == kRevealTick) {
        const std::string& merged = b.numberImage(b.calcMergeSlot());
        for (std::int32_t k = 0; k + 1 < n; ++k) {
            setNewImgKIV(b.chainCopies[static_cast<std::size_t>(k)], merged, merged);
        }
    }
    if (t == kHideTilesTick) {
        for (std::int32_t k = 0; k + 1 < n; ++k) {
            if (engine::MenuItem* tile = b.tileSprites[b.chainRows[k]][b.chainCols[k]]) {
                tile->setPosition(kOutOfSight, kOutOfSight);
            }
        }
    }
    if (t == kCommitTick) {
        playChainNote(b.chainSoundIndex);
        for (std::int32_t k = 0; k + 1 < n; ++k) {
            hide(b.chainCopies[static_cast<std::size_t>(k)]);
        }
        const std::int32_t m = b.commitMerge();
        setNewImgKIV(b.tileSprites[b.lastRow][b.lastCol], b.numberImage(m), b.numberImage(m));
        for (std::int32_t k = 0; k + 1 < n; ++k) {
            const std::int32_t r = b.chainRows[k];
            const std::int32_t c = b.chainCols[k];
            if (engine::MenuItem* tile = b.tileSprites[r][c]) {
                setNewImgKIV(tile, b.numberImage(0), b.numberImage(0));
                tile->setPosition(b.slotCenter(r, c));
            }
        }
        kiv_stateGame = kStatePlay;
        tickCounter = 0;
        b.chainLength = 0;
        if (tutorialStep == kTutorialRow || tutorialStep == kTutorialV) {
            ++tutorialStep;
            handTick = 0;
        }
    }
}
