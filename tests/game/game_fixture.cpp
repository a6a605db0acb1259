/*
 * Puts a chosen board in place, opens the game scene on it and keeps the pointer the fixture's
 * accessors read.
 */
#include "game_fixture.h"

#include "engine/offscreen.h"
#include "engine/scene.h"

namespace gametest {

void GameSceneTest::TearDown() {
    game = nullptr;
    BoardSceneTest::TearDown();
}

GAME2VEXMORGame& GameSceneTest::open(const Board& board, const Marks& coins) {
    // A test that already called startEngine keeps its own screen and banner.
    if (!engine::Offscreen::isStarted()) {
        startEngine();
    }
    // Set before opening, because the scene's construction builds its pictures from them.
    rules_test::setBoard(board);
    rules_test::setCoins(coins);
    return open();
}

GAME2VEXMORGame& GameSceneTest::open() {
    game = dynamic_cast<GAME2VEXMORGame*>(runScene(GAME2VEXMORGame::scene()));
    EXPECT_NE(game, nullptr);
    return *game;
}

Board filled(std::int32_t v) {
    Board b{};
    for (auto& row : b) {
        row.fill(v);
    }
    return b;
}

Board withTriple() {
    Board b = rules_test::noMatchBoard();
    b[5][0] = b[5][1] = b[5][2] = 3;
    return b;
}

}  // namespace gametest
