// The two depth-first searches, the lost test and the hint's shuffled order.

#include "rules/search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

struct Step {
    std::int32_t dRow;
    std::int32_t dCol;
};

// Up, up-left, up-right, left, right, down, down-left, down-right: the hint's triple depends
// on this order.
constexpr std::array<Step, 8> kSearchOrder = {{
    {-1, 0},
    {-1, -1},
    {-1, 1},
    {0, -1},
    {0, 1},
    {1, 0},
    {1, -1},
    {1, 1},
}};

// The search of checkMatch3; onCount sees the neighbour just entered and the new count.
template <typename OnCount>
void searchFrom(std::int32_t row, std::int32_t col, std::int32_t& count, OnCount& onCount) {
    // A slot entered when count is already 3 returns before it is marked, so outer calls may count
    // it again. That cannot fake a match: the first two slots are marked, so count reaches 3 only
    // through three different slots.
    if (!PLOMDefine::isOnBoard(row, col) || count > 2 || kiv_arrPlom_visit[row][col]) {
        return;
    }
    kiv_arrPlom_visit[row][col] = true;
    const std::int32_t value = kiv_arrPlom_current[row][col];
    for (const Step& step : kSearchOrder) {
        const std::int32_t r = row + step.dRow;
        const std::int32_t c = col + step.dCol;
        if (PLOMDefine::isOnBoard(r, c) && kiv_arrPlom_current[r][c] == value &&
            !kiv_arrPlom_visit[r][c]) {
            ++count;
            onCount(r, c, count);
            searchFrom(r, c, count, onCount);
        }
    }
}

}  // namespace

void clearVisitMarks() {
    for (auto& row : kiv_arrPlom_visit) {
        std::fill(std::begin(row), std::end(row), false);
    }
}

void checkMatch3(std::int32_t row, std::int32_t col, std::int32_t& count) {
    auto ignore = [](std::int32_t, std::int32_t, std::int32_t) {};
    searchFrom(row, col, count, ignore);
}

// Stops at the first slot whose search ends above 2. Values are compared as they stand, so the
// board must be full: three connected empty slots (0) would count as a match.
bool checkLost() {
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            clearVisitMarks();
            std::int32_t count = 1;
            checkMatch3(r, c, count);
            if (count > 2) {
                return false;
            }
        }
    }
    return true;
}

void HintSearch::resetSlotOrder() {
    for (std::int32_t k = 0; k < PLOMDefine::SLOTS; ++k) {
        slotOrderRows[k] = k / PLOMDefine::COLS;
        slotOrderCols[k] = k % PLOMDefine::COLS;
    }
}

// Row and column move together, so each entry stays a real slot. The order carries over from one
// use to the next. Entries 30 to 35 remain the bottom row (30 / 6 = 5) and are tried last.
void HintSearch::shuffleSlotOrder() {
    for (std::int32_t n = 0; n < kHintShuffleSwaps; ++n) {
        const std::int32_t i = std::rand() % kHintShuffledSlots;
        const std::int32_t j = std::rand() % kHintShuffledSlots;
        if (i != j) {
            std::swap(slotOrderRows[i], slotOrderRows[j]);
            std::swap(slotOrderCols[i], slotOrderCols[j]);
        }
    }
}

void HintSearch::checkMatch3Hint(std::int32_t row, std::int32_t col, std::int32_t& count) {
    auto record = [this](std::int32_t r, std::int32_t c, std::int32_t newCount) {
        // Counts from 4 on are ignored, so the triple is not overwritten. It need not be in
        // walking order: with equal tiles only at (2, 1), (2, 2) and (2, 3), a start at (2, 2)
        // enters (2, 1), finds a dead end, returns and records (2, 3) as third.
        if (newCount == 2 || newCount == 3) {
            hintRows[newCount - 1] = r;
            hintCols[newCount - 1] = c;
        }
    };
    searchFrom(row, col, count, record);
}

// The hint arrays hold a triple only after true; a failed start may leave its own first slot
// beside older second and third ones.
bool HintSearch::getHint(std::int32_t row, std::int32_t col) {
    clearVisitMarks();
    hintRows[0] = row;
    hintCols[0] = col;
    std::int32_t count = 1;
    checkMatch3Hint(row, col, count);
    return count > 2;
}

bool HintSearch::findHint() {
    shuffleSlotOrder();
    for (std::int32_t k = 0; k < PLOMDefine::SLOTS; ++k) {
        if (getHint(slotOrderRows[k], slotOrderCols[k])) {
            return true;
        }
    }
    return false;
}
