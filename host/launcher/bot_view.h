// What the scene bot sees of the running game: the scene and its state, the board, the named
// buttons of the scene and of the overlay (where a finger must go to press one, and whether it
// shows), the board's slot centres and the full-screen ad on screen. Reading changes nothing.
// Depends on the game library (scene registry, rules' globals, ad SDK stand-in) and the bots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bots.h"
#include "engine/types.h"

namespace launcher::bot_view {

// The running scene's class name ("" before the first) and its state value.
std::string sceneName();
std::int64_t sceneState();

// Where to press a named item of the scene or of the overlay: the centre of its part on screen;
// empty when there is no such item, it does not show or it lies off the screen.
std::optional<engine::Vec2> pressPoint(const std::string& name);
bool shows(const std::string& name);

// The centre of a board slot (index row * 6 + col) as the scene publishes it.
std::optional<engine::Vec2> slotCentre(int slot);

// The full-screen ad on screen, if any.
struct FullScreenAd {
    bool video = false;
    double shownFor = 0.0;
    double videoDuration = 0.0;
};
std::optional<FullScreenAd> fullScreenAd();

// A fingerprint of everything a player would see change: scene, state, board, coin marks,
// score, coins, prices and the ad on screen. Equal for two frames: nothing moved on.
std::uint64_t fingerprint();

}  // namespace launcher::bot_view
