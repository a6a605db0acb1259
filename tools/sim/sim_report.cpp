// Summary, table and CSV of the simulator's games.

#include "sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <numeric>

namespace sim {

namespace {

// Reduces many games to a few figures and prints them, or lists the games one by one as CSV. The
// summary step copies one field at a time into a column of 64-bit integers, hands the columns to
// the mean and percentile helpers, and adds up the counters in one pass; the printing step only
// formats the result. The CSV is written from the games directly. Highest tiles are held as
// exponents of two, 9 for 512, and become face values only on output.
constexpr std::int32_t kReachedTiles[4] = {9, 10, 11, 12};

// Bringing the fields to one integer type lets mean and percentile serve them all.
template <typename Get>
std::vector<std::int64_t> column(const std::vector<GameResult>& results, Get get) {
    std::vector<std::int64_t> v;
    v.reserve(results.size());
    for (const GameResult& r : results) {
        v.push_back(static_cast<std::int64_t>(get(r)));
    }
    return v;
}

double mean(const std::vector<std::int64_t>& v) {
    if (v.empty()) {
        return 0;
    }
    // The 64-bit start value makes accumulate add in 64 bits; a plain 0 would make it add in int.
    return static_cast<double>(std::accumulate(v.begin(), v.end(), std::int64_t{0})) /
           static_cast<double>(v.size());
}

// 11 gives 2048; a dash stands for 0 and below, and 0 is what the summary of no games holds.
std::string faceOf(std::int32_t value) {
    return value <= 0 ? "-" : std::to_string(std::int64_t{1} << value);
}

}  // namespace

std::int64_t percentile(std::vector<std::int64_t> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // Of 10 values, p 90 gives rank 9 and index 8, a value that really occurs, not an interpolated
    // one. The clamp lifts the rank 0 of p 0 to 1, so that the index does not wrap below zero.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

Summary summarise(const std::vector<GameResult>& results) {
    Summary s;
    s.games = static_cast<int>(results.size());
    // Leaving here keeps the zero defaults and spares max_element an empty column, whose end must
    // not be dereferenced.
    if (results.empty()) {
        return s;
    }
    const auto moves = column(results, [](const GameResult& r) { return r.moves; });
    const auto scores = column(results, [](const GameResult& r) { return r.score; });
    const auto tiles = column(results, [](const GameResult& r) { return r.highestTile; });
    s.movesMean = mean(moves);
    s.movesP10 = percentile(moves, 10);
    s.movesP50 = percentile(moves, 50);
    s.movesP90 = percentile(moves, 90);
    s.scoreMean = mean(scores);
    s.scoreP10 = percentile(scores, 10);
    s.scoreP50 = percentile(scores, 50);
    s.scoreP90 = percentile(scores, 90);
    s.scoreP99 = percentile(scores, 99);
    // For an even count this is the lower middle value, so it is a tile that some game ended with:
    // 9, 9, 10, 11 gives 9.
    s.highestTileMedian = static_cast<std::int32_t>(percentile(tiles, 50));
    s.highestTileMax = static_cast<std::int32_t>(*std::max_element(tiles.begin(), tiles.end()));
    s.coinsEarnedMean = mean(column(results, [](const GameResult& r) { return r.coinsEarned; }));
    s.removesMean = mean(column(results, [](const GameResult& r) { return r.removes; }));
    s.swapsMean = mean(column(results, [](const GameResult& r) { return r.swaps; }));
    for (const GameResult& r : results) {
        for (int k = 0; k < 4; ++k) {
            // The counts overlap: a game whose highest tile is 11 adds to the first three.
            s.reached[k] += r.highestTile >= kReachedTiles[k] ? 1 : 0;
        }
        s.boostersBought += r.removes + r.swaps;
        s.capped += r.capped ? 1 : 0;
        s.illegal += r.illegal ? 1 : 0;
        s.evaluations += r.evaluations;
    }
    return s;
}

void printSummary(std::ostream& out, const Summary& s, const std::string& title, double seconds) {
    const auto share = [&s](int n) {
        char text[32];
        // 3 of 8 games print as 37.5%; with no games the division is skipped.
        std::snprintf(text, sizeof text, "%.1f%%", s.games == 0 ? 0.0 : 100.0 * n / s.games);
        return std::string(text);
    };
    const auto fixed = [](double v, int digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", digits, v);
        return std::string(text);
    };
    const auto row = [&out](const std::string& name, const std::string& value) {
        out << "  " << std::left << std::setw(36) << name << value << '\n';
    };
    out << title << '\n';
    row("games", std::to_string(s.games));
    row("moves per game (mean)", fixed(s.movesMean, 1));
    row("moves per game p10/p50/p90", std::to_string(s.movesP10) + " / " +
                                          std::to_string(s.movesP50) + " / " +
                                          std::to_string(s.movesP90));
    row("final score p10", std::to_string(s.scoreP10));
    row("final score p50", std::to_string(s.scoreP50));
    row("final score p90", std::to_string(s.scoreP90));
    row("final score p99", std::to_string(s.scoreP99));
    row("final score (mean)", fixed(s.scoreMean, 0));
    row("highest tile (median / max)",
        faceOf(s.highestTileMedian) + " / " + faceOf(s.highestTileMax));
    row("games reaching 512/1024/2048/4096", share(s.reached[0]) + " / " + share(s.reached[1]) +
                                                 " / " + share(s.reached[2]) + " / " +
                                                 share(s.reached[3]));
    row("coins earned per game (mean)", fixed(s.coinsEarnedMean, 1));
    row("boosters bought (total)", std::to_string(s.boostersBought));
    row("  remove / swap per game", fixed(s.removesMean, 2) + " / " + fixed(s.swapsMean, 2));
    if (s.capped > 0) {
        row("games stopped by the move cap", std::to_string(s.capped));
    }
    if (s.illegal > 0) {
        row("games ended by a refused chain", std::to_string(s.illegal));
    }
    if (seconds > 0) {
        row("wall time", fixed(seconds, 2) + " s (" + fixed(s.games / seconds, 0) + " games/s)");
    }
}

bool writeCsv(const std::string& path, const std::vector<GameResult>& results) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        return false;
    }
    out << "game,seed,moves,score,highest_tile,coins_earned,coins_spent,coins_left,removes,"
           "swaps,end\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const GameResult& r = results[i];
        // A refused chain outranks the cap when both flags are set.
        const char* end = r.illegal ? "refused" : r.capped ? "capped" : "lost";
        // The brackets round the shift matter: without them << would write 1 and the exponent
        // instead of the face value.
        out << i + 1 << ',' << r.seed << ',' << r.moves << ',' << r.score << ','
            << (std::int64_t{1} << r.highestTile) << ',' << r.coinsEarned << ',' << r.coinsSpent
            << ',' << r.coinsLeft << ',' << r.removes << ',' << r.swaps << ',' << end << '\n';
    }
    // Flushing first brings a failed write, such as a full disk, into the stream state that is
    // returned.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace sim
