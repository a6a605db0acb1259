// Shared set-up of the game scene tests: the offscreen engine on an 800 x 1280 screen with a
// banner area of 100 units (density 2), the game data the splash prepares, a chosen board, and
// helpers that drive frames, ticks and touches the way the launcher's scripts do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/types.h"
#include "game/game_scene.h"
#include "rules_support.h"

namespace gametest {

using rules_test::Board;
using rules_test::Marks;

class GameSceneTest : public rules_test::RulesTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on a screen of this size with a banner of this height, and prepares
    // the game data (a start-up board, no saved game unless one was written first).
    void startEngine(engine::Size size = {800.0f, 1280.0f}, float bannerHeight = 100.0f);
    // Sets the board (and coins) the scene will show, then opens the game scene and runs the
    // frame on which its entry finishes.
    GAME2VEXMORGame& open(const Board& board, const Marks& coins = {});
    GAME2VEXMORGame& open();

    void frames(int n);
    // Runs frames until n more logic ticks have run; returns the frames it took.
    int ticks(int n);
    // Runs frames until pred holds or `limit` ticks pass; the ticks it took, or -1.
    int ticksUntil(const std::function<bool()>& pred, int limit = 2000);

    engine::Vec2 centre(int row, int col) const;
    // As the script's drag: down on the first slot, two frames; a move to each further slot,
    // two frames each; up, one frame.
    void drag(const std::vector<std::pair<int, int>>& slots);
    void down(engine::Vec2 at, int id = 0);
    void move(engine::Vec2 at, int id = 0);
    void up(engine::Vec2 at, int id = 0);

    // Ids of the sound effects played since the scene opened, in order.
    std::vector<std::int32_t> sounds() const;
    // Writes a PNG of the current frame under the build's screenshot folder; its path.
    std::string screenshot(const std::string& name);

    GAME2VEXMORGame* game = nullptr;
};

// A board of value v everywhere except the pattern; handy base for chains.
Board filled(std::int32_t v);

}  // namespace gametest
