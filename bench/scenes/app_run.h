// The whole game started offscreen as the launcher starts it without the Java host (the
// test ads installed, the safe area reported), on a copy of a saved game, and driven the way
// a script drives it: frames, taps on named items, touches at points.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/types.h"

class GameApp;
class SceneBase;
namespace engine {
class Node;
}

namespace scenes {

// The frame rate the runs are driven at, as the game's.
inline constexpr int kFps = 60;
// A returning player (tutorial seen, so play opens the game) with three free spins and 100
// coins.
inline constexpr const char* kReturningPlayer = "home/data/spins_3";

class AppRun {
  public:
    // dataName: a folder of scenario data under tests/scenario ("home/data/spins_3": a saved
    // game and settings), or "" for a first launch; seed as the launcher's --seed.
    AppRun(const std::string& dataName, unsigned seed);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The running scene's layer, its class name ("" when none) and its state number.
    SceneBase* layer() const;
    std::string sceneName() const;
    std::int64_t state() const;
    // A named item of the running scene; an array entry as "burstCoins.7", a grid's as
    // "tileSprites.2.3". Null when none.
    engine::Node* item(const std::string& name) const;
    // A number or flag field of the running scene (0 when none).
    double field(const std::string& name) const;

    // Runs frames until pred holds; false when it did not within maxFrames.
    bool runUntil(const std::function<bool()>& pred, int maxFrames);
    bool runUntilScene(const std::string& name, int maxFrames = 60 * 20);
    // Touch down at the item's centre, a frame, touch up, a frame; false when not on screen.
    bool tap(const std::string& name);

    // Heap allocations the ad SDK stand-in's presenter (the test ads on the overlay and the
    // simulated network's clock) has made in its per-frame steps so far: the desktop's
    // stand-in for what a phone's ad SDK does on its own, kept apart from the game's figures.
    std::uint64_t adStandInAllocations() const;
    // The states of the three ad views (banner, interstitial, rewarded video) in one number:
    // it changes in a frame in which a view moved on (started an SDK call or took its answer).
    std::int64_t adViewStates() const;
    // Saves of the game begun so far (the frame that writes one is a save frame).
    int saves() const;
    // Scenes made so far (the frame that makes one is a transition frame).
    int scenesMade() const { return scenesMade_; }

  private:
    class PresenterProbe;
    class CountingSaveOps;

    std::filesystem::path dataDir_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<PresenterProbe> presenter_;
    std::unique_ptr<CountingSaveOps> saveOps_;
    int scenesMade_ = 0;
};

// The centre of a node on the screen.
engine::Vec2 worldCentre(const engine::Node& node);

}  // namespace scenes
