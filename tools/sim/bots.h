// Bot players: how a bot picks the chain to draw on a board. Shared by the balance simulator
// and meant for any other driver (a scene-level bot feeds the chosen chain's slots to the
// touch path). Works on a copy of the board (BotBoard), never on the game's globals, and never
// draws from rand(): a bot's own randomness comes from the generator it is given, so a bot
// leaves the game's draw order untouched.
// Depends on the rules headers only (the merge and score tables are read from the rules once);
// links against whichever copy of the rules the program holds.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

#include "rules/plom_define.h"

namespace bots {

inline constexpr int kSlots = PLOMDefine::SLOTS;
// Value of a slot whose tile is not known yet (a forecast's new tiles): it chains with nothing.
inline constexpr std::int8_t kUnknownTile = -1;
// Evaluations a search may spend on one board unless told otherwise.
inline constexpr std::uint32_t kDefaultBudget = 4096;
// Follow-up chains the lookahead bot weighs, the best ones by the greedy order.
inline constexpr int kLookaheadCandidates = 24;

// A board by slot index row * 6 + col; 0 is empty, kUnknownTile unknown.
struct BotBoard {
    std::array<std::int8_t, kSlots> value{};

    // The game's board as it stands now.
    static BotBoard fromGlobals();
    std::int8_t at(int row, int col) const { return value[row * PLOMDefine::COLS + col]; }
};

// A chain as the finger draws it: slot indices in order, the last one receives the merge.
struct Chain {
    std::array<std::int8_t, kSlots> slot{};
    int length = 0;

    int row(int k) const { return slot[k] / PLOMDefine::COLS; }
    int col(int k) const { return slot[k] % PLOMDefine::COLS; }
    int last() const { return slot[length - 1]; }
    bool empty() const { return length == 0; }
};

// The rules' merge and score tables, read once through ChainState (briefly writing one slot of
// the game board and putting it back), so that bots weigh chains exactly as the game scores them.
struct RuleTables {
    // mergedValue[v][n]: the value a chain of n tiles of value v merges into.
    std::array<std::array<std::int8_t, kSlots + 1>, PLOMDefine::MAX_LOADED_TILE + 1> mergedValue{};
    // pointsPerTile[v]: what every tile of a chain of value v scores.
    std::array<std::int64_t, PLOMDefine::MAX_LOADED_TILE + 1> pointsPerTile{};
};
const RuleTables& ruleTables();

// The one-line order of the greedy bot: highest merged value, then the longer chain, then an
// end slot whose neighbours already hold the merged value, then the lower end slot. slots is
// the mask of the chain's slots.
std::uint32_t greedyKey(const BotBoard& board, const Chain& chain, std::uint64_t slots);
std::uint32_t greedyKey(const BotBoard& board, const Chain& chain);

// Visits chains of 3 or more equal tiles (each step to a neighbour, no slot twice) by a
// depth-first walk from each start slot in turn, until the budget of evaluations (one per
// chain visited) is spent. visit(chain, slots) gets the chain and the mask of its slots and
// returns false to stop the search.
class ChainSearch {
  public:
    // Every slot, 0 to 35.
    static constexpr std::uint64_t kAllSlots = (std::uint64_t{1} << kSlots) - 1;

    // Starts are the slots of the mask, lowest index first; returns false when the budget ran
    // out or visit stopped the search.
    template <typename Visit>
    bool forEachChain(const BotBoard& board, std::uint64_t starts, std::uint32_t budget,
                      Visit&& visit);
    // Evaluations spent since construction (or the last reset).
    std::uint64_t evaluations() const { return evaluations_; }
    void resetEvaluations() { evaluations_ = 0; }

  private:
    template <typename Visit>
    bool walk(const BotBoard& board, Chain& chain, std::uint64_t used, std::int8_t v,
              std::uint32_t& left, Visit& visit);

