// One offscreen game played against the simulated ad network: a saved game to start from
// (with its coins and launch count set), the network's settings and a script; what came of
// it. The scripts' own expects carry most checks; the dump is there for the rest.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// One answer of the network at one place of the game: a test's parameter.
template <class Place, class Answer>
struct Ordering {
    const Place* place;
    const Answer* answer;

    friend void PrintTo(const Ordering& o, std::ostream* os) {
        *os << o.place->name << "/" << o.answer->name;
    }
};

// Every answer at every place; with `sample` in a sanitizer build, each answer once with the
// places taken in turn.
template <class Place, std::size_t P, class Answer, std::size_t A>
std::vector<Ordering<Place, Answer>> orderings(const Place (&places)[P], const Answer (&answers)[A],
                                               bool sample) {
    std::vector<Ordering<Place, Answer>> all;
    for (std::size_t a = 0; a < A; ++a) {
        for (std::size_t p = 0; p < P; ++p) {
            if (!(sample && kSanitized) || p == a % P) {
                all.push_back({&places[p], &answers[a]});
            }
        }
    }
    return all;
}

// The test's name for a parameter: place_answer.
struct OrderingName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.place->name) + "_" + info.param.answer->name;
    }
};

}  // namespace faults::ads
