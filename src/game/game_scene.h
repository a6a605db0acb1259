// GAME2VEXMORGame: the game scene: the board, its touch, turn machine, effects, top bar, boosters
// and dialogs. Depends on SceneBase and the rules' globals.
#pragma once

#include <memory>

#include "app/scene_base.h"

namespace engine {
class Scene;
}

class GAME2VEXMORGame : public SceneBase {
  public:
    // A scene holding a GAME2VEXMORGame layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();

    GAME2VEXMORGame();
    ~GAME2VEXMORGame() override;

    bool init() override;
    void onEntryFinished() override;

    const char* sceneName() const override { return "GAME2VEXMORGame"; }
};
