// The four touch handlers: only the first touch of each report counts, a second finger
// freezes the chain, play builds the chain and the booster modes pick their tiles.

#include "engine/input.h"
#include "game/game_scene.h"
#include "rules/plom_define.h"

void GAME2VEXMORGame::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    const std::int32_t before = activeTouches++;
    // While a rewarded video is on its way the board keeps the state the offer was made in.
    if (before > 0 || touches.empty() || videoOffer.isWaiting()) {
        return;
    }
    switch (kiv_stateGame) {
        case kStatePlay:
            board.beginChainTouch(touches.front().location);
            break;
        case kStateSwapChoose:
            onTouchSwapMode(touches);
            break;
        case kStateRemoveChoose:
            onTouchRemoveMode(touches);
            break;
        default:
            break;
    }
}

void GAME2VEXMORGame::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (kiv_stateGame != kStatePlay || activeTouches > 1 || touches.empty() ||
        videoOffer.isWaiting()) {
        return;
    }
    board.moveChainTouch(touches.front().location);
}

void GAME2VEXMORGame::onTouchesEnded(const std::vector<engine::Touch>& /*touches*/) {
    activeTouches = activeTouches > 0 ? activeTouches - 1 : 0;
    if (kiv_stateGame != kStatePlay || videoOffer.isWaiting()) {
        return;
    }
    if (board.endChainTouch()) {
        releaseChain();
    }
}

void GAME2VEXMORGame::onTouchesCancelled(const std::vector<engine::Touch>& /*touches*/) {
    activeTouches = activeTouches > 0 ? activeTouches - 1 : 0;
}
