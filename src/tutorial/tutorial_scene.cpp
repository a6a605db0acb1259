// The tutorial's making: no banner, the names scripts see, the construction order and the
// listeners.

#include "tutorial/tutorial_scene.h"

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "game/board/board_touches.h"
#include "rules/plom_define.h"

namespace {

// Sound of a slot joining a lesson's chain.
constexpr std::int32_t kExtendSound = 21;

}  // namespace

std::unique_ptr<engine::Scene> GAME2TUTORIAL::scene() {
    return sceneWith<GAME2TUTORIAL>();
}

GAME2TUTORIAL::GAME2TUTORIAL() {
    bannerPending = false;
    registerFields();
}

GAME2TUTORIAL::~GAME2TUTORIAL() = default;

bool GAME2TUTORIAL::init() {
    return engine::Layer::init();
}

void GAME2TUTORIAL::onEntryFinished() {
    SceneBase::onEntryFinished();
    // Must run before the fill below replaces the whole board: restore() can only put back what
    // was copied here.
    start_.take();
    // Sets the scales, centres and edges that the create calls read, so it comes before all of
    // them.
    myInit();
    preloadChainMelody();
    createBg();
    createTop();
    createMid();
    board.createEffectColorPlus(*this);
    board.createEffectHexUp(*this);
    board.createEffectCut(*this);
    createPlay();
    // The fill overwrites every slot, so it has to come before setupStepTutorial builds the first
    // lesson.
    for (auto& row : kiv_arrPlom_current) {
        for (std::int32_t& v : row) {
            v = kTutorialTileHidden;
        }
    }
    setupStepTutorial(kTutorialRow);

    // Neither the back key nor the home key leaves the tutorial.
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onKeyPressed = [](int) {};
    addKeyListener(std::move(keys));
    addTouchListener(boardTouchListener(*this));
    // Comes last, so that the first update finds the pictures and the lesson in place.
    scheduleUpdate();
}

// Uses no scene state, so registerFields can ask for it in the constructor, before any layout
// exists, and createMid gets the same look later.
BoardLook GAME2TUTORIAL::look() {
    BoardLook look;
    look.tileFactor = 1.0f;
    look.boosterMarks = false;
    look.markRow = false;
    look.extendSound = kExtendSound;
    return look;
}

// Runs in the constructor, while the picture pointers are still null; the create calls fill them
// in onEntryFinished. The strings are the names scripts see, so renaming a member must leave its
// string alone.
void GAME2TUTORIAL::registerFields() {
    inspect::Registry& r = inspector();
    board.registerWith(r, look());
    r.field("bottomEdge", bottomEdge);
    r.field("boardCenterY", boardCenterY);
    r.field("boardCenterX", boardCenterX);
    r.field("panelCenterY", panelCenterY);
    r.field("tutorialStep", tutorialStep);
    r.field("handActive", handActive);
    r.field("handTick", handTick);
    r.field("handPathX", handPathX);
    r.field("handPathY", handPathY);
    r.field("logicTimer", logicTimer);
    r.field("tickCounter", tickCounter);
    r.field("activeTouches", activeTouches);

    r.item("background", background);
    r.item("skipButton", skipButton);
    r.item("handSprite", handSprite);
    r.item("dimmer", dimmer);
    r.item("playBgSprite", playBgSprite);
    r.item("playButton", playButton);
    r.item("doneText", doneText);
}
