// The bots' searches, forecasts and the three policies.

#include "bots.h"

#include <algorithm>

#include "rules/chain.h"

namespace bots {

namespace {

constexpr int kRows = PLOMDefine::ROWS;
constexpr int kCols = PLOMDefine::COLS;
// Walks the random bot tries before it settles for the first chain of the search.
constexpr int kRandomWalkTries = 64;
// Evaluations the lookahead spends on each follow-up board.
constexpr std::uint32_t kFollowUpBudget = 512;

// Slots are numbered row by row, so with six columns slot (1, 2) is bit 8. The 64-bit one matters:
// a plain int could not be shifted far enough for the last slots of a board of 36.
std::uint64_t bit(int slot) {
    return std::uint64_t{1} << slot;
}

// Fills the tables by asking the game's own chain rules for each value and length, so the bots
// need no copy of the formulas. The global board is altered while this runs, so nothing else may
// read it until slot (0, 0) is put back.
RuleTables buildRuleTables() {
    RuleTables t;
    // The rules read the chain's value off the board: lend them slot (0, 0) for a moment.
    const std::int32_t saved = kiv_arrPlom_current[0][0];
    ChainState chain;
    chain.startChain(0, 0);
    for (int v = 0; v <= PLOMDefine::MAX_LOADED_TILE; ++v) {
        kiv_arrPlom_current[0][0] = v;
        t.pointsPerTile[v] = chain.calcScore();
        for (int n = 1; n <= kSlots; ++n) {
            chain.chainLength = n;
            t.mergedValue[v][n] = static_cast<std::int8_t>(chain.calcMergeSlot());
        }
        // Back to one slot, so that calcScore is asked at the same length for each value.
        chain.chainLength = 1;
    }
    kiv_arrPlom_current[0][0] = saved;
    return t;
}

std::uint64_t chainMask(const Chain& chain) {
    std::uint64_t m = 0;
    for (int k = 0; k < chain.length; ++k) {
        m |= bit(chain.slot[k]);
    }
    return m;
}

// Packs the tiles of each column down, slots in empty at the top become unknown.
void settleColumns(BotBoard& b) {
    for (int c = 0; c < kCols; ++c) {
        // The lowest row not yet filled. It is never above the row being read, so packing in place
        // overwrites no tile still to be read. From the top, 3 0 5 0 0 7 ends as three unknown
        // tiles, then 3 5 7.
        int write = kRows - 1;
        for (int r = kRows - 1; r >= 0; --r) {
            const std::int8_t v = b.value[r * kCols + c];
            if (v != 0) {
                b.value[write * kCols + c] = v;
                --write;
            }
        }
        for (; write >= 0; --write) {
            b.value[write * kCols + c] = kUnknownTile;
        }
    }
}

// Greedy key of the best chain on a board (0 when none), with its points.
struct Best {
    // Zero can stand for no chain because greedyKey sets its lowest bit in each key.
    std::uint32_t key = 0;
    Chain chain;
};

// Relies on findComponents listing the groups by falling merged value, which is what lets the loop
// stop early.
Best bestGreedy(ChainSearch& search, const BotBoard& board, std::uint32_t budget) {
    Best best;
    const Components comps = findComponents(board);
    const RuleTables& t = ruleTables();
    for (int i = 0; i < comps.count; ++i) {
        const Component& comp = comps.list[i];
        // No chain of this group can beat the best one's merged value: neither can the rest.
        const std::uint32_t bound = static_cast<std::uint32_t>(t.mergedValue[comp.value][comp.size])
                                    << 24;
        // Filling the low 24 bits with ones gives a ceiling for the group's keys. With a best
        // chain merging into 5, a group that reaches 4 at the most ends the loop, while one that
        // can also reach 5 is still searched, since length or neighbours may decide.
        if (best.key != 0 && (bound | 0xFFFFFFu) < best.key) {
            break;
        }
        // The budget is split evenly, but no group gets less than 64. With 512 and ten groups the
        // even share of 51 is raised to 64, so the total may reach 640.
        const std::uint32_t share = std::max<std::uint32_t>(budget / comps.count, 64);
        search.forEachChain(board, comp.slots, share, [&](const Chain& chain, std::uint64_t slots) {
            const std::uint32_t key = greedyKey(board, chain, slots);
            // Strictly greater, so the chain found first keeps its place on a tie.
            if (key > best.key) {
                best.key = key;
                best.chain = chain;
            }
            return true;
        });
    }
    return best;
}

// Counts touching pairs of equal known tiles; empty and unknown slots count for nothing.
int equalNeighbourPairs(const BotBoard& b) {
    int pairs = 0;
    for (int a = 0; a < kSlots; ++a) {
        if (b.value[a] <= 0) {
            continue;
        }
        // Keeps only neighbours with a higher slot number, so a pair is counted once, from its
        // lower slot. For slot 2 the mask removed is binary 111, slots 0 to 2.
        std::uint64_t above = detail::kNeighbourMasks[a] & ~((bit(a) << 1) - 1);
        while (above != 0) {
            // Takes the lowest set bit as a slot number; the next line clears that bit, so the
            // loop visits each neighbour once. The other mask loops work the same way.
            const int s = __builtin_ctzll(above);
            above &= above - 1;
            pairs += b.value[s] == b.value[a] ? 1 : 0;
        }
    }
    return pairs;
}

}  // namespace

BotBoard BotBoard::fromGlobals() {
    BotBoard b;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // A loaded board holds at most 22; anything odd is treated as a tile that chains
            // with nothing.
            const std::int32_t v = kiv_arrPlom_current[r][c];
            // The range check also keeps the value usable as an index into the rule tables.
            b.value[r * kCols + c] = v >= 0 && v <= PLOMDefine::MAX_LOADED_TILE
                                         ? static_cast<std::int8_t>(v)
                                         : kUnknownTile;
        }
    }
    return b;
}

