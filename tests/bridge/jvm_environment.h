// The one JVM of the bridge test process: the host jar and the test classes on its class
// path, a 1080 x 2340 screen with a 110-pixel status bar, 2.625 pixels per dp.
#pragma once

#include <string>

inline constexpr const char* kProbe = "quarneltest/Probe";
inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 2340;
inline constexpr int kStatusBar = 110;

// The writable directory the host classes use in this process.
const std::string& testWritableDir();
