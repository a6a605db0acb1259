// A game of the simulator written as a launcher script, so that the real game can replay it
// offscreen from the same seed and check that it ends on the same board, score and coins:
// the way to the game scene for the deal, each chain as a drag through its slots, each
// booster as the continue offer's button and touches on the board, waits for the score to
// settle between moves, and the final board as expects.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "sim_game.h"

namespace sim {

// Plays the game of seed and writes its script; the game's globals are left as it ends.
void writeScript(std::ostream& out, std::uint32_t seed, const GameConfig& config);
bool writeScript(const std::string& path, std::uint32_t seed, const GameConfig& config);

}  // namespace sim