// Built on the first call and shared from then on. That first call briefly changes the global
// board, see buildRuleTables.
const RuleTables& ruleTables() {
    static const RuleTables tables = buildRuleTables();
    return tables;
}

std::uint32_t greedyKey(const BotBoard& board, const Chain& chain) {
    return greedyKey(board, chain, chainMask(chain));
}

// Packs the ranking into one number, the strongest criterion in the highest bits: merged value,
// length, neighbours equal to the merged tile, then row, lower on the board being better. A chain
// of three merging into 2 beside one other 2 and ending in row 5 gives hex 02030151. The chain
// must not be empty, and its last slot must hold a value the tables cover.
std::uint32_t greedyKey(const BotBoard& board, const Chain& chain, std::uint64_t slots) {
    const RuleTables& t = ruleTables();
    const int last = chain.last();
    const std::int8_t v = board.value[last];
    const std::int8_t merged = t.mergedValue[v][chain.length];
    // The chain's own slots are left out because the merge empties them. Neighbours are taken as
    // they lie before the columns settle.
    std::uint64_t around = detail::kNeighbourMasks[last] & ~slots;
    std::uint32_t same = 0;
    while (around != 0) {
        const int s = __builtin_ctzll(around);
        around &= around - 1;
        same += board.value[s] == merged ? 1 : 0;
    }
    const std::uint32_t row = static_cast<std::uint32_t>(last / kCols);
    return static_cast<std::uint32_t>(merged) << 24 |
           static_cast<std::uint32_t>(chain.length) << 16 | same << 8 | row << 4 | 1u;
}

