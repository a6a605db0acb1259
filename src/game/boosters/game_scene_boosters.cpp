// The booster row and its modes: remove, swap, hint and change background. The row, the
// removal burst, the swap animation and the modes' shakes and touches are built on these
// entry points, which the construction order, the tick and the touch handlers already call.

#include "engine/input.h"
#include "game/game_scene.h"

void GAME2VEXMORGame::createBot() {}

void GAME2VEXMORGame::updateBotButtonStatus() {}

void GAME2VEXMORGame::createEffectRemove() {
    removeBurstActive = false;
    removeBurstStep = 0;
}

void GAME2VEXMORGame::doingEffectRemove(float /*dt*/) {}

void GAME2VEXMORGame::doingEffectSwap() {}

void GAME2VEXMORGame::doingRemoveShake() {}

void GAME2VEXMORGame::doingSwapShake() {}

void GAME2VEXMORGame::onTouchRemoveMode(const std::vector<engine::Touch>& /*touches*/) {}

void GAME2VEXMORGame::onTouchSwapMode(const std::vector<engine::Touch>& /*touches*/) {}
