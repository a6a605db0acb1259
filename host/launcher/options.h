// The launcher's command line: every option of `quarnel --help`, parsed and checked before
// anything starts. Depends on the ad SDK stand-in's option table and the host settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/network.h"
#include "bot_options.h"
#include "host/launcher.h"
#include "save_faults.h"

namespace launcher {

struct Options {
    bool offscreen = false;
    // Windowed: a window that loses focus goes to the background, as a paused desktop game.
    bool pauseOnFocusLoss = true;
    int width = 0;  // 0: the mode's default
    int height = 0;
    host::SafeInsets insets;
    float density = 2.0f;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string resDir;
    adsdk::NetworkOptions ads;
    // quarnel.consent.* properties (key without the prefix) and whether to use the platform.
    std::vector<std::pair<std::string, std::string>> consent;
    bool useConsentUMP = true;
    // Seconds of frame time before the host reports the safe area; negative: never.
    double safeAreaDelay = 0.0;
    // Run the Java host classes in a JVM (off: no host; the library's defaults answer).
    bool jvm = true;
    std::string script;
    std::string record;
    std::string dump;
    long frames = -1;  // -1: not given
    BotSettings bot;
    SaveFaultSettings saveFaults;
    bool help = false;
    bool version = false;
};

// Parses argv; on a problem returns empty and sets `error` to one line naming it.
std::optional<Options> parse(int argc, char** argv, std::string& error);

// The text of --help.
std::string helpText();

}  // namespace launcher
