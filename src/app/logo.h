// Logo: the splash scene. While its logo animation plays (2 s) it prepares the game data and
// brings the services up one step a frame: module host and consent, ads, leaderboard. When
// both are done it waits 0.8 s and replaces itself with the home scene. Keys are ignored.
// Depends on SceneBase, the rules' start-up data steps, the picture tables, the audio
// cache, the settings store and the services it starts.
#pragma once

#include <cstdint>
#include <memory>

#include "app/scene_base.h"
#include "base/state_handlers.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

class Logo : public SceneBase {
  public:
    enum UpdateStates : std::int32_t {
        INIT = 0,
        CONFIG = 1,
        CONSENT = 2,
        ADS = 3,
        OTHERS = 4,
        NEXT_SCENE = 5,
        DONE = 6,
    };

    // A scene holding a Logo layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();
    // Queues the two logo pictures on the engine's loader thread, so that they are decoded
    // while the window and its renderer are made and the first frame only takes them.
    static void preloadPictures();

    Logo();
    ~Logo() override;

    bool init() override;
    void onEntryFinished() override;
    // Runs the current step's handler with the frame time.
    void update(float dt) override;
    void onKeyBackClicked() {}

    const char* sceneName() const override { return "Logo"; }
    std::int64_t sceneState() const override { return currentState; }

    // The game data: writable folder, board and saved game, backgrounds, sounds, flags.
    void myInit();
    // The two logo pictures, hidden until the animation shows them.
    void createBg();

    static constexpr const char* GO_TO_NEXT_SCENE_KEY = "go to next scene";
    static constexpr float NEXT_SCENE_DELAY = 0.8f;

  private:
    void updateInit(float dt);
    void updateConfig(float dt);
    void updateConsent(float dt);
    void updateAds(float dt);
    void updateOthers(float dt);
    void updateNextScene(float dt);
    void initSdk();
    void startLogoAnimation();
    // The logo's seconds wait anyway: the pictures of the scenes that follow (home, the
    // tutorial on a first play, the game) are decoded meanwhile on the engine's loader
    // thread, so the frames that make those scenes read no picture file.
    void preloadNextScenes();

    std::int32_t currentState = INIT;
    StateHandlers<UpdateStates> stateHandlers;
    bool readyForNextScene = false;
    const char* circleImage = nullptr;
    const char* lineImage = nullptr;
    engine::MenuItem* circleItem = nullptr;
    engine::MenuItem* lineItem = nullptr;
};
