// The support itself: a launch that ends, one that is killed, one past its limit.
#include <gtest/gtest.h>
#include <signal.h>

#include "launch.h"

namespace faults {
namespace {

// Three frames bound the run, so the launcher ends by itself, and the dump is read only after a
// clean exit.
TEST(FaultsLaunch, EndsAndWritesItsDump) {
    TempDir dir;
    const Exit e = run(Launch({"--host", "jvm=false", "--frames", "3", "--data-dir",
                               (dir / "data").string(), "--dump", (dir / "dump.json").string()}));
    ASSERT_TRUE(e.ok()) << e.output;
    const auto dump = readDump(dir / "dump.json");
    ASSERT_TRUE(dump.has_value());
    EXPECT_TRUE(dump->contains("scene"));
}

TEST(FaultsLaunch, KilledAndTimedOutAreToldApart) {
    // Declared before the process, so the folder is removed only after the process's destructor
    // has run.
    TempDir dir;
    Launch endless(
        {"--host", "jvm=false", "--frames", "100000000", "--data-dir", dir.path().string()});
    Process killed(endless);
    ASSERT_TRUE(killed.started());
    // Sent well inside the default limit of 120 seconds, so wait() must report the signal and not
    // a time-out.
    killed.kill(SIGKILL);
    const Exit k = killed.wait();
    EXPECT_FALSE(k.exited);
    EXPECT_EQ(k.signal, SIGKILL);
    EXPECT_FALSE(k.timedOut);

    // The first process is already reaped, so the shorter limit applies to the second launch
    // alone.
    endless.limit = std::chrono::milliseconds(300);
    const Exit t = run(endless);
    EXPECT_TRUE(t.timedOut);
    EXPECT_FALSE(t.ok());
}

TEST(FaultsLaunch, ABadOptionIsAnExitNotACrash) {
    const Exit e = run(Launch({"--no-such-option"}));
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.code, 2) << e.output;
}

}  // namespace
}  // namespace faults
