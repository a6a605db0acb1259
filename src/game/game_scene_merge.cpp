// A released chain and its merge sequence (state 12): travelling copies stand for the chain's
// tiles and slide one by one into the last slot, each raising a score pop-up and collecting its
// coin; then the bonus coin, the commit and the hand-over to the refill. For a chain of n the
// sequence takes 3 + 6 (n - 1) + 11 = 6n + 8 ticks from the release to the refill state.

#include <cstdlib>

#include "audio/chain_melody.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"

namespace {

// These are values of tickCounter, not ticks since the release: 4 to 9 repeat for each copy that
// slides, 10 to 20 run once. A chain of four collects on ticks 4, 10 and 16 and its last entry on
// 21, commits on 26 and hands over on 32.
constexpr std::int32_t kCollectTick = 4;
constexpr std::int32_t kHideTick = 9;
constexpr std::int32_t kBonusTick = 12;
constexpr std::int32_t kCommitTick = 14;
constexpr std::int32_t kMergeEndTick = 20;
// Chain tiles other than the last wait here once the copies have taken over.
constexpr float kOutOfSight = -200.0f;

// Gives null for an index outside the pool, so a chain longer than kChainCopyCount still merges:
// the entries beyond it have no copy to slide, and collect starts from their slot centres.
engine::MenuItem* at(std::array<engine::MenuItem*, kChainCopyCount>& pool, std::int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < pool.size() ? pool[static_cast<std::size_t>(k)]
                                                               : nullptr;
}

}  // namespace

// Changes the look and the state, while kiv_arrPlom_current is read but not written here:
// doingMerge still takes the value for its pop-ups from the last slot.
void GAME2VEXMORGame::releaseChain() {
    BoardView& b = board;
    const std::int32_t n = b.chainLength;
    const std::int32_t v = kiv_arrPlom_current[b.lastRow][b.lastCol];
    const std::int32_t m = b.calcMergeSlot();
    for (std::int32_t k = 0; k < n; ++k) {
        if (engine::MenuItem* pulse = b.pulseSprites[static_cast<std::size_t>(k)]) {
            pulse->setVisible(false);
        }
    }
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t r = b.chainRows[k];
        const std::int32_t c = b.chainCols[k];
        if (engine::MenuItem* copy = at(b.chainCopies, k)) {
            // The last entry's copy gets picture 0: it does not slide and only marks where the
            // copy before it is heading. The others all show v, the value of the last slot.
            const std::string& picture = b.numberImage(k == n - 1 ? 0 : v);
            setNewImgKIV(copy, picture, picture);
            copy->setPosition(b.slotCenter(r, c));
            copy->setVisible(true);
        }
        setNewImgKIV(b.tileSprites[r][c], b.numberImage(0), b.numberImage(0));
    }
    kiv_stateGame = kStateMerge;
    // doingMerge counts on from these two: its first call is tick 1, and entry 0 slides first.
    tickCounter = 0;
    mergeStep = 0;
    const engine::Vec2 last = b.slotCenter(b.lastRow, b.lastCol);
    b.setupEffectHexUp(last.x, last.y, v, m);
    b.markChange();
}

