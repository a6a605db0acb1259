/*
 * Collects what a bot run produces, namely CPU time for each frame, finished games, refused chains
 * and findings, and turns it into one printable text. The recording calls only add to members, and
 * text() reads them without changing anything, so it can be called at any point, even before the
 * first frame or game. A slow frame is labelled with the number of finished games plus one, so a
 * game has to be handed in after its own frames. The ad and pause counters are public fields that
 * text() prints as it finds them.
 */
#include "bot_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace launcher {

namespace {

// In seconds. The report's wording says "1 ms", so a change here needs the text changed too.
constexpr double kSlowFrame = 0.001;
constexpr std::size_t kSlowestKept = 10;

// A comma goes before a digit when the count of digits left, itself included, is a multiple of
// three: 1234567 has 6 left at index 1 and 3 left at index 4, giving 1,234,567. The sign is added
// last so that it does not count as a digit.
std::string grouped(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Picks an existing value, never an average, by rounding the index down: with ten values p50 takes
// index 9 * 50 / 100 = 4 and p90 index 8. The vector is taken by value so that sorting leaves the
// caller's order alone. An empty one gives zero; p must lie in 0 to 100.
template <typename T>
T percentile(std::vector<T> values, int p) {
    if (values.empty()) {
        return T{};
    }
    std::sort(values.begin(), values.end());
    const std::size_t at = (values.size() - 1) * static_cast<std::size_t>(p) / 100;
    return values[at];
}

}  // namespace

double threadCpuSeconds() {
    // Zeroed first, so a failed clock call reads as 0 seconds.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BotReport::frame(double cpuSeconds, const std::string& scene, std::int64_t state) {
    // Counted before use, so frame numbers in the report start at 1.
    ++frames_;
    total_ += cpuSeconds;
    worst_ = std::max(worst_, cpuSeconds);
    if (cpuSeconds <= kSlowFrame) {
        return;
    }
    ++over1ms_;
    // The list is sorted slowest first, so back() is the quickest one kept. On a tie the earlier
    // frame stays.
    if (slowest_.size() == kSlowestKept && slowest_.back().seconds >= cpuSeconds) {
        return;
    }
    slowest_.push_back(
        {cpuSeconds, frames_, gamesPlayed() + 1,
         scene.empty() ? "before the first scene" : scene + " state " + std::to_string(state)});
    std::sort(slowest_.begin(), slowest_.end(),
              [](const Slow& a, const Slow& b) { return a.seconds > b.seconds; });
    // The list holds eleven entries at most, and only until this line.
    if (slowest_.size() > kSlowestKept) {
        slowest_.pop_back();
    }
}

void BotReport::game(const BotGame& g) {
    games_.push_back(g);
}

void BotReport::refused(const std::string& text) {
    refused_.push_back(text);
}

void BotReport::finding(const std::string& text) {
    findings_.push_back(text);
}

std::string BotReport::text(const std::string& header) const {
    std::string out = header + "\n";
    long moves = 0, byCoins = 0, byVideo = 0, continues = 0;
    std::vector<std::int64_t> scores;
    std::vector<int> highest;
    for (const BotGame& g : games_) {
        moves += g.moves;
        byCoins += g.boostersByCoins;
        byVideo += g.boostersByVideo;
        continues += g.continues;
        scores.push_back(g.score);
        highest.push_back(g.highestTile);
    }
    // With no games the divisor is 1, so the average prints as 0.0 instead of dividing by zero.
    const double n = games_.empty() ? 1.0 : static_cast<double>(games_.size());
    out += "games played     " + std::to_string(games_.size()) + "\n";
    // Game time counts 60 frames to the second: 90 frames print as 1.5 s, however long they really
    // took.
    out += "frames           " + grouped(frames_) + " (" +
           fixed(static_cast<double>(frames_) / 60.0, 1) + " s of game time)\n";
    out += "moves            " + grouped(moves) + " (" + fixed(static_cast<double>(moves) / n, 1) +
           " a game)\n";
    out += "boosters         " + grouped(byCoins) + " for coins, " + grouped(byVideo) +
           " for videos; " + grouped(continues) + " continue offers taken\n";
    // percentile() copes with an empty list, but max_element would return end(), which must not be
    // dereferenced, hence the test.
    out += "final scores     p10 " + grouped(percentile(scores, 10)) + ", p50 " +
           grouped(percentile(scores, 50)) + ", p90 " + grouped(percentile(scores, 90)) +
           ", best " +
           grouped(scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end())) + "\n";
    out += "highest tile     median " + std::to_string(percentile(highest, 50)) + ", max " +
           std::to_string(highest.empty() ? 0 : *std::max_element(highest.begin(), highest.end())) +
           "\n";
    out += "ads              " + grouped(interstitials) + " interstitials, " +
           grouped(videosWatched) + " videos watched, " + grouped(videosClosedEarly) +
           " closed early, " + grouped(videoOffersUnanswered) + " video taps that showed none\n";
    out += "other            " + grouped(pauses) + " pauses, " + grouped(backgroundTrips) +
           " trips to the background, " + grouped(tutorialsSkipped) + " tutorials skipped\n";
    out += "refused chains   " + std::to_string(refused_.size()) + "\n";
    // The count above is the full one; only the first ten chains are listed, whereas findings are
    // all printed.
    for (std::size_t i = 0; i < refused_.size() && i < 10; ++i) {
        out += "  " + refused_[i] + "\n";
    }
    out += "findings         " + std::to_string(findings_.size()) + "\n";
    for (const std::string& f : findings_) {
        out += "  " + f + "\n";
    }
    out += "cpu per frame    mean " +
           fixed(total_ / static_cast<double>(std::max(1L, frames_)) * 1e3, 3) + " ms, worst " +
           fixed(worst_ * 1e3, 3) + " ms; " + grouped(over1ms_) + " frames over 1 ms\n";
    for (const Slow& s : slowest_) {
        out += "cpu   " + fixed(s.seconds * 1e3, 3) + " ms: frame " + grouped(s.frame) + ", game " +
               std::to_string(s.game) + ", " + s.where + "\n";
    }
    return out;
}

}  // namespace launcher
