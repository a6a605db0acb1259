// Chain building, the merge table and the commit of a merge.

#include "rules/chain.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A row covers the lengths above the previous row's maxLength up to its own.
struct MergeRise {
    std::int32_t maxLength;  // inclusive upper bound of the chain lengths
    std::int32_t rise;
};

// Ascending, because calcMergeSlot() takes the first row that fits: length 5 passes 1 and 3 and
// stops at 7, a rise of 2.
constexpr std::array<MergeRise, 6> kMergeRises = {{
    {1, 0},
    {3, 1},
    {7, 2},
    {15, 3},
    {31, 4},
    {PLOMDefine::SLOTS, 5},
}};

// Finger directions that pick a neighbour: [from, to] in degrees, inclusive, and the step.
struct AngleBand {
    float from;
    float to;
    std::int32_t dRow;
    std::int32_t dCol;
};

// The step at 0 degrees needs two bands because the angle wraps at 360. Angles between bands, such
// as 20, pick nothing.
constexpr std::array<AngleBand, 9> kAngleBands = {{
    {0.0f, 10.0f, 0, 1},
    {350.0f, 360.0f, 0, 1},
    {35.0f, 55.0f, -1, 1},
    {80.0f, 100.0f, -1, 0},
    {125.0f, 145.0f, -1, -1},
    {170.0f, 190.0f, 0, -1},
    {215.0f, 235.0f, 1, -1},
    {260.0f, 280.0f, 1, 0},
    {305.0f, 325.0f, 1, 1},
}};

// Bonus-coin odds by chain length: a draw rand() % modulus == 1, or sure with modulus 0.
struct BonusOdds {
    std::int32_t minLength;
    std::int32_t modulus;
};

// Longest first, as the first match wins; the last row takes every length under 5, with about one
// chance in four.
constexpr std::array<BonusOdds, 4> kBonusOdds = {{
    {7, 0},
    {6, 2},
    {5, 3},
    {0, 4},
}};

}  // namespace

void ChainState::resetChain() {
    chainLength = 0;
    lastRow = -1;
    lastCol = -1;
}

void ChainState::startChain(std::int32_t row, std::int32_t col) {
    chainLength = 0;
    append(row, col);
}

ChainMove ChainState::moveOnto(std::int32_t row, std::int32_t col) {
    if (!PLOMDefine::isOnBoard(row, col)) {
        return ChainMove::None;
    }
    if (chainLength == 0) {
        startChain(row, col);
        return ChainMove::Started;
    }
    if (row == lastRow && col == lastCol) {
        return ChainMove::None;
    }
    std::int32_t index = 0;
    // Tested before the extension, because a cell already in the chain can be a neighbour of equal
    // value and would be appended twice.
    if (checkRevert(row, col, index)) {
        // index is the new length: going back to the second of four cells gives 2 and drops the
        // last two.
        chainLength = index;
        lastRow = row;
        lastCol = col;
        return ChainMove::CutBack;
    }
    if (chainLength < PLOMDefine::SLOTS &&
        kiv_arrPlom_current[row][col] == kiv_arrPlom_current[lastRow][lastCol] &&
        PLOMDefine::isNeighbour(row, col, lastRow, lastCol)) {
        append(row, col);
        return ChainMove::Extended;
    }
    return ChainMove::None;
}

bool ChainState::checkRevert(std::int32_t row, std::int32_t col, std::int32_t& index) const {
    if (chainLength < 2) {
        return false;
    }
    // Leaves out the last cell, which moveOnto() has already handled.
    for (std::int32_t k = 0; k < chainLength - 1; ++k) {
        if (chainRows[k] == row && chainCols[k] == col) {
            index = k + 1;
            return true;
        }
    }
    return false;
}

