// GAME2TUTORIAL: the tutorial scene, two scripted lessons on a board of hidden 8s: three 2s in
// a row, then three 2s in a V through a diagonal neighbour. A hand shows each move; after each
// merge a pause of 30 ticks; after the second a final panel with a play button. A skip button
// is there throughout; both lead to the game scene. The board's pictures, the chain drawing and
// the effects are the game's (a BoardView); the tutorial adds its own layout, the touch rules
// that only let a chain start on (2, 1) during a lesson, and a shorter merge sequence without
// coins, bursts or refill. Nothing is saved here.
// Depends on SceneBase, the board view, the rules' globals and saved game, the picture tables,
// the audio and the scene hand-over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/scene_base.h"
#include "game/board/board_view.h"
#include "tutorial/tutorial_start.h"

namespace engine {
class MenuItem;
class Scene;
struct Touch;
}  // namespace engine

// Lesson steps.
inline constexpr std::int32_t kTutorialRow = 1;       // first lesson: three in a row
inline constexpr std::int32_t kTutorialRowPause = 2;  // pause after it
inline constexpr std::int32_t kTutorialV = 3;         // second lesson: three in a V
inline constexpr std::int32_t kTutorialVPause = 4;    // pause after it
inline constexpr std::int32_t kTutorialDone = 5;      // final panel
// Points of the hand's path.
inline constexpr std::size_t kHandPathPoints = 5;
// The lesson's tiles show 2; every other slot holds a hidden 8, which no lesson tile can join.
inline constexpr std::int32_t kLessonTile = 1;
inline constexpr std::int32_t kTutorialTileHidden = 8;
// The one slot a lesson's chain may start on.
inline constexpr std::int32_t kLessonStartRow = 2;
inline constexpr std::int32_t kLessonStartCol = 1;

class GAME2TUTORIAL : public SceneBase {
  public:
    // A scene holding a GAME2TUTORIAL layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();

    // No banner here; names the fields for scripts.
    GAME2TUTORIAL();
    ~GAME2TUTORIAL() override;

    bool init() override;
    // Remembers the game it started on, builds the screen in its fixed order, sets up the first
    // lesson and registers the key and touch listeners and the per-frame step.
    void onEntryFinished() override;

    const char* sceneName() const override { return "GAME2TUTORIAL"; }
    std::int64_t sceneState() const override { return tutorialStep; }

    // --- construction and layout (tutorial_layout.cpp) -----------------------------------------
    void myInit();
    void createBg();
    void createTop();
    void createMid();
    void createPlay();

    // --- lessons and the hand-over (tutorial_steps.cpp) ----------------------------------------
    // Steps 1 and 3 build their lesson; 5 shows the final panel; other values do nothing.
    void setupStepTutorial(std::int32_t step);
    void onSkip(engine::MenuItem* sender);
    // Into the game: a fresh board and a free spin the first time, else the saved game back.
    void onPlay(engine::MenuItem* sender);
    void onNone(engine::MenuItem* sender);

    // --- touch (tutorial_touch.cpp) --------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    void onTouchesCancelled(const std::vector<engine::Touch>& touches);

    // --- per-frame step and merge (tutorial_tick.cpp, tutorial_merge.cpp) ------------------------
    void update(float dt) override;
    // One logic tick: panel, hand, pause, effects, the state's work.
    void tick(float dt);
    void doingHand();
    void doingPause();
    // The merged-tile effect: turns, shows the merged value from 0.25 s and ends at 0.4 s.
    void doingEffectHexUp(float dt);
    // The released lesson chain becomes the merge sequence (state 12).
    void releaseChain();
    void doingMerge();

    // The board's pictures, chain and effects (with the game's field names).
    BoardView board;

    // --- layout values (with the board's: designScale, tileScale, pitches, boardLeft/Top,
    // centerX) ---------------------------------------------------------------------------------
    float bottomEdge = 0.0f;
    float boardCenterY = 0.0f;
    float boardCenterX = 0.0f;
    float panelCenterY = 0.0f;

    // --- lesson ----------------------------------------------------------------------------------
    std::int32_t tutorialStep = 0;
    bool handActive = false;
    std::int32_t handTick = -1;
    std::array<float, kHandPathPoints> handPathX{};
    std::array<float, kHandPathPoints> handPathY{};

    // --- other fields ----------------------------------------------------------------------------
    float logicTimer = 0.0f;
    std::int32_t tickCounter = 0;
    std::int32_t activeTouches = 0;

    // --- pictures
    // ----------------------------------------------------------------------------------
    engine::MenuItem* background = nullptr;
    engine::MenuItem* skipButton = nullptr;
    engine::MenuItem* handSprite = nullptr;
    engine::MenuItem* dimmer = nullptr;
    engine::MenuItem* playBgSprite = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* doneText = nullptr;

  private:
    void registerFields();
    // The look of the tutorial's board: the game's slots at tile scale, no booster marks and no
    // preview row.
    static BoardLook look();
    // The game the tutorial was opened on, put back when the saved game cannot replace it.
    TutorialStart start_;
    // The hand-over happens once, whichever button is pressed first.
    bool leaving_ = false;
};
