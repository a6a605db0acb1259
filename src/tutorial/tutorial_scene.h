// GAME2TUTORIAL: the tutorial scene: two scripted lessons on a fixed board.
// Depends on SceneBase and the rules' globals.
#pragma once

#include <memory>

#include "app/scene_base.h"

namespace engine {
class Scene;
}

class GAME2TUTORIAL : public SceneBase {
  public:
    // A scene holding a GAME2TUTORIAL layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();

    GAME2TUTORIAL();
    ~GAME2TUTORIAL() override;

    bool init() override;
    void onEntryFinished() override;

    const char* sceneName() const override { return "GAME2TUTORIAL"; }
};
