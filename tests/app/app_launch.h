// The shell's tests run the game as its host starts it, offscreen and without a JVM: on a
// data folder of their own, empty at first, with the ad network on a manual clock.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "adsdk/network.h"
#include "app/game_app.h"
#include "app/scene_base.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "engine/types.h"

namespace app_launch {

// The phone screen the game runs on.
inline constexpr engine::Size kScreen{800.0f, 1280.0f};

// An empty data folder of this process's own ("quarnel-TAG-PID") made the writable path, and
// the settings read from it. What the case needs on it before the launch goes in next.
inline std::filesystem::path freshDataFolder(std::string_view tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quarnel-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::setWritablePath(dir.string());
    engine::Settings::reload();
    return dir;
}

// The ad network reset on a manual clock, the game's library started and launched.
[[nodiscard]] inline bool launch() {
    adsdk::NetworkOptions options;
    options.manualClock = true;
    adsdk::Network::instance().reset(options);
    quarnel_application_init(nullptr);
    return engine::Offscreen::launch(*quarnel_application(), kScreen);
}

// The game stopped (its exit step run) and the data folder removed.
inline void finish(const std::filesystem::path& dataFolder) {
    engine::Offscreen::stop();
    std::filesystem::remove_all(dataFolder);
}

// The running scene's name, empty before any.
inline std::string sceneName() {
    const SceneBase* scene = SceneBase::running();
    return scene != nullptr ? scene->sceneName() : "";
}

}  // namespace app_launch
