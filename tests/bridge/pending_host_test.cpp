// The host VM still being made on another thread while the application starts: the first
// reader of JniHost waits for it, once, and a wait nobody needed can be dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/jni_host.h"

namespace {

// Stand-ins: only the pointers travel, nothing is called through them.
JavaVM* const kVm = reinterpret_cast<JavaVM*>(0x1000);
jobject const kActivity = reinterpret_cast<jobject>(0x2000);

class PendingHost : public ::testing::Test {
  protected:
    void TearDown() override {
        JniHost::setPending(nullptr);
        JniHost::set(nullptr, nullptr);
    }
};

TEST_F(PendingHost, FirstReaderWaitsForTheHostThreadOnce) {
    std::thread host([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        JniHost::set(kVm, kActivity);
    });
    int waits = 0;
    JniHost::setPending([&] {
        ++waits;
        host.join();
    });
    // activity() first: either reader may be the first.
    EXPECT_EQ(JniHost::activity(), kActivity);
    EXPECT_EQ(JniHost::javaVM(), kVm);
    EXPECT_EQ(JniHost::activity(), kActivity);
    EXPECT_EQ(waits, 1);
}

TEST_F(PendingHost, FailedHostLeavesNothingAndIsNotWaitedForAgain) {
    int waits = 0;
    JniHost::setPending([&] { ++waits; });
    EXPECT_EQ(JniHost::javaVM(), nullptr);
    EXPECT_EQ(JniHost::activity(), nullptr);
    EXPECT_EQ(waits, 1);
}

TEST_F(PendingHost, DroppedWaitNeverRuns) {
    int waits = 0;
    JniHost::setPending([&] { ++waits; });
    JniHost::setPending(nullptr);
    JniHost::set(kVm, kActivity);
    EXPECT_EQ(JniHost::javaVM(), kVm);
    EXPECT_EQ(waits, 0);
}

// The wait itself may drop the pending wait (the session does, whoever waits first).
TEST_F(PendingHost, WaitMayDropItself) {
    int waits = 0;
    JniHost::setPending([&] {
        ++waits;
        JniHost::setPending(nullptr);
        JniHost::set(kVm, kActivity);
    });
    EXPECT_EQ(JniHost::javaVM(), kVm);
    EXPECT_EQ(JniHost::javaVM(), kVm);
    EXPECT_EQ(waits, 1);
}

}  // namespace
