/*
 * Checks scaling, call and sequence actions by stepping a running scene frame by frame and reading
 * the nodes' state in between. The fixture puts a layer in a scene that has already run one frame,
 * and the tests attach their nodes to it. Expected values follow from 60 frames a second, so 30
 * steps are half a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::CallFunc;
using engine::Offscreen;
using engine::ScaleTo;

class ActionTest : public EngineTest {
  protected:
    // The base set-up comes first because it starts the offscreen engine that the director and
    // step rely on. The layer's address is taken before the scene is moved away.
    void SetUp() override {
        EngineTest::SetUp();
        auto scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        director().runWithScene(std::move(scene));
        Offscreen::step(1);
    }
    // Not owned: the layer belongs to the scene handed to the director.
    engine::Layer* layer_ = nullptr;
};

TEST_F(ActionTest, SequenceScalesCallsScalesAndCallsOnTime) {
    // The splash scene's animation: grow to 2 over 1 s, a call, shrink to 0 over 1 s, a call.
    auto* item = layer_->addChild(engine::Node::create());
    item->setScale(0.0f);
    std::vector<int> calledAt;
    // Declared outside the loop because the callbacks capture it by reference and record the frame
    // in which they fire.
    int frame = 0;
    item->runAction(engine::makeSequence(
        ScaleTo::create(1.0f, 2.0f), CallFunc::create([&] { calledAt.push_back(frame); }),
        ScaleTo::create(1.0f, 0.0f), CallFunc::create([&] { calledAt.push_back(frame); })));
    std::vector<float> scales;
    // The entry for frame n is scales[n - 1], so scales[59] is the state after one second. The ten
    // frames past 120 would expose a late or repeated call.
    for (frame = 1; frame <= 130; ++frame) {
        Offscreen::step(1);
        scales.push_back(item->getScale());
    }
    EXPECT_NEAR(scales[29], 1.0f, 1e-4);  // half way up after 0.5 s
    EXPECT_NEAR(scales[59], 2.0f, 1e-4);
    EXPECT_NEAR(scales[89], 1.0f, 1e-4);
    EXPECT_NEAR(scales[119], 0.0f, 1e-4);
    EXPECT_EQ(calledAt, (std::vector<int>{60, 120}));
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ScaleToStartsFromTheScaleAtStartAndKeepsAxesApart) {
    auto* node = layer_->addChild(engine::Node::create());
    node->setScaleX(1.0f);
    node->setScaleY(3.0f);
    node->runAction(ScaleTo::create(0.5f, 2.0f, 1.0f));
    // A quarter of a second is half the duration: x goes from 1 to 1.5 on its way to 2, y from 3
    // to 2 on its way to 1. The next 30 frames overshoot the end, where the targets must be met
    // without drift.
    Offscreen::step(15);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-4);
    Offscreen::step(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(ActionTest, CallbackMayStopActionsOrRemoveTheNodeRunningIt) {
    auto* a = layer_->addChild(engine::Node::create());
    int after = 0;
    // Stopping from inside the sequence must also drop its remaining steps, so the second call
    // never counts.
    a->runAction(engine::makeSequence(CallFunc::create([a] { a->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })));
    auto* b = layer_->addChild(engine::Node::create());
    b->runAction(engine::makeSequence(CallFunc::create([b] { b->removeFromParent(); }),
                                      ScaleTo::create(1.0f, 5.0f)));
    Offscreen::step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(layer_->childCount(), 1u);
}

// Steps taken while the node has no parent do not use up the action's time. Once added, 30 frames
// bring it half way from 1 to 2, not to the end.
TEST_F(ActionTest, ActionsPauseOutsideTheTree) {
    auto loose = engine::Node::create();
    loose->runAction(ScaleTo::create(1.0f, 2.0f));
    Offscreen::step(30);
    EXPECT_FLOAT_EQ(loose->getScale(), 1.0f);
    auto* node = layer_->addChild(std::move(loose));
    Offscreen::step(30);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
}

}  // namespace
}  // namespace enginetest
