// Shared set-up of the board scenes' tests (the game and the tutorial): the offscreen engine
// on a chosen screen with a banner area (density 2), the game data the splash prepares, and
// helpers that drive frames, ticks and touches the way the launcher's scripts do.
// Depends on the offscreen engine, the board view and the rules' test support.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/types.h"
#include "rules_support.h"

class BoardView;
class SceneBase;

namespace engine {
class Scene;
}

namespace scenetest {

class BoardSceneTest : public rules_test::RulesTest {
  protected:
    // tickLimit: how many ticks ticksUntil waits when no limit is given.
    explicit BoardSceneTest(int tickLimit) : tickLimit_(tickLimit) {}

    void SetUp() override;
    void TearDown() override;

    // Starts the engine on a screen of this size with a banner of this height, and prepares
    // the game data (a start-up board, the saved game if one was written first).
    void startEngine(engine::Size size = {800.0f, 1280.0f}, float bannerHeight = 100.0f);
    // Runs the scene (starting the engine first if needed), forgets the sounds so far and runs
    // the frame on which its entry finishes; the scene layer then running.
    SceneBase* runScene(std::unique_ptr<engine::Scene> scene);

    void frames(int n);
    // Runs frames until n more logic ticks have run; returns the frames it took.
    int ticks(int n);
    // Runs frames until pred holds or `limit` ticks pass; the ticks it took, or -1.
    int ticksUntil(const std::function<bool()>& pred) { return ticksUntil(pred, tickLimit_); }
    int ticksUntil(const std::function<bool()>& pred, int limit);

    engine::Vec2 centre(int row, int col) const;
    // As the script's drag: down on the first slot, two frames; a move to each further slot,
    // two frames each; up, one frame.
    void drag(const std::vector<std::pair<int, int>>& slots);
    // The drag without its lift: the finger stays down on the last slot.
    void hold(const std::vector<std::pair<int, int>>& slots);
    void down(engine::Vec2 at, int id = 0);
    void move(engine::Vec2 at, int id = 0);
    void up(engine::Vec2 at, int id = 0);
    // A tap: down, a frame, up, a frame.
    void tapAt(engine::Vec2 at);

    // Ids of the sound effects played since the scene opened, in order.
    std::vector<std::int32_t> sounds() const;
    // Writes a PNG of the current frame under the build's screenshot folder; its path.
    std::string screenshot(const std::string& name);

    // The open scene's logic clock (zero right after a tick) and its board.
    virtual float sceneLogicTimer() const = 0;
    virtual const BoardView& sceneBoard() const = 0;

  private:
    int tickLimit_;
};

}  // namespace scenetest
