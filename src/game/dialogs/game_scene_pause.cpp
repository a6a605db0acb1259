// The pause dialog and the keys of the game scene. The dialog, its slides and the back key's
// table are built on these entry points, which the construction order, the tick, the pause
// button and the key listener already call.

#include "game/game_scene.h"

void GAME2VEXMORGame::createPause() {}

void GAME2VEXMORGame::onPause() {}

void GAME2VEXMORGame::onKeyBackClicked() {}

void GAME2VEXMORGame::doingPauseShow(std::int32_t /*t*/) {}

void GAME2VEXMORGame::doingPauseClose(std::int32_t /*t*/) {}
