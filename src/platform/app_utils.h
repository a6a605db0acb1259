// Sharing the app through the host, and the process-wide test-version flag.
// Depends on: NativeBridge (platform/native_bridge.h).
#pragma once

class AppUtils {
  public:
    // Asks the host to offer the share text and link.
    static void shareApp();
    static void setTestVersion(bool flag);
    static bool isTestVersion();

  private:
    static bool testVersion;
};
