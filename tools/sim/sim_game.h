// Whole games of the balance simulator: a bot plays from a seed until the board is lost and
// the booster policy gives up (or a move cap is reached), and the figures of each game.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bots.h"
#include "sim_turn.h"

namespace sim {

// When the simulated player buys the continue offer's boosters.
enum class BoosterPolicy {
    Never,     // the first lost board ends the game
    WhenLost,  // a lost board buys the better of remove and swap while the coins suffice
};

struct GameConfig {
    bots::BotKind bot = bots::BotKind::Greedy;
    BoosterPolicy boosters = BoosterPolicy::Never;
    Deal deal = Deal::Tutorial;
    std::int64_t startCoins = kStartCoins;
    int maxMoves = 100000;
    std::uint32_t budget = bots::kDefaultBudget;
};

// Figures of one game.
struct GameResult {
    std::uint32_t seed = 0;
    int moves = 0;                  // chains merged
    std::int64_t score = 0;         // final score, every pop-up credited
    std::int32_t highestTile = 0;   // highest value the board held
    std::int64_t coinsEarned = 0;   // collected from chains, bonus coins and removed tiles
    std::int64_t coinsSpent = 0;    // paid for boosters
    std::int64_t coinsLeft = 0;     // balance at the end
    int removes = 0;                // remove boosters bought
    int swaps = 0;                  // swap boosters bought
    bool capped = false;            // stopped by the move cap, not by a lost board
    bool illegal = false;           // a bot offered a chain the rules refused (a bot fault)
    std::uint64_t evaluations = 0;  // chains the bot's searches weighed
};

// What a game did, step by step, for a caller that wants to replay or check it.
struct GameStep {
    enum class Kind { Chain, Remove, Swap } kind = Kind::Chain;
    bots::Chain chain;       // Chain
    int first = -1;          // Remove: the slot; Swap: the first slot
    int second = -1;         // Swap: the second slot
    bool lostAfter = false;  // the board has no move left after the step
};
using StepObserver = std::function<void(const GameStep&)>;

// Plays one game from seed on the game's globals (they are left as the game ends). observe
// sees every step once it is done.
GameResult playGame(std::uint32_t seed, const GameConfig& config,
                    const StepObserver& observe = nullptr);

// Plays games seed, seed + 1, ... in order, spread over jobs processes (1: this one). The
// results come back in game order and do not depend on jobs.
std::vector<GameResult> playGames(std::uint32_t firstSeed, int games, const GameConfig& config,
                                  int jobs);

}  // namespace sim