// Flood fill: each known tile not yet seen starts a group that spreads over touching tiles of the
// same value. The result is sorted for bestGreedy, whose early stop depends on the order.
Components findComponents(const BotBoard& board) {
    Components out;
    std::uint64_t seen = 0;
    const RuleTables& t = ruleTables();
    for (int s = 0; s < kSlots; ++s) {
        const std::int8_t v = board.value[s];
        if (v <= 0 || (seen & bit(s)) != 0) {
            continue;
        }
        std::uint64_t group = bit(s);
        // Slots already in the group whose neighbours have not been looked at yet.
        std::uint64_t open = group;
        while (open != 0) {
            const int x = __builtin_ctzll(open);
            open &= open - 1;
            std::uint64_t around = detail::kNeighbourMasks[x] & ~group;
            while (around != 0) {
                const int y = __builtin_ctzll(around);
                around &= around - 1;
                if (board.value[y] == v) {
                    group |= bit(y);
                    open |= bit(y);
                }
            }
        }
        seen |= group;
        const int size = __builtin_popcountll(group);
        // Groups that are too small are dropped here, though their slots stay marked as seen.
        if (size >= kMinMergeLength) {
            out.list[out.count++] = Component{group, v, size};
        }
    }
    std::stable_sort(out.list.begin(), out.list.begin() + out.count,
                     [&t](const Component& a, const Component& b) {
                         // Compares what each group would merge into if a chain took all of its
                         // slots, a ceiling that need not be reachable. The larger group goes
                         // first on a tie, and the stable sort then keeps slot order, so equal
                         // boards give equal results.
                         const int ma = t.mergedValue[a.value][a.size];
                         const int mb = t.mergedValue[b.value][b.size];
                         return ma != mb ? ma > mb : a.size > b.size;
                     });
    return out;
}

bool hasMove(const BotBoard& board) {
    // Finding a group is enough: three or more connected slots always contain a path through three
    // of them.
    return findComponents(board).count > 0;
}

Forecast forecastMerge(const BotBoard& board, const Chain& chain) {
    const RuleTables& t = ruleTables();
    Forecast f;
    f.board = board;
    const std::int8_t v = board.value[chain.last()];
    f.merged = t.mergedValue[v][chain.length];
    f.points = t.pointsPerTile[v] * chain.length;
    // Stops one short of the end, since the last slot receives the merged tile instead of being
    // emptied.
    for (int k = 0; k + 1 < chain.length; ++k) {
        f.board.value[chain.slot[k]] = 0;
    }
    f.board.value[chain.last()] = f.merged;
    // Settled only after the merged tile is written, so that it falls too. If a chain runs up a
    // column from row 5 and ends in row 3, its merged tile lands in row 5, the three tiles above
    // follow it down, and rows 0 and 1 become unknown.
    settleColumns(f.board);
    return f;
}

// The tiles above the removed one drop by one row, which leaves an unknown tile at the top of the
// column.
BotBoard forecastRemove(const BotBoard& board, int slot) {
    BotBoard b = board;
    b.value[slot] = 0;
    settleColumns(b);
    return b;
}

