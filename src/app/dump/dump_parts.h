// The parts the state dump is made of, one file each. Internal to the dump.
#pragma once

#include <nlohmann/json.hpp>

class SceneBase;

namespace state_dump {

// Every game global by its name.
nlohmann::json globals();
// A 6 x 6 board array as rows of columns, row 0 first.
nlohmann::json board();
nlohmann::json coins();

// The named items of the running scene and of the overlay, and the texts of the labels
// among them; both objects are filled in place.
void items(const SceneBase* scene, nlohmann::json& items, nlohmann::json& labels);

nlohmann::json ads();
nlohmann::json consent();
nlohmann::json settings();
nlohmann::json saved();

}  // namespace state_dump
