// The test ads of the simulated network, drawn on the engine's overlay layer as an SDK draws
// over the app: each visible banner as a labelled strip where MoveTo put it, a full-screen
// ad as a covering panel with a close button (a rewarded video counts down to its reward).
// On a manual clock the presenter also moves the network's clock on by each frame's time,
// before the game's own per-frame steps, so offscreen runs stay deterministic.
// Depends on adsdk/network.h and the engine (overlay, scheduler, colour layers, labels).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "adsdk/network.h"
#include "engine/scheduler.h"
#include "engine/types.h"

namespace engine {
class Node;
class Label;
}  // namespace engine

namespace adsdk {

class TestAdPresenter : public engine::Updatable {
  public:
    // Runs before every other per-frame step.
    static constexpr int PRIORITY = -1000000;
    static constexpr float CLOSE_BUTTON_WIDTH = 150.0f;
    static constexpr float CLOSE_BUTTON_HEIGHT = 64.0f;
    static constexpr float CLOSE_BUTTON_MARGIN = 24.0f;

    // Starts drawing (and, on a manual clock, ticking) the network; call again after an
    // engine reset (Offscreen::start) to go on.
    static TestAdPresenter* install();
    // Stops and removes every test ad from the overlay.
    static void uninstall();
    static TestAdPresenter* instance();

    ~TestAdPresenter() override;
    TestAdPresenter(const TestAdPresenter&) = delete;
    TestAdPresenter& operator=(const TestAdPresenter&) = delete;

    void update(float dt) override;

    // Where the close button of a full-screen ad is, in design units (engine space).
    engine::Rect closeButtonRect() const;

  private:
    TestAdPresenter();
    void syncBanners(const ScreenState& screen);
    void syncFullScreen(const ScreenState& screen);
    void clearFullScreen();
    bool rootAttached() const;

    engine::Node* root = nullptr;
    // What the network shows, read every frame into the same storage.
    ScreenState screen;
    std::map<std::uint64_t, engine::Node*> bannerNodes;
    engine::Node* fullScreenNode = nullptr;
    engine::Label* countdown = nullptr;
    // The whole seconds the countdown shows (-1: none written yet).
    int countdownSeconds = -1;
    std::string shownUnit;
    bool madeModal = false;
};

}  // namespace adsdk
