// Pictures of the tutorial as a player sees it, on the three screen shapes: each lesson with
// its hand on the way, each pause and the final panel. The files land in the test's working
// folder under screenshots/ for a look.
#include <filesystem>

#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

class TutorialScreens : public TutorialTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    void shot(const std::string& what) {
        const engine::Size s = GetParam();
        const std::string name = "tutorial_" + std::to_string(static_cast<int>(s.width)) + "x" +
                                 std::to_string(static_cast<int>(s.height)) + "_" + what + ".png";
        EXPECT_GT(std::filesystem::file_size(screenshot(name)), 10000u) << name;
    }
};

TEST_P(TutorialScreens, LessonsPausesAndPanel) {
    startEngine(GetParam(), 100.0f);
    GAME2TUTORIAL& t = open();
    // The hand halfway along the row.
    ASSERT_GE(ticksUntil([&] { return t.handTick == 9; }), 0);
    shot("lesson1");
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialRowPause; }), 0);
    ticks(10);
    shot("pause1");
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialV; }), 0);
    // The first lesson's points have floated away; the hand stands on the V's tip.
    ASSERT_GE(ticksUntil([&] { return t.handTick == 9 && kiv_scoreNew >= 4; }), 0);
    shot("lesson2");
    drag({{2, 1}, {1, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialVPause; }), 0);
    ticks(10);
    shot("pause2");
    ASSERT_GE(ticksUntil([&] { return t.tutorialStep == kTutorialDone; }), 0);
    ticks(20);
    shot("done");
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialScreens,
                         ::testing::Values(engine::Size{800, 1100}, engine::Size{800, 1150},
                                           engine::Size{800, 1280}),
                         [](const auto& param_info) {
                             return std::to_string(static_cast<int>(param_info.param.height));
                         });

}  // namespace
}  // namespace tutorialtest
