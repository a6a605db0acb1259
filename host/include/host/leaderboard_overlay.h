// The desktop leaderboard as the player sees it: the host's board text on a modal panel
// of the engine's overlay layer; a tap or the back key closes it.
// Depends on: the engine (director, labels, colour layers, input). Main thread only.
#pragma once

#include <string>

#include "engine/node.h"

namespace host {

// Opens the panel with one line per line of text, replacing a panel already open.
void showLeaderboardOverlay(const std::string& text);
// Closes the panel (nothing when none is open) and gives the overlay its modal state back.
void closeLeaderboardOverlay();
// The open panel, or null.
engine::Node* leaderboardOverlay();

}  // namespace host
