// The per-frame step and the logic tick: every frame the pulses breathe; a tick runs once more
// than 0.02 s have gathered (the excess is dropped). A tick turns the final panel's glow, moves
// the demonstrating hand or counts the pause between the lessons, advances the effects and
// then the merge sequence.

#include "engine/menu.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "tutorial/tutorial_scene.h"

namespace {

constexpr float kTickInterval = 0.02f;
constexpr float kPanelTurn = 3.0f;
// The hand's cycle: it walks the five points in 16 ticks (4 per point), stays visible until
// tick 19, is hidden from 20 and starts again after 49: 51 ticks in all.
constexpr std::int32_t kHandTicksPerPoint = 4;
constexpr std::int32_t kHandWalkEnd = 16;
constexpr std::int32_t kHandHideTick = 20;
constexpr std::int32_t kHandCycleEnd = 49;
// A pause ends on its 30th tick.
constexpr std::int32_t kPauseLastCount = 28;
// The merged tile shows its new value from this age and is gone at the next (seconds).
constexpr float kHexUpRevealAge = 0.25f;
constexpr float kHexUpEndAge = 0.4f;

}  // namespace

void GAME2TUTORIAL::update(float dt) {
    board.doingEffectCircleBg();
    logicTimer += dt;
    if (logicTimer <= kTickInterval) {
        return;
    }
    logicTimer = 0.0f;
    tick(dt);
}

void GAME2TUTORIAL::tick(float dt) {
    if (playBgSprite != nullptr && playBgSprite->isVisible()) {
        float r = playBgSprite->getRotation() + kPanelTurn;
        if (r > 360.0f) {
            r -= 360.0f;
        }
        playBgSprite->setRotation(r);
    }
    if ((tutorialStep == kTutorialRow || tutorialStep == kTutorialV) && handActive) {
        doingHand();
    }
    if (tutorialStep == kTutorialRowPause || tutorialStep == kTutorialVPause) {
        doingPause();
    }
    board.doingEffectColorPlus(dt);
    board.doingEffectCut();
    doingEffectHexUp(dt);
    if (kiv_stateGame == kStateMerge) {
        doingMerge();
    }
}

void GAME2TUTORIAL::doingHand() {
    handTick = handTick == kHandCycleEnd ? -1 : handTick + 1;
    if (handSprite == nullptr) {
        return;
    }
    if (handTick >= 0 && handTick <= kHandWalkEnd) {
        const auto point = static_cast<std::size_t>(handTick / kHandTicksPerPoint);
        handSprite->setPosition(handPathX[point], handPathY[point]);
        if (handTick == 0) {
            handSprite->setVisible(true);
        }
    } else if (handTick == kHandHideTick) {
        handSprite->setVisible(false);
    }
}

void GAME2TUTORIAL::doingPause() {
    const std::int32_t before = handTick++;
    if (before > kPauseLastCount) {
        setupStepTutorial(tutorialStep + 1);
    }
}

void GAME2TUTORIAL::doingEffectHexUp(float dt) {
    if (!board.hexUpActive) {
        return;
    }
    board.doingEffectHexUp(dt);
    if (board.hexUpTime >= kHexUpEndAge) {
        board.stopEffectHexUp();
    } else if (board.hexUpTime >= kHexUpRevealAge) {
        const std::string& picture = board.numberImage(board.hexUpValue);
        setNewImgKIV(board.hexUpTile, picture, picture);
    }
}
