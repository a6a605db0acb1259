// The scene bot's tally: each game as it ended, the frames run with the CPU time of each, and
// the findings (stuck scenes, saved games that did not load back). Its text holds figures that
// repeat for a seed; the CPU times, which do not, are the last lines, each starting "cpu".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

struct BotGame {
    long moves = 0;
    long boostersByCoins = 0;
    long boostersByVideo = 0;
    long continues = 0;  // continue offers answered with a booster
    std::int64_t score = 0;
    int highestTile = 0;  // face value
    long frames = 0;
    std::string end;  // "lost", "new game" (moves cap, from the pause dialog)
};

class BotReport {
  public:
    // One frame ran for cpuSeconds of the main thread, in scene/state.
    void frame(double cpuSeconds, const std::string& scene, std::int64_t state);
    void game(const BotGame& g);
    void finding(const std::string& text);
    // A chain the bot drew that the board did not take (not a failure: the touch path and the
    // rules disagreed, or the board was busy).
    void refused(const std::string& text);
    // Ads the bot met.
    long interstitials = 0;
    long videosWatched = 0;
    long videosClosedEarly = 0;
    long videoOffersUnanswered = 0;  // the tap on a video booster showed nothing
    long backgroundTrips = 0;
    long pauses = 0;
    long tutorialsSkipped = 0;

    long frames() const { return frames_; }
    int gamesPlayed() const { return static_cast<int>(games_.size()); }
    bool failed() const { return !findings_.empty(); }
    const std::vector<BotGame>& games() const { return games_; }
    std::string text(const std::string& header) const;

  private:
    struct Slow {
        double seconds;
        long frame;
        int game;
        std::string where;
    };
    long frames_ = 0;
    long over1ms_ = 0;
    double worst_ = 0.0;
    double total_ = 0.0;
    std::vector<Slow> slowest_;  // the ten slowest frames over 1 ms
    std::vector<BotGame> games_;
    std::vector<std::string> findings_;
    std::vector<std::string> refused_;
};

// Thread CPU seconds of the calling thread.
double threadCpuSeconds();

}  // namespace launcher
