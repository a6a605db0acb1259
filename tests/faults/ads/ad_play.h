// One offscreen game played against the simulated ad network: a saved game to start from
// (with its coins and launch count set), the network's settings and a script; what came of
// it. The scripts' own expects carry most checks; the dump is there for the rest.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "launch.h"

namespace faults::ads {

// The saved games in data/: "lost" (a board without a move), "play" (a chain of three 3s
// along the bottom row, slots 5,0 to 5,2).
struct Start {
    std::string fixture = "play";
    long coins = 5;
    int countLaunch = 0;  // 1: the first play of the launch tries an interstitial
};

struct Played {
    Exit exit;
    std::optional<nlohmann::json> dump;  // at the end of the script
};

// The opening every script shares: home, play, the game scene's first frames.
inline constexpr const char* kToGame =
    "until scene == GAME2VEXMORHome within 10s\n"
    "wait 10f\n"
    "tap playButton\n"
    "until scene == GAME2VEXMORGame within 5s\n"
    "wait 2f\n";

// Plays `script` with `--ads manual-clock=true,latency=0.5,<ads>` (ads may be empty).
Played play(const Start& start, const std::string& ads, const std::string& script);

}  // namespace faults::ads
