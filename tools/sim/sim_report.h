// The simulator's figures: a summary table of many games, one CSV row per game, and a
// histogram of the final scores drawn as a PNG with cairo.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "sim_game.h"

namespace sim {

// Nearest-rank percentile p (0 to 100) of values; 0 for none. Sorts a copy.
std::int64_t percentile(std::vector<std::int64_t> values, double p);

struct Summary {
    int games = 0;
    double movesMean = 0;
    std::int64_t movesP10 = 0, movesP50 = 0, movesP90 = 0;
    std::int64_t scoreP10 = 0, scoreP50 = 0, scoreP90 = 0, scoreP99 = 0;
    double scoreMean = 0;
    std::int32_t highestTileMedian = 0;
    std::int32_t highestTileMax = 0;
    // Games whose highest tile was at least 9 (512), 10, 11 and 12 (4096).
    int reached[4] = {};
    double coinsEarnedMean = 0;
    double removesMean = 0, swapsMean = 0;
    int boostersBought = 0;
    int capped = 0;
    int illegal = 0;
    std::uint64_t evaluations = 0;
};
Summary summarise(const std::vector<GameResult>& results);

// The table for a terminal; seconds is the wall time of the run (0 leaves the rate out).
void printSummary(std::ostream& out, const Summary& s, const std::string& title, double seconds);
// game,seed,moves,score,highest_tile,coins_earned,coins_spent,coins_left,removes,swaps,end
bool writeCsv(const std::string& path, const std::vector<GameResult>& results);
// Histogram of the final scores on a logarithmic axis, with the 10/50/90th percentiles marked.
bool writeHistogram(const std::string& path, const std::vector<GameResult>& results,
                    const std::string& title);

// Frees the drawing library's font caches; call once no more pictures will be drawn (at exit),
// so that leak checkers see nothing left.
void releaseDrawingCaches();

}  // namespace sim
