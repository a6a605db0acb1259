// The state dump of scripted runs: one JSON picture of the running game (frame and time,
// the running scene with its state, fields and named pictures, the game's globals and
// board, sounds and music, ads, consent, settings, the saved game and the addresses
// opened). Reading it changes nothing: no service or module is created for it.
// Depends on the scene base, the rules' globals, audio, the ads and consent layer, the ad
// SDK stand-in and the engine. Main thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace state_dump {

// The whole dump, or only its top-level keys named in `sections`.
nlohmann::json take(const std::set<std::string>& sections = {});
// A dump that holds at each of `paths` (dotted, as checks write them, `length`, `last` and
// indices included) what the whole dump holds there, made of only what those paths read:
// the one field, value, global, item or label a path names (of an array of pictures, the
// entry the path goes on to; the others stand as null). Nothing else in it is promised.
nlohmann::json forPaths(const std::vector<std::string>& paths);
// The dump as text: two-space indented, keys sorted, one trailing newline.
std::string text();

}  // namespace state_dump
