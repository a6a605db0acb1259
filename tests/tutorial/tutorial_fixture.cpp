#include "tutorial_fixture.h"

#include <memory>

#include "base/scene_flow.h"
#include "engine/menu.h"
#include "engine/scene.h"

namespace tutorialtest {

namespace {

class StandInGame : public SceneBase {
  public:
    const char* sceneName() const override { return "GAME2VEXMORGame"; }
};

}  // namespace

void TutorialTest::SetUp() {
    BoardSceneTest::SetUp();
    scene_flow::setFactory(scene_flow::SceneId::Game, [this] {
        ++gamesMade;
        auto scene = engine::Scene::create();
        scene->addChild(std::make_unique<StandInGame>());
        return scene;
    });
}

void TutorialTest::TearDown() {
    tutorial = nullptr;
    BoardSceneTest::TearDown();
    scene_flow::setFactory(scene_flow::SceneId::Game, {});
}

GAME2TUTORIAL& TutorialTest::open() {
    tutorial = dynamic_cast<GAME2TUTORIAL*>(runScene(GAME2TUTORIAL::scene()));
    EXPECT_NE(tutorial, nullptr);
    return *tutorial;
}

void TutorialTest::playBothLessons() {
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([this] { return tutorial->tutorialStep == kTutorialV; }), 0);
    drag({{2, 1}, {1, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([this] { return tutorial->tutorialStep == kTutorialDone; }), 0);
    // The second lesson's pop-ups end about 49 ticks after its release.
    ticks(30);
}

void TutorialTest::press(engine::MenuItem* button) {
    ASSERT_NE(button, nullptr);
    tapAt(button->getPosition());
}

}  // namespace tutorialtest