void GAME2VEXMORGame::doingMerge() {
    BoardView& b = board;
    const std::int32_t t = ++tickCounter;
    const std::int32_t n = b.chainLength;
    if (n < 1) {
        // Nothing left to merge (the chain was emptied under the sequence): hand over as at the
        // end.
        kiv_stateGame = kStateRefill;
        tickCounter = 0;
        return;
    }
    const std::int32_t k = mergeStep;
    const std::int32_t v = kiv_arrPlom_current[b.lastRow][b.lastCol];

    // Collects entry `entry`: its pop-up and its coin, from where its copy stands.
    const auto collect = [&](std::int32_t entry) {
        engine::MenuItem* copy = at(b.chainCopies, entry);
        const engine::Vec2 from = copy != nullptr
                                      ? copy->getPosition()
                                      : b.slotCenter(b.chainRows[entry], b.chainCols[entry]);
        b.setupEffectColorPlus(from.x, from.y, b.calcScore(), v);
        const std::int32_t r = b.chainRows[entry];
        const std::int32_t c = b.chainCols[entry];
        // Only the coin on the board vanishes here; kiv_coin rises later, when the flight lands in
        // doingEffectCoinPlus.
        if (b.collectCoin(entry)) {
            if (engine::MenuItem* coin = b.coinSprites[r][c]) {
                coin->setVisible(false);
            }
            setupEffectCoinPlus(from.x + 0.2f * kiv_wSlot, from.y - 0.3f * kiv_wSlot);
        }
    };
    // Segment `index` leads to chain entry `index`; a chain of n has segments 1 to n - 1.
    const auto hideSegment = [&](std::int32_t index) {
        if (index >= 1 && index < n && static_cast<std::size_t>(index) < b.lineSprites.size()) {
            if (engine::MenuItem* line = b.lineSprites[static_cast<std::size_t>(index)]) {
                line->setVisible(false);
            }
        }
    };
    // Halves the gap to the next copy, which stands still meanwhile. Ticks 4, 6 and 8 together
    // close seven eighths of it: from 0 towards 100 the copy goes to 50, 75 and 87.5, where tick 9
    // hides it.
    const auto slideCopy = [&] {
        engine::MenuItem* copy = at(b.chainCopies, k);
        engine::MenuItem* next = at(b.chainCopies, k + 1);
        if (copy != nullptr && next != nullptr) {
            const engine::Vec2 a = copy->getPosition();
            const engine::Vec2 z = next->getPosition();
            copy->setPosition((a.x + z.x) * 0.5f, (a.y + z.y) * 0.5f);
        }
    };

    switch (t) {
        case kCollectTick:
            playChainNote(b.chainSoundIndex);
            collect(k);
            hideSegment(k + 1);
            slideCopy();
            break;
        case 6:
        case 8:
            slideCopy();
            break;
        case kHideTick: {
            if (engine::MenuItem* copy = at(b.chainCopies, k)) {
                copy->setVisible(false);
            }
            mergeStep = k + 1;
            const std::int32_t m = b.calcMergeSlot();
            // The merged picture appears one round early: with five entries it shows when
            // mergeStep becomes 3, while copy 3 has yet to slide. A chain of two never meets this
            // test, so its last tile gets the picture on the commit tick.
            if (mergeStep == n - 2) {
                setNewImgKIV(b.hexUpTile, b.numberImage(m), b.numberImage(m));
                setNewImgKIV(b.tileSprites[b.lastRow][b.lastCol], b.numberImage(m),
                             b.numberImage(m));
            }
            if (mergeStep < n - 1) {
                // One below the collect tick, because the counter is raised before the switch: the
                // next call sees 4 and starts the round of the next copy.
                tickCounter = kCollectTick - 1;
            } else {
                collect(n - 1);
                hideSegment(mergeStep + 1);
                b.stopEffectHexUp();
            }
            break;
        }
        case kBonusTick: {
            for (std::int32_t e = 0; e + 1 < n; ++e) {
                if (engine::MenuItem* tile = b.tileSprites[b.chainRows[e]][b.chainCols[e]]) {
                    tile->setPosition(kOutOfSight, kOutOfSight);
                }
            }
            if (b.drawBonusCoin()) {
                const engine::Vec2 last = b.slotCenter(b.lastRow, b.lastCol);
                const int w = static_cast<int>(2.5f * kiv_wSlot);
                // With kiv_wSlot at 100, w is 250 and a is 0 to 249, so the coin lands between 149
                // left and 100 right of the last slot, and likewise in height. The test on w
                // avoids a remainder by zero.
                const int a = w > 0 ? std::rand() % w : 0;
                const int c = w > 0 ? std::rand() % w : 0;
                setupEffectCoinGen(last.x, last.y, last.x + kiv_wSlot - static_cast<float>(a),
                                   last.y + kiv_wSlot - static_cast<float>(c));
            }
            break;
        }
        case kCommitTick: {
            playChainNote(b.chainSoundIndex);
            for (std::int32_t e = 0; e < n; ++e) {
                if (engine::MenuItem* copy = at(b.chainCopies, e)) {
                    copy->setVisible(false);
                }
            }
            const std::int32_t m = b.commitMerge();
            // The chain lists are still needed after the commit: they lead the tiles parked on
            // tick 12 back to their slots, now with picture 0, before the refill reuses them.
            for (std::int32_t e = 0; e + 1 < n; ++e) {
                const std::int32_t r = b.chainRows[e];
                const std::int32_t c = b.chainCols[e];
                if (engine::MenuItem* tile = b.tileSprites[r][c]) {
                    setNewImgKIV(tile, b.numberImage(0), b.numberImage(0));
                    tile->setPosition(b.slotCenter(r, c));
                }
            }
            const engine::Vec2 last = b.slotCenter(b.lastRow, b.lastCol);
            for (std::int32_t e = 0; e < n; ++e) {
                b.setupEffectCut(last.x, last.y);
            }
            setNewImgKIV(b.tileSprites[b.lastRow][b.lastCol], b.numberImage(m), b.numberImage(m));
            break;
        }
        case kMergeEndTick:
            kiv_stateGame = kStateRefill;
            tickCounter = 0;
            // Cleared last, since every tick reads it: a zero before the commit tick would take
            // the early exit above and skip commitMerge.
            b.chainLength = 0;
            break;
        default:
            break;
    }
}
