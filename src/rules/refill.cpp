// The refill: bottom-up per column, so the random draws come column by column, bottom to top.

#include "rules/refill.h"

#include "rules/generation.h"

// Packs each column in place, bottom row first, and records every filled slot for the fall.
std::int32_t FallList::refill() {
    fallCount = 0;
    for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
        for (std::int32_t r = PLOMDefine::ROWS - 1; r >= 0; --r) {
            if (kiv_arrPlom_current[r][c] != 0) {
                continue;
            }
            // With only rows 4 and 5 empty, row 5 takes row 3's tile, row 4 row 2's, and rows 1
            // and 0 get new ones.
            std::int32_t source = r - 1;
            while (source >= 0 && kiv_arrPlom_current[source][c] == 0) {
                --source;
            }
            if (source >= 0) {
                kiv_arrPlom_current[r][c] = kiv_arrPlom_current[source][c];
                kiv_arrPlom_coin[r][c] = kiv_arrPlom_coin[source][c];
                // The emptied source lies above r, so this loop still reaches and fills it.
                kiv_arrPlom_current[source][c] = 0;
                kiv_arrPlom_coin[source][c] = false;
            } else {
                kiv_arrPlom_current[r][c] = getNextHex();
                kiv_arrPlom_coin[r][c] = getNextCoin();
                source = kFallFromAbove;
            }
            // Each slot is visited once, so the list cannot outgrow SLOTS.
            fallRows[fallCount] = r;
            fallCols[fallCount] = c;
            fallSourceRows[fallCount] = source;
            ++fallCount;
        }
    }
    return fallCount;
}
