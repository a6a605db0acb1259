// SceneBase: the common base of the splash, home, game and tutorial layers. It shows the
// banner once one has loaded (checked every 0.1 s from 0.3 s after the entry) and hides it
// when the layer leaves the screen. It is also where a scene shows itself to scripts: its
// class name, its state number and the registry of its named fields and pictures.
// Depends on the engine's layer, ScreenUtils, the ads facade and the module host.
#pragma once

#include <cstdint>
#include <memory>

#include "base/inspector.h"
#include "engine/scene.h"
#include "platform/screen_utils.h"

namespace kalimo {
class Firebase;
class Admob;
}  // namespace kalimo

class SceneBase : public engine::Layer, public ScreenUtils {
  public:
    SceneBase();
    ~SceneBase() override;

    // Schedules updateBanner every 0.1 s; derived layers call this first.
    void onEntryFinished() override;
    // Hides the banner.
    void onExitStarted() override;

    // Shows the banner at the first check, 0.3 s after the entry, that finds one loaded.
    void updateBanner(float dt);

    // The class name scripts and the state dump know the scene by ("GAME2VEXMORGame").
    virtual const char* sceneName() const = 0;
    // The scene's own state number (0 for a scene without one).
    virtual std::int64_t sceneState() const { return 0; }
    // The named fields and pictures of the scene.
    inspect::Registry& inspector() { return inspector_; }
    const inspect::Registry& inspector() const { return inspector_; }

    // The SceneBase layer of the running scene, or null.
    static SceneBase* running();

    // A scene holding a new layer of this kind (a scene without it when the layer cannot be
    // made): what each scene's own scene() returns.
    template <typename SceneLayer>
    static std::unique_ptr<engine::Scene> sceneWith() {
        auto scene = engine::Scene::create();
        auto layer = std::make_unique<SceneLayer>();
        if (layer->init()) {
            scene->addChild(std::move(layer));
        }
        return scene;
    }

    static constexpr const char* UPDATE_BANNER_KEY = "updateBanner";
    static constexpr float BANNER_CHECK_INTERVAL = 0.1f;

  protected:
    // Gathers dt into timer; once more than interval has gathered, the timer starts again
    // from zero (the excess is dropped) and a logic tick is due (true).
    static bool logicTickDue(float& timer, float dt, float interval);

    bool bannerPending = true;
    float bannerDelay = 0.3f;
    kalimo::Firebase* firebase = nullptr;
    kalimo::Admob* admob = nullptr;

  private:
    inspect::Registry inspector_;
};
