// The parts the state dump is made of, one file each. Internal to the dump.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

class SceneBase;

namespace state_dump {

// Every game global by its name.
nlohmann::json globals();
// One global as globals() has it; empty when there is none of that name.
std::optional<nlohmann::json> global(const std::string& name);
// A 6 x 6 board array as rows of columns, row 0 first.
nlohmann::json board();
nlohmann::json coins();

// The named items of the running scene and of the overlay, and the texts of the labels
// among them; both objects are filled in place.
void items(const SceneBase* scene, nlohmann::json& items, nlohmann::json& labels);
// One entry of those two as they have it, empty when none has the name. Of an array of
// pictures only the entry `rest` (the path inside it) goes on to is built; the others are
// null.
std::optional<nlohmann::json> item(const SceneBase* scene, const std::string& name,
                                   std::span<const std::string> rest);
std::optional<nlohmann::json> label(const SceneBase* scene, const std::string& name);

// The ad views' states; the network's recorded requests only when asked for.
nlohmann::json ads(bool withRequests = true);
nlohmann::json consent();
nlohmann::json settings();
nlohmann::json saved();

// A path part that checks read as an array index (as their lookup does: up to nine digits).
std::optional<std::size_t> pathIndex(const std::string& part);

}  // namespace state_dump
