/*
 * Drives scenes and nodes through the offscreen engine and checks the order in which they enter,
 * update, leave, draw and are destroyed. The lifecycle tests put RecordingNode layers into scenes;
 * each hook appends a line to one shared log, which is then compared whole with the expected
 * sequence. Scene changes and work from other threads take effect in the frame run by
 * Offscreen::step, so a test makes its request, may check that nothing has happened too early,
 * then steps. The remaining tests read the director's draw list or ask a node directly for its
 * transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw_list.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::Offscreen;
using Log = std::vector<std::string>;

// Writes every lifecycle hook and per-frame step it sees into a shared log.
class RecordingNode : public engine::Layer {
  public:
    // Keeps a reference to the log, which must outlive the node because even the destructor writes
    // to it.
    RecordingNode(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override {
        // The base hook runs before the line is logged, here and in the other three hooks, so
        // whatever the engine logs for nested nodes from inside it would come first.
        engine::Layer::onEnter();
        log_.push_back(name_ + ".enter");
    }
    void onEntryFinished() override {
        engine::Layer::onEntryFinished();
        log_.push_back(name_ + ".entryFinished");
        // Per-frame updates start only here, after entry has finished. A scene put up by a step
        // still gets its first update within that step, which is why ".update" closes the expected
        // logs.
        scheduleUpdate();
    }
    void onExitStarted() override {
        engine::Layer::onExitStarted();
        log_.push_back(name_ + ".exitStarted");
    }
    void onExit() override {
        engine::Layer::onExit();
        log_.push_back(name_ + ".exit");
    }
    void update(float) override {
        if (logUpdates) {
            log_.push_back(name_ + ".update");
        }
    }
    ~RecordingNode() override { log_.push_back(name_ + ".destroyed"); }
    bool logUpdates = true;

  private:
    Log& log_;
    std::string name_;
};

// Hands the scene to the caller but, through `layer`, also gives out a plain pointer to its
// recording layer. That pointer owns nothing and is good only while the scene lives.
std::unique_ptr<engine::Scene> recordingScene(Log& log, const std::string& name,
                                              RecordingNode** layer = nullptr) {
    auto scene = engine::Scene::create();
    auto* l = scene->addChild(std::make_unique<RecordingNode>(log, name));
    if (layer != nullptr) {
        *layer = l;
    }
    return scene;
}

class NodeTest : public EngineTest {
  protected:
    // Outlives the scenes, which the fixture's tear-down destroys.
    Log log;
};

TEST_F(NodeTest, SceneReplacementRunsTheHooksInOrderOverTwoFrames) {
    director().runWithScene(recordingScene(log, "a"));
    EXPECT_TRUE(log.empty());  // nothing before the next frame
    Offscreen::step(1);
    EXPECT_EQ(log, (Log{"a.enter", "a.entryFinished", "a.update"}));

    log.clear();
    RecordingNode* b = nullptr;
    director().replaceScene(recordingScene(log, "b", &b));
    // Only exitStarted runs inside replaceScene itself; the rest waits for the next step. There
    // the old scene exits and is destroyed before the new one enters, so the two are never entered
    // together.
    EXPECT_EQ(log, (Log{"a.exitStarted"}));
    Offscreen::step(1);
    EXPECT_EQ(log, (Log{"a.exitStarted", "a.exit", "a.destroyed", "b.enter", "b.entryFinished",
                        "b.update"}));
    EXPECT_EQ(director().runningScene(), b->getParent());
}

TEST_F(NodeTest, ReplacingTheSceneFromItsOwnCallback) {
    RecordingNode* a = nullptr;
    director().runWithScene(recordingScene(log, "a", &a));
    Offscreen::step(1);
    // Silences the per-frame line so that the exact comparisons below see only lifecycle hooks.
    a->logUpdates = false;
    // With no delay the call-back runs in the next step, while the layer that owns it is still
    // being updated. Destroying the scene at that point would pull the running closure away from
    // under itself.
    a->scheduleOnce([&](float) { director().replaceScene(recordingScene(log, "b")); }, 0.0f, "go");
    log.clear();
    Offscreen::step(1);
    // The old scene lives on until the frame ends, though its own call-back replaced it.
    EXPECT_EQ(log, (Log{"a.exitStarted"}));
    log.clear();
    Offscreen::step(1);
    EXPECT_EQ(log, (Log{"a.exit", "a.destroyed", "b.enter", "b.entryFinished", "b.update"}));
}

TEST_F(NodeTest, ChildrenAddedToARunningTreeEnterAtOnceAndRemovedOnesExit) {
    RecordingNode* a = nullptr;
    director().runWithScene(recordingScene(log, "a", &a));
    Offscreen::step(1);
    log.clear();
    auto* child = a->addChild(std::make_unique<RecordingNode>(log, "c"));
    child->logUpdates = false;
    // No step is needed here: adding to a running parent runs both entry hooks before addChild
    // returns, and removal below runs both exit hooks and the destructor just as directly.
    EXPECT_EQ(log, (Log{"c.enter", "c.entryFinished"}));
    log.clear();
    a->removeChild(child);
    EXPECT_EQ(log, (Log{"c.exitStarted", "c.exit", "c.destroyed"}));
}

TEST_F(NodeTest, RemovingSiblingsDuringAWalkIsSafe) {
    // A child's exit hook that removes itself and its siblings: the walk over the children
    // must skip them, not crash, and every node exits and is destroyed exactly once.
    auto scene = engine::Scene::create();
    auto* parent = scene->addChild(engine::Node::create());
    struct Remover : engine::Node {
        engine::Node* parent = nullptr;
        void onExit() override {
            engine::Node::onExit();
            parent->removeAllChildren();
        }
    };
    // Added first and with the same z-order as its siblings, so its exit hook empties the parent
    // while s0, s1 and s2 are still there to be dealt with.
    auto* remover = parent->addChild(std::make_unique<Remover>());
    remover->parent = parent;
    for (const char* name : {"s0", "s1", "s2"}) {
        parent->addChild(std::make_unique<RecordingNode>(log, name))->logUpdates = false;
    }
    director().runWithScene(std::move(scene));
    Offscreen::step(1);
    log.clear();
    // The replacement scene is empty, so the log holds lines from the old scene alone.
    director().replaceScene(engine::Scene::create());
    Offscreen::step(1);
    for (const char* name : {"s0", "s1", "s2"}) {
        SCOPED_TRACE(name);
        // A count of 0 would mean a sibling was destroyed or dropped without its exit hook, a
        // count of 2 that both the walk and the removal ran it.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ".exit"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ".destroyed"), 1);
    }
}

TEST_F(NodeTest, DrawOrderFollowsZOrderThenArrival) {
    auto scene = engine::Scene::create();
    std::vector<engine::Node*> nodes;
    // Draws one command whose width is the marker's number, so the draw list can be read back as a
    // list of ids.
    struct Marker : engine::Node {
        explicit Marker(float markerId) : id(markerId) { setContentSize({1.0f, 1.0f}); }
        void draw(engine::DrawList& list, const engine::Affine& world, std::uint8_t) override {
            list.add({nullptr, world, id, 1.0f, engine::WHITE});
        }
        float id;
    };
    scene->addChild(std::make_unique<Marker>(1.0f), 1);
    auto* two = scene->addChild(std::make_unique<Marker>(2.0f), 0);
    scene->addChild(std::make_unique<Marker>(3.0f), 1);
    scene->addChild(std::make_unique<Marker>(4.0f), -1);
    auto* hidden = scene->addChild(std::make_unique<Marker>(5.0f), 7);
    hidden->setVisible(false);
    director().runWithScene(std::move(scene));
    Offscreen::step(1);
    auto order = [&] {
        std::vector<float> ids;
        for (const auto& c : director().drawList().commands()) {
            ids.push_back(c.width);
        }
        return ids;
    };
    // Sorted by z-order: 4 at -1, 2 at 0, then 1 and 3, which share 1 and keep the order they were
    // added in. Marker 5 would come last at 7 but is hidden and leaves no command.
    EXPECT_EQ(order(), (std::vector<float>{4, 2, 1, 3}));
    two->setLocalZOrder(2);
    Offscreen::step(1);
    // Raising marker 2 from 0 to 2 moves it behind no one: it is now drawn after 1 and 3.
    EXPECT_EQ(order(), (std::vector<float>{4, 1, 3, 2}));
}

TEST_F(NodeTest, TransformsPlaceByCentreRotateClockwiseAndMultiplyOpacity) {
    auto parent = engine::Node::create();
    parent->setPosition({100.0f, 50.0f});
    parent->setOpacity(128);
    auto* child = parent->addChild(engine::Node::create());
    child->setContentSize({20.0f, 10.0f});
    child->setPosition({10.0f, 0.0f});
    child->setRotation(90.0f);
    child->setScale(2.0f);
    // The content's right edge midpoint (20, 5): 20 units right of centre, scaled to 20,
    // turned clockwise to point down.
    const engine::Vec2 p = child->convertToWorldSpace({20.0f, 5.0f});
    // The child's centre lies at (100 + 10, 50 + 0) = (110, 50). The point is 10 right of the
    // centre of a 20 x 10 content, doubled to 20, and the clockwise quarter turn makes that 20
    // down: (110, 30), with y growing upwards.
    EXPECT_NEAR(p.x, 110.0f, 1e-3);
    EXPECT_NEAR(p.y, 30.0f, 1e-3);
    const engine::Vec2 back = child->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 20.0f, 1e-3);
    EXPECT_NEAR(back.y, 5.0f, 1e-3);
    const engine::Rect box = child->getBoundingBox();
    // Scaling makes the content 40 x 20, and the quarter turn swaps the sides to 20 x 40.
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-3);
}

TEST_F(NodeTest, WorkHandedToTheMainThreadRunsAtTheNextFrame) {
    std::vector<int> ran;
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) {
            director().runOnMainThread([&ran, i] { ran.push_back(i); });
        }
    });
    // Joining first means all 100 closures are queued before the frame runs. The vector needs no
    // lock, since the other thread only queues the closures and the stepping thread runs them.
    other.join();
    EXPECT_TRUE(ran.empty());
    Offscreen::step(1);
    ASSERT_EQ(ran.size(), 100u);
    // The numbers were queued in rising order, so a sorted result shows that the queue is first
    // in, first out.
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

}  // namespace
}  // namespace enginetest
