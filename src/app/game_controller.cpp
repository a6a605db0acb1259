/*
 * Ties the module host to the engine's frame loop: the constructor joins the scheduler, update()
 * forwards the time and the destructor undoes both.
 */
#include "app/game_controller.h"

#include "engine/director.h"
#include "kalimo/firebase.h"

GameController::GameController(Token) : firebase(kalimo::Firebase::getInstance()) {
    engine::Director::instance().scheduler().scheduleUpdate(this, 0, false);
}

GameController::~GameController() {
    // Unscheduled first, so no frame can reach this object or its host pointer once the host is
    // destroyed.
    engine::Director::instance().scheduler().unscheduleUpdate(this);
    kalimo::Firebase::destroyInstance();
}

void GameController::update(float dt) {
    if (firebase != nullptr) {
        firebase->update(dt);
    }
}
