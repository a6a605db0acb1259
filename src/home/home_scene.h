// GAME2VEXMORHome: the home scene: balance, play, options, leaderboard, the lucky wheel.
// Depends on SceneBase and the rules' globals.
#pragma once

#include <memory>

#include "app/scene_base.h"

namespace engine {
class Scene;
}

class GAME2VEXMORHome : public SceneBase {
  public:
    // A scene holding a GAME2VEXMORHome layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();

    GAME2VEXMORHome();
    ~GAME2VEXMORHome() override;

    bool init() override;
    void onEntryFinished() override;

    const char* sceneName() const override { return "GAME2VEXMORHome"; }
};
