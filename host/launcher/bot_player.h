// The scene bot of `quarnel --offscreen --bot NAME --games N`: plays whole games on the real
// scenes through injected touches, as a player would: play from home, the chosen chain dragged
// through its slots' centres, now and then a booster from the row, a pause or a trip to the
// background, the continue offer answered with the booster that saves the board (for coins or
// a rewarded video) or closed, and a new game (or the way home) from the game-over dialog. Ads
// on screen are watched and closed by their close button unless the network closes them.
// After every game it checks that the saved game loads back to what the screen shows. It
// stops at a stuck scene (nothing changed for 60 s of game time) and prints its report.
// Depends on the session, the bots and the game library.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bot_report.h"
#include "bots.h"
#include "engine/types.h"
#include "options.h"
#include "session.h"

namespace launcher {

class BotPlayer {
  public:
    BotPlayer(Session& session, const Options& options);

    // Plays the games and prints the report; the number of failures (findings).
    int play();

  private:
    // One decision and the frames it runs; false once the run must stop.
    bool step();
    bool onGame();
    bool onHome();
    bool onAd(bool video, double shownFor, double duration);
    bool onPlay();
    bool onContinueOffer();
    bool onGameOver();
    bool onBoosterMode(std::int64_t state);
    // Chooses a booster for the board and presses its button (row or continue offer).
    bool useBooster(bool fromContinue);
    void checkSavedGame();

    bool frame();
    bool frames(long n);
    bool think();
    bool tap(const std::string& name);
    bool touchAt(engine::Vec2 p);
    bool drag(const std::vector<engine::Vec2>& points);
    bool tapSlot(int slot);
    void stuck();
    double uniform(double lo, double hi);
    bool chance(double p);

    Session& session_;
    const Options& options_;
    bots::Bot bot_;
    std::mt19937 rng_;
    BotReport report_;
    BotGame game_;
    bool stop_ = false;
    // Stuck watch: the last fingerprint and when it last changed; the bot's own waits push
    // the deadline on.
    std::uint64_t lastPrint_ = 0;
    double changedAt_ = 0.0;
    std::string lastAction_ = "start";
    // The booster chosen, carried into its mode.
    struct Plan {
        bool active = false;
        bool swap = false;
        int first = -1;
        int second = -1;
        bool firstDone = false;
        bool byVideo = false;
        bool fromContinue = false;
    } plan_;
    int continuesThisGame_ = 0;
    // A pause opened by the bot: resume, or a new game (the moves cap).
    bool pauseForNewGame_ = false;
    // The way home was taken: the game scene is on its way out.
    bool leavingForHome_ = false;
    // The current full-screen showing and when the bot closes it.
    bool adOnScreen_ = false;
    double adCloseAt_ = 0.0;
    bool adEarly_ = false;
};

}  // namespace launcher
