/*
 * Checks the order of an application's lifecycle callbacks, when frames run, and how an offscreen
 * run ends. RecordingApp writes each callback to a log and counts frames through a function
 * scheduled in its scene, so a test can compare both with the steps it took. The first test drives
 * the lifecycle by hand through Offscreen, the second leaves it to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/scene.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::Director;
using engine::Offscreen;

// Logs the engine's calls and, like the game, stops and restarts the frames itself.
class RecordingApp : public engine::Application {
  public:
    bool onLaunched() override {
        log.push_back("launched");
        Director& d = Director::instance();
        // A view that is already there is kept, and one is created only if the director has none.
        if (d.view() == nullptr) {
            d.setView(engine::View::create("Quarnel"));
        }
        d.setAnimationInterval(1.0 / 60.0);
        // The listener holds a pointer to this object, so the app has to outlive the engine's
        // reset.
        addResetListener([this] { log.push_back("reset"); });
        auto scene = engine::Scene::create();
        // An interval of 0 calls the counter on every frame, which makes frames a direct count of
        // those that ran.
        scene->schedule([this](float) { ++frames; }, "count", 0.0f);
        d.runWithScene(std::move(scene));
        return true;
    }
    void onBackground() override {
        log.push_back("background");
        Director::instance().stopAnimation();
    }
    void onForeground() override {
        log.push_back("foreground");
        Director::instance().startAnimation();
    }
    void surfaceAttributes(engine::SurfaceAttributes& a) override {
        log.push_back("attributes");
        a.multisamplingCount = 0;
        a.depthBits = 24;
    }

    std::vector<std::string> log;
    int frames = 0;
};

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, LifecycleCallbacksInOrderAndFramesStopInTheBackground) {
    RecordingApp app;
    ASSERT_TRUE(Offscreen::launch(app, {360, 640}));
    ASSERT_NE(director().view(), nullptr);
    EXPECT_EQ(director().view()->title(), "Quarnel");
    // This size differs from the 400 by 600 the fixture starts with, so it must come from the
    // launch.
    EXPECT_EQ(director().view()->frameSize(), (engine::Size{360, 640}));
    EXPECT_EQ(director().visibleSize(), (engine::Size{360, 640}));

    Offscreen::step(10);
    EXPECT_EQ(app.frames, 10);  // the scene starts on the first frame and runs it
    Offscreen::background();
    Offscreen::step(10);
    EXPECT_EQ(app.frames, 10);
    // The ten steps taken in the background are not made up for: one step after the return adds
    // just one frame.
    Offscreen::foreground();
    Offscreen::step(1);
    EXPECT_EQ(app.frames, 11);

    Offscreen::stop();
    // A second stop must do nothing, and the single "reset" in the log below shows that the
    // listener was not called again.
    Offscreen::stop();
    EXPECT_EQ(app.log, (std::vector<std::string>{"attributes", "launched", "background",
                                                 "foreground", "reset"}));
    EXPECT_EQ(director().runningScene(), nullptr);
}

TEST_F(ApplicationTest, OffscreenRunEndsAfterItsTimeOrWhenTheGameEndsIt) {
    RecordingApp timed;
    engine::RunOptions options;
    options.offscreen = true;
    options.offscreenSeconds = 0.5;
    EXPECT_EQ(timed.run(options), 0);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(timed.frames, 30);
    EXPECT_EQ(timed.log.back(), "reset");

    struct Ending : RecordingApp {
        bool onLaunched() override {
            RecordingApp::onLaunched();
            // A delay of 0.1 s falls due on the sixth frame at 60 frames a second.
            Director::instance().scheduler().scheduleOnce([](float) { Director::instance().end(); },
                                                          this, "end", 0.1f);
            return true;
        }
    } ending;
    // Zero seconds does not end the run at once, so here it lasts until the game calls end.
    options.offscreenSeconds = 0.0;
    EXPECT_EQ(ending.run(options), 0);
    EXPECT_EQ(ending.frames, 6);  // the frame that asked to end is the last
}

}  // namespace
}  // namespace enginetest
