// Searches for three connected equal tiles: the end-of-game test and the hint booster. Any
// three connected equal tiles can be walked as a chain, so a board without them is lost.
// HintSearch carries the hint triple and the shuffled slot order under the names the game
// scene uses.
// Standard library only; reads the board and writes the visit marks of rules/plom_define.h.
#pragma once

#include <cstdint>

#include "rules/plom_define.h"

// Depth-first count of the equal tiles reachable from (row, col), stopping once above 2. The
// caller sets count to 1 and clears the visit marks first; count may end above 3.
void checkMatch3(std::int32_t row, std::int32_t col, std::int32_t& count);
// True when no slot reaches three connected equal tiles.
bool checkLost();
// Clears every visit mark.
void clearVisitMarks();

// Entries of the slot order that the hint's shuffle moves; the last six never move.
inline constexpr std::int32_t kHintShuffledSlots = 30;
// Exchanges per use of the hint.
inline constexpr std::int32_t kHintShuffleSwaps = 36;

struct HintSearch {
    // First, second and third slot of the triple found.
    std::int32_t hintRows[3] = {};
    std::int32_t hintCols[3] = {};
    // Order in which the hint tries the slots; starts as row order, (k / 6, k % 6).
    std::int32_t slotOrderRows[PLOMDefine::SLOTS] = {};
    std::int32_t slotOrderCols[PLOMDefine::SLOTS] = {};

    HintSearch() { resetSlotOrder(); }

    // Row order again: entry k is (k / 6, k % 6).
    void resetSlotOrder();
    // 36 exchanges of entries i = rand() % 30 and j = rand() % 30 (i drawn first).
    void shuffleSlotOrder();
    // checkMatch3 that also records the second and third slot it enters.
    void checkMatch3Hint(std::int32_t row, std::int32_t col, std::int32_t& count);
    // Runs the recording search from (row, col) as the first hint slot; true when it found three.
    bool getHint(std::int32_t row, std::int32_t col);
    // One use of the hint: shuffles the order, then tries every slot in it; true with the
    // triple in hintRows/hintCols for the first slot that has one. The board is not touched.
    bool findHint();
};
