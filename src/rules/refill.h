// Gravity after a merge or a removal: every column packs down, tiles keep their order, and new
// tiles from getNextHex fill the top. FallList carries the fall list under the names the game
// scene uses, plus where each tile starts its fall, so the scene can place the pictures.
// Standard library only; reads and writes the board of rules/plom_define.h.
#pragma once

#include <cstdint>

#include "rules/plom_define.h"

// fallSourceRows entry of a new tile, which starts above the board.
inline constexpr std::int32_t kFallFromAbove = -1;

struct FallList {
    std::int32_t fallRows[PLOMDefine::SLOTS] = {};
    std::int32_t fallCols[PLOMDefine::SLOTS] = {};
    std::int32_t fallCount = 0;
    // Row the tile of each entry drops from (same column), or kFallFromAbove.
    std::int32_t fallSourceRows[PLOMDefine::SLOTS] = {};

    // Fills every empty slot, columns 0 to 5, each from row 5 up to row 0: the nearest tile
    // above drops in with its coin, or a new tile is drawn (value, then coin). The fall list
    // restarts and lists the filled slots in that order. Returns fallCount.
    std::int32_t refill();
};
