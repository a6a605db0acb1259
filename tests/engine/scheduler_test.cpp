/*
 * Checks when scheduled call-backs and per-frame steps run by stepping the offscreen engine a
 * known number of frames and counting or logging the calls. Timers are reached in two ways:
 * through a node, whose timers also depend on it being in the running tree, and directly through
 * the director's scheduler with any address as the target. Expected frame numbers come from
 * multiplying seconds by 60, the frame rate the timing table assumes. Call-backs capture locals of
 * the test by reference, so they must not run after the test body ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::Offscreen;
using engine::REPEAT_FOREVER;

class SchedulerTest : public EngineTest {
  protected:
    // A running scene with one layer to schedule on.
    engine::Layer* runningLayer() {
        // Each call puts up a fresh scene with a new layer, so a test can call it repeatedly and
        // reuse the same key.
        auto scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        director().runWithScene(std::move(scene));
        // The scene enters only in a frame. After this step the layer is running, and the first
        // step a test makes itself counts as frame 1 for its timers.
        Offscreen::step(1);
        return layer_;
    }
    engine::Layer* layer_ = nullptr;
};

struct TimerCase {
    const char* name;
    float interval;
    // Runs after the first one, so 2 gives three calls and 0 a one-shot.
    unsigned repeat;
    // When not zero, it takes the place of the first interval: a delay of 0.5 s with an interval
    // of 0.1 s runs at frames 30 and 36, not 36 and 42.
    float delay;
    int frames;           // frames of 1/60 s run after scheduling
    std::vector<int> at;  // frame numbers (1-based) on which the call-back ran
};

TEST_F(SchedulerTest, CallbacksRunOnTheFramesTheirTimingGives) {
    const TimerCase cases[] = {
        {"every 0.1 s", 0.1f, REPEAT_FOREVER, 0.0f, 20, {6, 12, 18}},
        {"every frame", 0.0f, REPEAT_FOREVER, 0.0f, 3, {1, 2, 3}},
        {"three times in all", 0.05f, 2, 0.0f, 30, {3, 6, 9}},
        {"delay then interval", 0.1f, 1, 0.5f, 60, {30, 36}},
        {"one-shot after 0.8 s", 0.0f, 0, 0.8f, 60, {48}},
        {"one-shot without delay", 0.0f, 0, 0.0f, 5, {1}},
        {"every frame after a delay", 0.0f, 2, 0.1f, 10, {6, 7, 8}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Layer* layer = runningLayer();
        std::vector<int> at;
        int frame = 0;
        layer->schedule([&](float) { at.push_back(frame); }, "k", c.interval, c.repeat, c.delay,
                        false);
        // The call-back reads `frame` by reference, so the loop variable doubles as the number it
        // records; it has to be the outer variable and not one declared in the loop.
        for (frame = 1; frame <= c.frames; ++frame) {
            Offscreen::step(1);
        }
        EXPECT_EQ(at, c.at);
        // Every finite case is given enough frames to make its last call, after which the key must
        // be gone; the endless ones stay registered.
        EXPECT_EQ(layer->isScheduled("k"), c.repeat == REPEAT_FOREVER);
    }
}

TEST_F(SchedulerTest, ElapsedTimeIsPassedAndLongFramesCatchUp) {
    engine::Layer* layer = runningLayer();
    std::vector<float> elapsed;
    layer->schedule([&](float dt) { elapsed.push_back(dt); }, "k", 0.1f);
    Offscreen::setFrameTime(0.25);
    Offscreen::step(1);
    // One 0.25 s frame: two calls of a 0.1 s timer, each standing for 0.1 s; the rest
    // carries over.
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_NEAR(elapsed[0], 0.1f, 1e-6);
    EXPECT_NEAR(elapsed[1], 0.1f, 1e-6);
    Offscreen::setFrameTime(0.05);
    Offscreen::step(1);
    // The long frame left 0.25 - 2 x 0.1 = 0.05 s over. Another 0.05 s completes the interval, so
    // the third call comes after half an interval.
    EXPECT_EQ(elapsed.size(), 3u);
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleInsideCallbacks) {
    engine::Layer* layer = runningLayer();
    int a = 0;
    int b = 0;
    int c = 0;
    layer->schedule(
        [&](float) {
            ++a;
            layer->unschedule("a");  // itself
            layer->unschedule("b");  // a later one, same frame
        },
        "a", 0.0f);
    layer->schedule([&](float) { ++b; }, "b", 0.0f);
    layer->schedule(
        [&](float) {
            // Replaces itself by a slower one under the same key.
            ++c;
            // The new closure takes the place of the one that is still running. It refers to the
            // test's own `c`, not to anything stored in the old closure.
            layer->schedule([&](float) { c += 100; }, "c", 0.5f);
        },
        "c", 0.0f);
    Offscreen::step(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(layer->isScheduled("c"));
    Offscreen::step(40);
    EXPECT_EQ(a, 1);
    // At 0.5 s the slower timer runs at about frame 30 and not again until about 60, so 40 frames
    // hold one call: 1 + 100 = 101.
    EXPECT_EQ(c, 101);

    layer->unscheduleAllCallbacks();
    EXPECT_FALSE(layer->isScheduled("c"));
    // Long enough to take in the timer's next turn, so an unchanged count shows that it was really
    // removed.
    Offscreen::step(60);
    EXPECT_EQ(c, 101);
}

TEST_F(SchedulerTest, PausedCallbackWaitsUntilResumed) {
    engine::Layer* layer = runningLayer();
    int calls = 0;
    // The last argument starts the timer paused: it is registered, as isScheduled confirms, but
    // does not run.
    layer->schedule([&](float) { ++calls; }, "k", 0.0f, REPEAT_FOREVER, 0.0f, true);
    Offscreen::step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(layer->isScheduled("k"));
    director().scheduler().resumeTarget(layer);
    Offscreen::step(2);
    // Two calls for two frames: the five frames spent paused are not made up for.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, NodeCallbacksStopWhenTheNodeLeavesTheTree) {
    engine::Layer* layer = runningLayer();
    auto* child = layer->addChild(engine::Node::create());
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "k", 0.0f);
    Offscreen::step(2);
    EXPECT_EQ(calls, 2);

    // Scheduled before it is in a tree: waits for it to enter.
    auto loose = engine::Node::create();
    int looseCalls = 0;
    loose->schedule([&](float) { ++looseCalls; }, "k", 0.0f);
    Offscreen::step(2);
    EXPECT_EQ(looseCalls, 0);
    layer->addChild(std::move(loose));

    // The child has run in both of the last two frames, while the node outside the tree had none.
    // Once added, that node counts the three frames below, and the removed child stays at 4.
    EXPECT_EQ(calls, 4);

    child->removeFromParent();
    Offscreen::step(3);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(looseCalls, 3);
}

// A per-frame step that logs its name. The scheduler is given its plain address, so a test must
// unschedule it before it goes out of scope.
struct Recorder : engine::Updatable {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void update(float) override { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(SchedulerTest, PerFrameStepsRunByPriorityAndCanBeChangedFromInside) {
    engine::Scheduler& s = director().scheduler();
    std::vector<std::string> log;
    Recorder late(log, "late");
    Recorder first(log, "first");
    Recorder second(log, "second");
    s.scheduleUpdate(&late, 5, false);
    s.scheduleUpdate(&first, -1, false);
    s.scheduleUpdate(&second, -1, false);
    Offscreen::step(1);
    // Lower priority numbers run first; the two at -1 keep the order in which they were scheduled.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));

    // A step that removes another and adds a third: the removed one does not run, the new
    // one starts next frame.
    struct Changer : engine::Updatable {
        engine::Scheduler* s;
        Recorder* victim;
        Recorder* newcomer;
        void update(float) override {
            s->unscheduleUpdate(victim);
            s->scheduleUpdate(newcomer, 0, false);
        }
    };
    Recorder newcomer(log, "new");
    Changer changer;
    changer.s = &s;
    changer.victim = &late;
    changer.newcomer = &newcomer;
    // Priority 0 falls between the two at -1 and `late` at 5, so the victim's turn is still to
    // come when the step removes it.
    s.scheduleUpdate(&changer, 0, false);
    log.clear();
    Offscreen::step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Left in place, it would schedule the newcomer again on every frame.
    s.unscheduleUpdate(&changer);
    log.clear();
    Offscreen::step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "new"}));

    // A pause only skips the step and leaves it registered, so `first` still has to be unscheduled
    // below.
    s.pauseTarget(&first);
    log.clear();
    Offscreen::step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "new"}));
    s.unscheduleAllForTarget(&first);
    s.unscheduleUpdate(&second);
    s.unscheduleUpdate(&newcomer);
}

TEST_F(SchedulerTest, KeyedCallbacksOfAPlainObject) {
    engine::Scheduler& s = director().scheduler();
    int target = 0;
    int calls = 0;
    // The int serves only as an identity: a timer is found by its key together with the target's
    // address, so the same key with another address is not scheduled.
    s.schedule([&](float) { ++calls; }, &target, "check_banner", 0.1f, REPEAT_FOREVER, 0.0f, false);
    EXPECT_TRUE(s.isScheduled("check_banner", &target));
    EXPECT_FALSE(s.isScheduled("check_banner", &calls));
    Offscreen::step(30);
    // 30 frames are 0.5 s, which holds five intervals of 0.1 s.
    EXPECT_EQ(calls, 5);
    s.unschedule("check_banner", &target);
    Offscreen::step(30);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, NothingRunsWhileTheFrameLoopIsStopped) {
    engine::Layer* layer = runningLayer();
    int calls = 0;
    layer->schedule([&](float) { ++calls; }, "k", 0.0f);
    director().stopAnimation();
    Offscreen::step(10);
    EXPECT_EQ(calls, 0);
    director().startAnimation();
    Offscreen::step(1);
    // One call, not eleven: frames stepped while the loop was stopped are not caught up.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace enginetest