// Needs a non-empty chain, since the step starts at the last cell. row and col are written only on
// success.
bool ChainState::autoLineTarget(float angle, std::int32_t& row, std::int32_t& col) const {
    for (const AngleBand& band : kAngleBands) {
        if (angle >= band.from && angle <= band.to) {
            const std::int32_t r = lastRow + band.dRow;
            const std::int32_t c = lastCol + band.dCol;
            if (!PLOMDefine::isOnBoard(r, c)) {
                return false;
            }
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

bool ChainState::autoLine(float angle) {
    if (chainLength == 0) {
        return false;
    }
    std::int32_t row = 0;
    std::int32_t col = 0;
    // The target is known to be on the board before the array is read. A cell already chained is
    // refused, so this never cuts back.
    if (!autoLineTarget(angle, row, col) || contains(row, col) ||
        kiv_arrPlom_current[row][col] != kiv_arrPlom_current[lastRow][lastCol]) {
        return false;
    }
    append(row, col);
    return true;
}

std::int32_t ChainState::calcMergeSlot() const {
    if (chainLength == 0) {
        return 0;
    }
    const std::int32_t value = kiv_arrPlom_current[lastRow][lastCol];
    std::int32_t rise = kMergeRises.back().rise;
    for (const MergeRise& step : kMergeRises) {
        if (chainLength <= step.maxLength) {
            rise = step.rise;
            break;
        }
    }
    // A single cell keeps its value uncapped; value 3 with five cells gives 5, or MAX_TILE if that
    // is lower.
    return rise == 0 ? value : std::min(value + rise, PLOMDefine::MAX_TILE);
}

// Two to the power of the last cell's value, 32 for 5, so a call after commitMerge() scores the
// merged value.
std::int32_t ChainState::calcScore() const {
    const std::int32_t value = chainLength == 0 ? 0 : kiv_arrPlom_current[lastRow][lastCol];
    if (value < 2) {
        return 2;
    }
    // A checked board holds at most 22; the cap only keeps the shift defined.
    return std::int32_t{1} << std::min(value, 30);
}

void ChainState::markChange() const {
    for (auto& row : kiv_arrPlom_change) {
        std::fill(std::begin(row), std::end(row), false);
    }
    for (std::int32_t k = 0; k < chainLength; ++k) {
        // Marks from row 0 to the chained cell: one at row 3 marks rows 0 to 3 of its column.
        for (std::int32_t r = 0; r <= chainRows[k]; ++r) {
            kiv_arrPlom_change[r][chainCols[k]] = true;
        }
    }
}

// Clears the coin as it reads it, so a second call for the same k returns false.
bool ChainState::collectCoin(std::int32_t k) const {
    if (k < 0 || k >= chainLength) {
        return false;
    }
    bool& coin = kiv_arrPlom_coin[chainRows[k]][chainCols[k]];
    const bool had = coin;
    coin = false;
    return had;
}

bool ChainState::drawBonusCoin() const {
    for (const BonusOdds& odds : kBonusOdds) {
        if (chainLength >= odds.minLength) {
            return odds.modulus == 0 || std::rand() % odds.modulus == 1;
        }
    }
    return false;
}

// The chain itself stays as it is; 3, 3, 3 on the board becomes 0, 0, 4.
std::int32_t ChainState::commitMerge() const {
    // An empty chain has no last slot to write (it may be (-1, -1)).
    if (chainLength == 0) {
        return 0;
    }
    const std::int32_t merged = calcMergeSlot();
    for (std::int32_t k = 0; k + 1 < chainLength; ++k) {
        kiv_arrPlom_current[chainRows[k]][chainCols[k]] = 0;
    }
    kiv_arrPlom_current[lastRow][lastCol] = merged;
    kiv_curMaxNumber = std::max(kiv_curMaxNumber, merged);
    return merged;
}

// Keeps lastRow and lastCol equal to the newest entry. Tests for room, board and value are left to
// the callers.
void ChainState::append(std::int32_t row, std::int32_t col) {
    chainRows[chainLength] = row;
    chainCols[chainLength] = col;
    ++chainLength;
    lastRow = row;
    lastCol = col;
}

bool ChainState::contains(std::int32_t row, std::int32_t col) const {
    for (std::int32_t k = 0; k < chainLength; ++k) {
        if (chainRows[k] == row && chainCols[k] == col) {
            return true;
        }
    }
    return false;
}
