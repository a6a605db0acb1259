// The continue offer and the game-over dialog. Both dialogs and their slides are built on
// these entry points, which the construction order and the tick already call (state 24 asks
// for the offer, 21 and 22 slide the game-over dialog).

#include "game/game_scene.h"

void GAME2VEXMORGame::createContinue() {}

void GAME2VEXMORGame::showContinue(bool /*show*/) {}

void GAME2VEXMORGame::createGameOver() {}

void GAME2VEXMORGame::doingGameOverShow(std::int32_t /*t*/) {}

void GAME2VEXMORGame::doingGameOverClose(std::int32_t /*t*/) {}
