// Shared set-up of the tutorial tests: the board scenes' fixture, a stand-in game scene to
// hand over to, the open tutorial, and the lessons played as a player would.
#pragma once

#include "board_scene_test.h"
#include "tutorial/tutorial_scene.h"

namespace engine {
class MenuItem;
}

namespace tutorialtest {

using rules_test::Board;
using rules_test::Marks;

class TutorialTest : public scenetest::BoardSceneTest {
  protected:
    TutorialTest() : BoardSceneTest(600) {}

    void SetUp() override;
    void TearDown() override;

    // Opens the tutorial and runs the frame on which its entry finishes.
    GAME2TUTORIAL& open();

    // Both lessons played, up to the final panel with every pop-up credited.
    void playBothLessons();
    // Presses the button as a finger would.
    void press(engine::MenuItem* button);

    float sceneLogicTimer() const override { return tutorial->logicTimer; }
    const BoardView& sceneBoard() const override { return tutorial->board; }

    GAME2TUTORIAL* tutorial = nullptr;
    // Game scenes the tutorial asked for.
    int gamesMade = 0;
};

}  // namespace tutorialtest
