// The one move of the game: a chain of equal tiles, each a neighbour of the one before, built
// by the finger, cut back by moving onto it again, and merged into its last slot on release.
// ChainState carries the chain fields under the names the game and tutorial scenes use; a
// scene derives from it so that calcMergeSlot() and the rest read its own fields.
// Standard library only; reads and writes the board of rules/plom_define.h.
#pragma once

#include <cstdint>

#include "rules/plom_define.h"

// Shortest chain that merges on release.
inline constexpr std::int32_t kMinMergeLength = 3;

// What a move of the finger onto a slot did to the chain.
enum class ChainMove {
    None,      // nothing changed
    Started,   // the chain was empty and now holds this slot
    CutBack,   // the slot was in the chain; the slots behind it left
    Extended,  // the slot was appended
};

struct ChainState {
    std::int32_t chainRows[PLOMDefine::SLOTS] = {};
    std::int32_t chainCols[PLOMDefine::SLOTS] = {};
    std::int32_t chainLength = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastCol = 0;

    // Empties the chain at the start of a touch: no slot, last slot (-1, -1).
    void resetChain();
    // Makes (row, col) the chain's only slot; any value may start a chain.
    void startChain(std::int32_t row, std::int32_t col);
    // The finger is over (row, col): starts an empty chain there, cuts back onto an earlier
    // slot, or appends an equal neighbour of the last slot. Nothing on the last slot itself.
    ChainMove moveOnto(std::int32_t row, std::int32_t col);
    // True, with index = position + 1, when (row, col) is among entries 0 to chainLength - 2.
    bool checkRevert(std::int32_t row, std::int32_t col, std::int32_t& index) const;

    // Neighbour of the last slot toward a finger direction in degrees (within 10 degrees of
    // one of the eight principal directions); false for other angles or off the board.
    bool autoLineTarget(float angle, std::int32_t& row, std::int32_t& col) const;
    // Appends the autoLineTarget slot when it holds the last slot's value and is not in the
    // chain yet (never cuts back). True when it appended.
    bool autoLine(float angle);

    // Value the chain would merge into (also the preview for chains of 1 and 2).
    std::int32_t calcMergeSlot() const;
    // Points every chain tile earns: 2^v of the last slot's value v, at least 2.
    std::int32_t calcScore() const;
    bool canMerge() const { return chainLength >= kMinMergeLength; }

    // At release: clears the change marks, then marks rows 0 to r of column c for every
    // chain slot (r, c).
    void markChange() const;
    // Collects the coin of chain entry k: clears its mark and returns whether there was one.
    bool collectCoin(std::int32_t k) const;
    // The merged slot's bonus coin: sure from 7 tiles, else one draw (6: 1 in 2, 5: 1 in 3,
    // shorter: 1 in 4).
    bool drawBonusCoin() const;
    // Commit: the last slot takes calcMergeSlot(), every other chain slot empties;
    // kiv_curMaxNumber follows a higher value. Returns the merged value; an empty chain
    // changes nothing and gives 0.
    std::int32_t commitMerge() const;

  private:
    void append(std::int32_t row, std::int32_t col);
    bool contains(std::int32_t row, std::int32_t col) const;
};
