// The four touch handlers: the game's chain drawing, except that a chain may only start on
// (2, 1) while a lesson is shown, and that the hand steps aside while the finger draws.

#include "engine/input.h"
#include "engine/menu.h"
#include "rules/plom_define.h"
#include "tutorial/tutorial_scene.h"

namespace {

bool isLesson(std::int32_t step) {
    return step == kTutorialRow || step == kTutorialV;
}

}  // namespace

void GAME2TUTORIAL::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    const std::int32_t before = activeTouches++;
    if (before > 0 || touches.empty() || kiv_stateGame != kStatePlay) {
        return;
    }
    board.resetChain();
    const engine::Vec2 at = touches.front().location;
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (!isLesson(tutorialStep) || !board.getijFromTouch(at, row, col) || row != kLessonStartRow ||
        col != kLessonStartCol) {
        return;
    }
    if (handSprite != nullptr) {
        handSprite->setVisible(false);
    }
    handActive = false;
    board.beginChainTouch(at);
}

void GAME2TUTORIAL::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (kiv_stateGame != kStatePlay || activeTouches > 1 || touches.empty()) {
        return;
    }
    if (board.chainLength < 1 || board.chainRows[0] != kLessonStartRow ||
        board.chainCols[0] != kLessonStartCol) {
        return;
    }
    board.moveChainTouch(touches.front().location);
}

void GAME2TUTORIAL::onTouchesEnded(const std::vector<engine::Touch>& /*touches*/) {
    activeTouches = activeTouches > 0 ? activeTouches - 1 : 0;
    if (kiv_stateGame != kStatePlay) {
        return;
    }
    if (board.endChainTouch() && isLesson(tutorialStep)) {
        releaseChain();
        return;
    }
    // The hand picks up its cycle again and shows at the start of the next one.
    handActive = true;
}

void GAME2TUTORIAL::onTouchesCancelled(const std::vector<engine::Touch>& /*touches*/) {
    activeTouches = activeTouches > 0 ? activeTouches - 1 : 0;
}
