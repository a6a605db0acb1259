// The nine score bands of the refill generator, the coin draw and the deals.

#include "rules/generation.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "rules/plom_define.h"

namespace {

struct HexBand {
    std::int64_t maxScore;  // inclusive upper bound of the band's scores
    std::int32_t modulus;   // N of the draw
    // r below thresholds[k] gives value k + 1; r beyond the last gives the band's top value.
    std::array<std::int32_t, 10> thresholds;
    std::int32_t thresholdCount;
};

constexpr std::int64_t kAboveAll = std::numeric_limits<std::int64_t>::max();

// Band b yields values 1 to b + 2; the top value weighs 50, each lower one 20 more.
constexpr std::array<HexBand, 9> kHexBands = {{
    {500, 210, {90, 160}, 2},
    {1200, 320, {110, 200, 270}, 3},
    {2400, 450, {130, 240, 330, 400}, 4},
    {5400, 600, {150, 280, 390, 480, 550}, 5},
    {10000, 770, {170, 320, 450, 560, 650, 720}, 6},
    {22000, 960, {190, 360, 510, 640, 750, 840, 910}, 7},
    {48000, 1170, {210, 400, 570, 720, 850, 960, 1050, 1120}, 8},
    {100000, 1400, {230, 440, 630, 800, 950, 1080, 1190, 1280, 1350}, 9},
    {kAboveAll, 1650, {250, 480, 690, 880, 1050, 1200, 1330, 1440, 1530, 1600}, 10},
}};

const HexBand& bandFor(std::int64_t score) {
    for (const HexBand& band : kHexBands) {
        if (score <= band.maxScore) {
            return band;
        }
    }
    return kHexBands.back();
}

}  // namespace

std::int32_t getNextHex() {
    const HexBand& band = bandFor(kiv_score);
    const std::int32_t r = std::rand() % band.modulus;
    for (std::int32_t k = 0; k < band.thresholdCount; ++k) {
        if (r < band.thresholds[static_cast<std::size_t>(k)]) {
            return k + 1;
        }
    }
    return band.thresholdCount + 1;
}

bool getNextCoin() {
    return std::rand() % 3 == 1;
}

void dealBoard(DealCoins coins, std::int32_t valueCount) {
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            kiv_arrPlom_current[r][c] = std::rand() % valueCount + 1;
            kiv_arrPlom_coin[r][c] = coins == DealCoins::Yes && getNextCoin();
            kiv_arrPlom_change[r][c] = false;
        }
    }
}

void newGameData() {
    if (kiv_score < kiv_scoreNew) {
        kiv_score = kiv_scoreNew;
    }
    if (kiv_best < kiv_score) {
        kiv_best = kiv_score;
    }
    kiv_score = 0;
    kiv_scoreNew = 0;
    kiv_coinValue1Remove = 20;
    kiv_coinValue3Swap = 20;
    kiv_curMaxNumber = 4;
    dealBoard(DealCoins::Yes);
}
