// Shared set-up of the game scene tests: the board scenes' fixture on an 800 x 1280 screen
// with a banner area of 100 units (density 2), a chosen board, and the open game scene.
#pragma once

#include <cstdint>

#include "board_scene_test.h"
#include "game/game_scene.h"

namespace gametest {

using rules_test::Board;
using rules_test::Marks;

class GameSceneTest : public scenetest::BoardSceneTest {
  protected:
    GameSceneTest() : BoardSceneTest(2000) {}

    void TearDown() override;

    // Sets the board (and coins) the scene will show, then opens the game scene and runs the
    // frame on which its entry finishes.
    GAME2VEXMORGame& open(const Board& board, const Marks& coins = {});
    GAME2VEXMORGame& open();

    float sceneLogicTimer() const override { return game->logicTimer; }
    const BoardView& sceneBoard() const override { return game->board; }

    GAME2VEXMORGame* game = nullptr;
};

// A board of value v everywhere except the pattern; handy base for chains.
Board filled(std::int32_t v);
// No two neighbours equal, except a triple of 3s along the bottom row's left end.
Board withTriple();

}  // namespace gametest
