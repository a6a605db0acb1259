// GameController: the process-wide frame controller. From start-up to the exit step it
// passes every frame to the ads and consent module host, whatever scene runs.
// Depends on the singleton template, the engine's scheduler and kalimo::Firebase.
#pragma once

#include "base/singleton.h"
#include "engine/scheduler.h"

namespace kalimo {
class Firebase;
}

class GameController : public Singleton<GameController>, public engine::Updatable {
  public:
    // Obtains the module host and registers the per-frame step (priority 0).
    explicit GameController(Token);
    // Unregisters the step and destroys the module host for good.
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Hands the frame time to kalimo::Firebase::update.
    void update(float dt) override;

  private:
    kalimo::Firebase* firebase = nullptr;
};
