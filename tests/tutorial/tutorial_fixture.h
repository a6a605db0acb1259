// Shared set-up of the tutorial tests: the offscreen engine on a chosen screen with a banner
// area (density 2), the game data the splash prepares, a stand-in game scene to hand over
// to, and helpers that drive frames, ticks and touches the way the launcher's scripts do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/types.h"
#include "rules_support.h"
#include "tutorial/tutorial_scene.h"

namespace tutorialtest {

using rules_test::Board;
using rules_test::Marks;

class TutorialTest : public rules_test::RulesTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on a screen of this size with a banner of this height and prepares
    // the game data (a start-up board, the saved game if one was written first).
    void startEngine(engine::Size size = {800.0f, 1280.0f}, float bannerHeight = 100.0f);
    // Opens the tutorial and runs the frame on which its entry finishes.
    GAME2TUTORIAL& open();

    void frames(int n);
    // Runs frames until n more logic ticks have run.
    void ticks(int n);
    // Runs ticks until pred holds; the ticks it took, or -1 after `limit`.
    int ticksUntil(const std::function<bool()>& pred, int limit = 600);

    engine::Vec2 centre(int row, int col) const;
    // As the script's drag: down on the first slot, two frames; a move to each further slot,
    // two frames each; up, one frame.
    void drag(const std::vector<std::pair<int, int>>& slots);
    void down(engine::Vec2 at, int id = 0);
    void move(engine::Vec2 at, int id = 0);
    void up(engine::Vec2 at, int id = 0);
    // Both lessons played, up to the final panel with every pop-up credited.
    void playBothLessons();
    // Presses the button as a finger would.
    void press(engine::MenuItem* button);

    // Ids of the sound effects played since the tutorial opened, in order.
    std::vector<std::int32_t> sounds() const;
    // Writes a PNG of the current frame under the build's screenshot folder; its path.
    std::string screenshot(const std::string& name);

    GAME2TUTORIAL* tutorial = nullptr;
    // Game scenes the tutorial asked for.
    int gamesMade = 0;
};

}  // namespace tutorialtest