// Needs an exact match, case included. On failure kind keeps the value the caller gave it. A new
// kind has to be added to this list as well as to botKindName.
bool parseBotKind(std::string_view name, BotKind& kind) {
    for (BotKind k : {BotKind::Random, BotKind::Greedy, BotKind::Lookahead}) {
        if (name == botKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string_view botKindName(BotKind kind) {
    switch (kind) {
        case BotKind::Random:
            return "random";
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Lookahead:
            return "lookahead";
    }
    return "greedy";
}

Bot::Bot(BotKind kind, std::uint32_t seed, std::uint32_t budget)
    : kind_(kind), budget_(budget), rng_(seed) {}

// With no chain to play, each policy returns a default Chain, so callers must check for that
// before using the slots.
Chain Bot::choose(const BotBoard& board) {
    switch (kind_) {
        case BotKind::Random:
            return chooseRandom(board);
        case BotKind::Greedy:
            return chooseGreedy(board);
        case BotKind::Lookahead:
            return chooseLookahead(board);
    }
    return {};
}

Chain Bot::chooseGreedy(const BotBoard& board) {
    return bestGreedy(search_, board, budget_).chain;
}

Chain Bot::chooseRandom(const BotBoard& board) {
    const Components comps = findComponents(board);
    if (comps.count == 0) {
        return {};
    }
    const auto& masks = detail::kNeighbourMasks;
    for (int attempt = 0; attempt < kRandomWalkTries; ++attempt) {
        // Groups are drawn with equal odds whatever their size, so a small one comes up as often
        // as a large one.
        const Component& comp =
            comps.list[std::uniform_int_distribution<int>(0, comps.count - 1)(rng_)];
        // A start slot of the group, then a walk toward a length drawn from 3 to its size.
        int pick = std::uniform_int_distribution<int>(0, comp.size - 1)(rng_);
        std::uint64_t slots = comp.slots;
        // Clears the lowest set bits until the drawn slot is the lowest one left. For slots 3, 9
        // and 14 a pick of 2 clears 3 and 9, and the walk starts at 14.
        while (pick-- > 0) {
            slots &= slots - 1;
        }
        const int want = std::uniform_int_distribution<int>(kMinMergeLength, comp.size)(rng_);
        Chain chain;
        chain.slot[0] = static_cast<std::int8_t>(__builtin_ctzll(slots));
        chain.length = 1;
        std::uint64_t used = bit(chain.slot[0]);
        while (chain.length < want) {
            // Stays inside the group and off slots already used, so a walk can reach a dead end
            // before the wanted length.
            const std::uint64_t open = masks[chain.last()] & comp.slots & ~used;
            const int options = __builtin_popcountll(open);
            if (options == 0) {
                break;
            }
            int k = std::uniform_int_distribution<int>(0, options - 1)(rng_);
            std::uint64_t m = open;
            while (k-- > 0) {
                m &= m - 1;
            }
            const int next = __builtin_ctzll(m);
            chain.slot[chain.length++] = static_cast<std::int8_t>(next);
            used |= bit(next);
        }
        // A walk cut short still counts once it is long enough to merge; otherwise a new group,
        // start and length are drawn.
        if (chain.length >= kMinMergeLength) {
            return chain;
        }
    }
    // Unlucky walks: any chain will do.
    Chain first;
    // Returning false ends the search at its first chain, taken from the group that sorts first.
    search_.forEachChain(board, comps.list[0].slots, budget_,
                         [&first](const Chain& chain, std::uint64_t) {
                             first = chain;
                             return false;
                         });
    return first;
}

Chain Bot::chooseLookahead(const BotBoard& board) {
    // The best distinct outcomes by the greedy order: a chain's result depends on its slots
    // and its last slot only, not on the order it was drawn in.
    struct Candidate {
        std::uint32_t key;
        std::uint64_t mask;
        Chain chain;
    };
    // Kept sorted by falling key, so the last entry in use is the one to beat once the list is
    // full.
    std::array<Candidate, kLookaheadCandidates> top{};
    int count = 0;
    const Components comps = findComponents(board);
    for (int i = 0; i < comps.count; ++i) {
        const std::uint32_t share = std::max<std::uint32_t>(budget_ / comps.count, 64);
        search_.forEachChain(
            board, comps.list[i].slots, share, [&](const Chain& chain, std::uint64_t mask) {
                const std::uint32_t key = greedyKey(board, chain, mask);
                if (count == kLookaheadCandidates && key <= top[count - 1].key) {
                    return true;
                }
                for (int k = 0; k < count; ++k) {
                    // The same slots with the same end give the same board and points, so a second
                    // drawing order would only take up room.
                    if (top[k].mask == mask && top[k].chain.last() == chain.last()) {
                        return true;
                    }
                }
                // Appends while there is room, otherwise overwrites the weakest entry, then shifts
                // weaker ones back. In a full list of three with keys 9, 7 and 4, a new 8 pushes 7
                // into the last place and leaves 9, 8, 7.
                int at = count < kLookaheadCandidates ? count++ : count - 1;
                while (at > 0 && top[at - 1].key < key) {
                    top[at] = top[at - 1];
                    --at;
                }
                top[at] = Candidate{key, mask, chain};
                return true;
            });
    }
    if (count == 0) {
        return {};
    }
    // Weigh each by its points plus the best follow-up the known tiles allow; a board left
    // without a known move counts its merged tile only.
    const RuleTables& t = ruleTables();
    std::int64_t bestValue = -1;
    int bestIndex = 0;
    for (int k = 0; k < count; ++k) {
        const Forecast f = forecastMerge(board, top[k].chain);
        const Best next = bestGreedy(search_, f.board, kFollowUpBudget);
        // The merged tile counts as two to the power of its value, so a 5 adds 32. The shift is
        // done in 64 bits to leave room for the sum.
        std::int64_t value = f.points + (std::int64_t{1} << f.merged);
        if (next.key != 0) {
            const std::int8_t nv = f.board.value[next.chain.last()];
            value += t.pointsPerTile[nv] * next.chain.length +
                     (std::int64_t{1} << t.mergedValue[nv][next.chain.length]);
        }
        // On equal values the earlier candidate stays, which is the one with the higher greedy
        // key.
        if (value > bestValue) {
            bestValue = value;
            bestIndex = k;
        }
    }
    return top[bestIndex].chain;
}

// A negative cost means that booster is not on offer. The kind stays None if no option is found.
BoosterChoice chooseBooster(const BotBoard& board, std::int64_t removeCost, std::int64_t swapCost) {
    ChainSearch search;
    BoosterChoice choice;
    // By the best chain the booster leaves (known tiles only), the cheaper booster on a tie.
    std::uint64_t bestRank = 0;
    const auto consider = [&](const BotBoard& after, std::int64_t cost, BoosterChoice option) {
        const Best best = bestGreedy(search, after, kFollowUpBudget);
        if (best.key == 0) {
            return;
        }
        // The cost of the booster not being considered; when it is negative there is no rival, so
        // this option counts as the cheaper one.
        const std::int64_t other = option.kind == BoosterChoice::Kind::Swap ? removeCost : swapCost;
        const bool cheaper = other < 0 || cost <= other;
        // The cost flag sits below the whole key, so price decides only between equally good
        // chains. At equal prices both options carry the flag, and a swap wins because swaps are
        // tried first and the test below is strict.
        const std::uint64_t rank = static_cast<std::uint64_t>(best.key) << 1 | (cheaper ? 1u : 0u);
        if (rank > bestRank) {
            bestRank = rank;
            choice = option;
        }
    };
    if (swapCost >= 0) {
        for (int a = 0; a < kSlots; ++a) {
            for (int b = a + 1; b < kSlots; ++b) {
                // Swapping equal tiles would change nothing, and empty or unknown slots are not
                // offered. A swap leaves no gap, so the columns need no settling.
                if (board.value[a] == board.value[b] || board.value[a] <= 0 ||
                    board.value[b] <= 0) {
                    continue;
                }
                BotBoard after = board;
                std::swap(after.value[a], after.value[b]);
                consider(after, swapCost, BoosterChoice{BoosterChoice::Kind::Swap, a, b});
            }
        }
    }
    if (removeCost >= 0) {
        for (int s = 0; s < kSlots; ++s) {
            if (board.value[s] > 0) {
                consider(forecastRemove(board, s), removeCost,
                         BoosterChoice{BoosterChoice::Kind::Remove, s, -1});
            }
        }
        // No removal leaves a known chain: take the one that leaves the most pairs of equal
        // neighbours, so that the refill's new tile has the best odds of completing one.
        if (choice.kind == BoosterChoice::Kind::None) {
            // Starts below zero so that a removal leaving no pairs at all can still be chosen. On
            // a tie the lowest slot number stays.
            int bestPairs = -1;
            for (int s = 0; s < kSlots; ++s) {
                if (board.value[s] <= 0) {
                    continue;
                }
                const int pairs = equalNeighbourPairs(forecastRemove(board, s));
                if (pairs > bestPairs) {
                    bestPairs = pairs;
                    choice = BoosterChoice{BoosterChoice::Kind::Remove, s, -1};
                }
            }
        }
    }
    return choice;
}

}  // namespace bots
