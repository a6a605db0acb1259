// One game played the way the game scene plays it, on the rules and their globals alone: the
// start of a game, a chain drawn slot by slot through the rules' touch path and merged, and the
// continue offer's two boosters. Every rand() the scene makes on the way is made here in the
// same order and number, so the board of a seed follows the game's: the scene's effects draw
// too (bonus-coin flight, burst pieces, removal burst, new-game heap), and their draws are
// spent without drawing anything.
// The scene times one more input of the draws: getNextHex reads the counted score, which
// trails the points by the pop-ups' flight and the counter. The model here is a player who
// waits for the counter to settle between moves (a script waits for kiv_score to reach
// kiv_scoreNew); within a move the pop-ups land on the scene's schedule.
#pragma once

#include <cstdint>

#include "bots.h"

namespace sim {

// Draws of the scene's effects, per effect started.
inline constexpr int kBurstPieceDraws = 3;       // speed, side, angle of one burst piece
inline constexpr int kBurstPool = 50;            // burst pieces that can fly at once
inline constexpr int kBonusCoinFlightDraws = 2;  // where a bonus coin pops out to (x, y)
inline constexpr int kRemoveBurstDraws = 123;    // 50 particles: radius, speed, 23 angles
inline constexpr int kNewGameHeapDraws = 2 * PLOMDefine::SLOTS;  // each tile's heap offset
// Every paid use raises a booster's price by this much; a new game resets it.
inline constexpr std::int64_t kBoosterPriceStep = 20;
// Coins of a fresh install.
inline constexpr std::int64_t kStartCoins = 100;

// How the game's board comes about, each from a process seeded so with no saved game.
// Tutorial: the first launch; its first play opens the tutorial, skipped at once, whose play
// deals the game's board (no coins). Launch: the tutorial is off; the game plays the board
// dealt at start-up (no coins). NewGame: the deal of the game-over dialog's new game (coins on
// the board) as the first draws after the seed, then the new-game show's draws.
enum class Deal { Tutorial, Launch, NewGame };

// Seeds rand() with seed and sets the game's globals as the deal leaves them: score 0, both
// prices 20, coins as given, the dealt board.
void startGame(std::uint32_t seed, Deal deal, std::int64_t coins);

// What one played chain did.
struct ChainOutcome {
    bool accepted = false;  // the rules took every slot and the chain merged
    std::int32_t merged = 0;
    std::int64_t points = 0;
    int coins = 0;  // coins collected from the chain, the bonus coin included
    bool bonusCoin = false;
    bool lost = false;  // no move left after the refill
};
// Draws the chain through ChainState::moveOnto slot by slot, releases it and runs the merge,
// the refill and the lost test. A chain the rules do not accept (a slot that neither starts nor
// extends it, or fewer than three) changes nothing and comes back not accepted.
ChainOutcome playChain(const bots::Chain& chain);

// The continue offer's remove: pays the price (if the coins suffice), raises it, takes the
// slot's tile (its coin flies to the counter), refills and runs the lost test. False, changing
// nothing, when the coins fall short or the slot is off the board.
struct BoosterOutcome {
    bool done = false;
    std::int64_t paid = 0;
    int coins = 0;  // coin of the removed tile
    bool lost = false;
};
BoosterOutcome buyRemove(int slot);
// The continue offer's swap of two tiles of different value; the coin marks stay put.
BoosterOutcome buySwap(int first, int second);

// The counted score at the refill of a merge of n tiles worth perTile points each, starting
// from a settled score: the pop-ups of the first tiles of a long chain land before it.
std::int64_t scoreAtRefill(std::int64_t settled, int n, std::int64_t perTile);

// Highest tile value on the board now.
std::int32_t highestOnBoard();

}  // namespace sim
