// A window's frames are timed by the wall clock: the first frame after a trip to the
// background must be an ordinary frame, not the whole time away (clamped to a long step),
// or every animation and timer jumps on when the player comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "launch.h"

namespace faults {
namespace {

TEST(WindowedLifecycle, TheFirstFrameBackIsAnOrdinaryFrame) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    TempDir dir("lifecycle");
    fs::create_directories(dir / "data");
    fs::copy(fs::path(QUARNEL_LIFECYCLE_DATA) / "fives", dir / "data");
    writeFile(dir / "script.txt",
              "until scene == GAME2VEXMORHome within 10s\n"
              "tap playButton\n"
              "until scene == GAME2VEXMORGame within 5s\n"
              "wait 10f\n"
              "dump before.json\n"
              "background\n"
              "wait 1s\n"
              "foreground\n"
              "wait 1f\n"
              "dump after.json\n");
    // A display number of this process's own to start from: xvfb-run -a alone races with
    // another one started at the same moment (the window scenarios) for the same number.
    const std::string display = std::to_string(200 + getpid() % 500);
    // The X client libraries keep allocations past exit: no leak check for the window.
    const std::string command =
        "cd '" + dir.path().string() +
        "' && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy QUARNEL_RES_DIR='" +
        QUARNEL_LIFECYCLE_RES + "' xvfb-run -a -n " + display + " -s '-screen 0 1024x1024x24' '" +
        launcher().string() +
        "' --size 450x800 --seed 1 --host jvm=false --data-dir data --script script.txt "
        "> out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << readFile(dir / "out.txt").value_or("");
    const auto before = readDump(dir / "before.json");
    const auto after = readDump(dir / "after.json");
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*after)["frame"].get<long>(), (*before)["frame"].get<long>() + 1);
    const double step = (*after)["time"].get<double>() - (*before)["time"].get<double>();
    // A frame is 1/60 s; the long step a stall is clamped to is 0.25 s.
    EXPECT_LT(step, 0.1) << "the first frame back took " << step << " s of game time";
}

}  // namespace
}  // namespace faults
