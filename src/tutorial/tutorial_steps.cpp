// The lessons' boards and the hand's path, the final panel, and the hand-over to the game.

#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/menu.h"
#include "resources/menu_images.h"
#include "rules/generation.h"
#include "rules/plom_define.h"
#include "tutorial/tutorial_scene.h"

namespace {

struct Slot {
    std::int32_t row;
    std::int32_t col;
};

// The three tiles of each lesson: a row, then a V through the diagonal neighbour (1, 2).
constexpr std::array<Slot, 3> kRowLesson = {{{2, 1}, {2, 2}, {2, 3}}};
constexpr std::array<Slot, 3> kVLesson = {{{2, 1}, {1, 2}, {2, 3}}};
// The hand starts left of the first tile and ends right of the last, by this many slot units.
constexpr float kHandOvershoot = 0.2f;
constexpr std::int32_t kGoGameSound = 26;
// Free spins the first game starts with.
constexpr std::int32_t kFirstGameSpins = 1;

void show(engine::MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->setVisible(visible);
    }
}

}  // namespace

void GAME2TUTORIAL::setupStepTutorial(std::int32_t step) {
    if (step == kTutorialDone) {
        tutorialStep = step;
        show(playBgSprite, true);
        show(dimmer, true);
        show(playButton, true);
        show(doneText, true);
        return;
    }
    if (step != kTutorialRow && step != kTutorialV) {
        return;
    }
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            kiv_arrPlom_current[r][c] = kTutorialTileHidden;
            show(board.slotSprites[r][c], false);
            show(board.tileSprites[r][c], false);
        }
    }
    const std::array<Slot, 3>& lesson = step == kTutorialRow ? kRowLesson : kVLesson;
    const std::string& picture = board.numberImage(kLessonTile);
    for (const Slot& slot : lesson) {
        kiv_arrPlom_current[slot.row][slot.col] = kLessonTile;
        show(board.slotSprites[slot.row][slot.col], true);
        if (engine::MenuItem* tile = board.tileSprites[slot.row][slot.col]) {
            setNewImgKIV(tile, picture, picture);
            tile->setPosition(board.slotCenter(slot.row, slot.col));
            tile->setVisible(true);
        }
    }
    tutorialStep = step;
    handActive = true;
    handTick = -1;

    const engine::Vec2 first = board.slotCenter(lesson.front().row, lesson.front().col);
    const engine::Vec2 last = board.slotCenter(lesson.back().row, lesson.back().col);
    handPathX[0] = first.x - kHandOvershoot * kiv_wSlot;
    handPathY[0] = first.y;
    handPathX[4] = last.x + kHandOvershoot * kiv_wSlot;
    handPathY[4] = last.y;
    if (step == kTutorialRow) {
        handPathX[2] = (handPathX[0] + handPathX[4]) * 0.5f;
        handPathY[2] = (handPathY[0] + handPathY[4]) * 0.5f;
    } else {
        const engine::Vec2 middle = board.slotCenter(lesson[1].row, lesson[1].col);
        handPathX[2] = middle.x;
        handPathY[2] = middle.y;
    }
    handPathX[1] = (handPathX[0] + handPathX[2]) * 0.5f;
    handPathY[1] = (handPathY[0] + handPathY[2]) * 0.5f;
    handPathX[3] = (handPathX[2] + handPathX[4]) * 0.5f;
    handPathY[3] = (handPathY[2] + handPathY[4]) * 0.5f;
}

void GAME2TUTORIAL::onSkip(engine::MenuItem* sender) {
    onPlay(sender);
}

void GAME2TUTORIAL::onPlay(engine::MenuItem* /*sender*/) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (kiv_showTuto) {
        // The first tutorial since start-up: the player's first game starts fresh.
        kiv_showTuto = false;
        kiv_nSpin = kFirstGameSpins;
        dealBoard(DealCoins::No);
    } else {
        reloadSavedGame(start_);
    }
    playSoundGame(kGoGameSound);
    scene_flow::replaceWith(scene_flow::SceneId::Game);
}

void GAME2TUTORIAL::onNone(engine::MenuItem* /*sender*/) {}
