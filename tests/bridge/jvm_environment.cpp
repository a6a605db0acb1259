#include "jvm_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "host/launcher.h"

namespace {

std::string g_writableDir;

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        char dir[] = "/tmp/quarnel-bridge-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        g_writableDir = dir;

        host::HostSettings settings;
        settings.classPath = {host::HostLauncher::defaultClassPath(), BRIDGE_TEST_JAR};
        settings.writableDir = g_writableDir;
        settings.offscreen = true;
        settings.screenWidth = kScreenWidth;
        settings.screenHeight = kScreenHeight;
        settings.insets.top = kStatusBar;
        settings.density = 2.625f;
        // JNI misuse (a leaked local reference, a call with an exception pending) is
        // reported by the VM; the test registration fails on those reports.
        settings.jvmOptions = {"-Xcheck:jni"};
        ASSERT_TRUE(host::HostLauncher::start(settings));
    }
};

// gtest owns registered environments.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

const std::string& testWritableDir() {
    return g_writableDir;
}