    std::uint64_t evaluations_ = 0;
};

// Groups of connected equal tiles (the slots a chain of that value can reach), largest
// possible merge first.
struct Component {
    std::uint64_t slots = 0;
    std::int8_t value = 0;
    int size = 0;
};
struct Components {
    std::array<Component, kSlots> list{};
    int count = 0;  // only groups of 3 or more
};
Components findComponents(const BotBoard& board);

// True when the board holds a chain of three (the rules' lost test, on a copy).
bool hasMove(const BotBoard& board);

// The board after a chain merges and the tiles above fall, as far as it can be known: the new
// tiles at the top are kUnknownTile. Points and the merged value are returned too.
struct Forecast {
    BotBoard board;
    std::int8_t merged = 0;
    std::int64_t points = 0;
};
Forecast forecastMerge(const BotBoard& board, const Chain& chain);
// The board after slot is removed and the tiles above fall (the remove booster).
BotBoard forecastRemove(const BotBoard& board, int slot);

enum class BotKind { Random, Greedy, Lookahead };
// "random", "greedy", "lookahead"; false for another name.
bool parseBotKind(std::string_view name, BotKind& kind);
std::string_view botKindName(BotKind kind);

// A bot: chooses the chain to play on a board; an empty chain when the board has none.
class Bot {
  public:
    Bot(BotKind kind, std::uint32_t seed, std::uint32_t budget = kDefaultBudget);

    Chain choose(const BotBoard& board);
    BotKind kind() const { return kind_; }
    // Chain evaluations of every search so far.
    std::uint64_t evaluations() const { return search_.evaluations(); }
    // The greedy choice alone (also the lookahead's follow-up).
    Chain chooseGreedy(const BotBoard& board);

  private:
    Chain chooseRandom(const BotBoard& board);
    Chain chooseLookahead(const BotBoard& board);

    BotKind kind_;
    std::uint32_t budget_;
    std::mt19937 rng_;
    ChainSearch search_;
};

// The booster a lost board should take: remove one tile, or swap two tiles of different value,
// whichever leaves the best chain among the known tiles (by the greedy order; the cheaper one on
// a tie). A cost below 0 rules that booster out. None only when both are ruled out.
struct BoosterChoice {
    enum class Kind { None, Remove, Swap } kind = Kind::None;
    int first = -1;   // the removed slot, or the first swapped slot
    int second = -1;  // the second swapped slot
};
BoosterChoice chooseBooster(const BotBoard& board, std::int64_t removeCost, std::int64_t swapCost);

// ---------------------------------------------------------------------------------------------

namespace detail {
// Neighbour slots of each slot by the rules' neighbour test, as bit masks.
inline constexpr std::array<std::uint64_t, kSlots> kNeighbourMasks = [] {
    std::array<std::uint64_t, kSlots> m{};
    for (int a = 0; a < kSlots; ++a) {
        for (int b = 0; b < kSlots; ++b) {
            if (PLOMDefine::isNeighbour(a / PLOMDefine::COLS, a % PLOMDefine::COLS,
                                        b / PLOMDefine::COLS, b % PLOMDefine::COLS)) {
                m[a] |= std::uint64_t{1} << b;
            }
        }
    }
    return m;
}();
}  // namespace detail

template <typename Visit>
bool ChainSearch::forEachChain(const BotBoard& board, std::uint64_t starts, std::uint32_t budget,
                               Visit&& visit) {
    std::uint32_t left = budget;
    Chain chain;
    while (starts != 0 && left != 0) {
        const int start = __builtin_ctzll(starts);
        starts &= starts - 1;
        const std::int8_t v = board.value[start];
        if (v <= 0) {
            continue;
        }
        chain.slot[0] = static_cast<std::int8_t>(start);
        chain.length = 1;
        if (!walk(board, chain, std::uint64_t{1} << start, v, left, visit)) {
            return false;
        }
    }
    return left != 0;
}

template <typename Visit>
bool ChainSearch::walk(const BotBoard& board, Chain& chain, std::uint64_t used, std::int8_t v,
                       std::uint32_t& left, Visit& visit) {
    std::uint64_t next = detail::kNeighbourMasks[chain.slot[chain.length - 1]] & ~used;
    while (next != 0) {
        const int s = __builtin_ctzll(next);
        next &= next - 1;
        if (board.value[s] != v) {
            continue;
        }
        chain.slot[chain.length++] = static_cast<std::int8_t>(s);
        const std::uint64_t withNext = used | (std::uint64_t{1} << s);
        if (chain.length >= 3) {
            ++evaluations_;
            --left;
            if (!visit(static_cast<const Chain&>(chain), withNext) || left == 0) {
                --chain.length;
                return false;
            }
        }
        if (!walk(board, chain, withNext, v, left, visit)) {
            --chain.length;
            return false;
        }
        --chain.length;
    }
    return true;
}

}  // namespace bots
