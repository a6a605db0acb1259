// The saved game read from its bytes by the fault tests themselves, not by the game: what a
// player would check after a crash (board, coin marks, score, best, coins, spins), and whether
// the file is whole at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace faults {

struct SavedGame {
    std::int64_t score = 0;
    std::int64_t best = 0;
    std::int64_t coins = 0;
    std::int64_t spins = 0;
    std::array<std::array<int, 6>, 6> board{};
    std::array<std::array<bool, 6>, 6> coinMarks{};

    // The best as the game holds it once loaded: never below the score.
    std::int64_t loadedBest() const { return best > score ? best : score; }
};

// The game in `text`; nothing unless the file is whole: each of the fifteen value lines and
// the 36 board lines present once, nothing else, a line feed at the end.
std::optional<SavedGame> readSavedGame(std::string_view text);

// True when some three equal tiles are linked neighbour to neighbour (the board has a move).
bool hasMove(const std::array<std::array<int, 6>, 6>& board);

// What differs between the saved game and a state dump's board, coin marks and globals
// (score, best, coins, spins when `values` is set); empty when they agree.
std::string compareWithDump(const SavedGame& saved, const nlohmann::json& dump, bool values);

}  // namespace faults
