// Starting the host when the JVM's library is missing or is no JVM: start() says so and
// fails without making a VM, so the process can still start one from a real runtime.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/launcher.h"

namespace {

namespace fs = std::filesystem;

host::HostSettings offscreenSettings(const host::JvmSearch& search) {
    host::HostSettings settings;
    settings.offscreen = true;
    settings.jvm = search;
    return settings;
}

TEST(JvmLoad, MissingOrBrokenRuntimeFailsThenARealOneStarts) {
    char dir[] = "/tmp/quarnel-jvm-load-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const fs::path broken = fs::path(dir) / "lib/server/libjvm.so";
    fs::create_directories(broken.parent_path());
    std::ofstream(broken) << "not a library";

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host::HostLauncher::start(offscreenSettings({"", "", ""})));
    const std::string missing = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find("no Java runtime"), std::string::npos) << missing;

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host::HostLauncher::start(offscreenSettings({dir, "", ""})));
    const std::string bad = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(bad.find(broken.string() + " cannot be loaded"), std::string::npos) << bad;
    EXPECT_FALSE(host::HostLauncher::isStarted());

    // The broken runtime first, the build's after it: the real one is loaded.
    host::JvmSearch search = host::JvmSearch::fromEnvironment();
    search.javaHome = dir;
    ::testing::internal::CaptureStderr();
    const bool started = host::HostLauncher::start(offscreenSettings(search));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started);
    EXPECT_NE(host::HostLauncher::javaVM(), nullptr);
    EXPECT_NE(host::HostLauncher::activity(), nullptr);
    // One VM a process.
    EXPECT_FALSE(host::HostLauncher::start(offscreenSettings(search)));
    fs::remove_all(dir);
}

}  // namespace
