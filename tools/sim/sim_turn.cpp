// The scene's turn on the rules: chain, merge sequence, refill, settle; the two boosters.

#include "sim_turn.h"

#include <algorithm>
#include <cstdlib>

#include "rules/chain.h"
#include "rules/game_setup.h"
#include "rules/generation.h"
#include "rules/refill.h"
#include "rules/search.h"
#include "sim_board.h"

namespace sim {

namespace {

// Screen of an offscreen run; the geometry draws nothing but keeps the globals as the game's.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 1280.0f;
// The merge sequence in ticks: tile k's pop-up starts on tick 6k + 4 (the last tile's on tick
// 6n - 3), the refill runs on tick 6n + 9, and a pop-up credits its points on its 50th tick
// (its age passes 0.8 s after 49 ticks of 1/60 s). Two frames make a tick; the counter counts
// up once a frame, before the tick.
constexpr int kPopupCreditTicks = 50;
constexpr int kFramesPerTick = 2;

void spendDraws(int count) {
    for (int i = 0; i < count; ++i) {
        static_cast<void>(std::rand());
    }
}

void countUp(std::int64_t& score, std::int64_t target) {
    if (score < target) {
        const std::int64_t d = target - score;
        score += d < 10 ? 1 : d / 2;
    }
}

// Every point of the move has landed and the counter has caught up before the next move.
void settleScore(std::int64_t points) {
    kiv_scoreNew += points;
    kiv_score = kiv_scoreNew;
    kiv_best = std::max(kiv_best, kiv_score);
}

void runRefill() {
    FallList fall;
    fall.refill();
}

}  // namespace

void startGame(std::uint32_t seed, Deal deal, std::int64_t coins) {
    std::srand(seed);
    setupScreenFactors(kScreenWidth, kScreenHeight);
    kiv_coin = coins;
    kiv_coinValue1Remove = 20;
    kiv_coinValue3Swap = 20;
    kiv_stateGame = kStatePlay;
    if (deal != Deal::NewGame) {
        // A fresh process: the globals' initial highest tile, the start-up board.
        kiv_curMaxNumber = 2;
        dealStartBoard();
        if (deal == Deal::Tutorial) {
            dealBoard(DealCoins::No);
        }
        return;
    }
    newGameData();
    // The show heaps the tiles (two draws each), then bursts a piece from every slot.
    spendDraws(kNewGameHeapDraws);
    spendDraws(kBurstPieceDraws * std::min(PLOMDefine::SLOTS, kBurstPool));
}

std::int64_t scoreAtRefill(std::int64_t settled, int n, std::int64_t perTile) {
    const int refillTick = 6 * n + 9;
    std::int64_t score = settled;
    std::int64_t target = settled;
    for (int tick = 1; tick <= refillTick; ++tick) {
        for (int f = 0; f < kFramesPerTick; ++f) {
            countUp(score, target);
        }
        for (int k = 0; k < n; ++k) {
            const int start = k + 1 < n ? 6 * k + 4 : 6 * n - 3;
            if (start + kPopupCreditTicks == tick) {
                target += perTile;
            }
        }
    }
    return score;
}

ChainOutcome playChain(const bots::Chain& chain) {
    ChainOutcome out;
    ChainState state;
    state.resetChain();
    for (int k = 0; k < chain.length; ++k) {
        const ChainMove move = state.moveOnto(chain.row(k), chain.col(k));
        const ChainMove wanted = k == 0 ? ChainMove::Started : ChainMove::Extended;
        if (move != wanted) {
            return out;
        }
    }
    if (!state.canMerge()) {
        return out;
    }
    out.accepted = true;
    const int n = state.chainLength;

    // Release, then the merge sequence: every tile scores and hands over its coin, the bonus
    // coin, the commit and its burst, the refill.
    state.markChange();
    const std::int64_t perTile = state.calcScore();
    out.points = perTile * n;
    for (int k = 0; k < n; ++k) {
        out.coins += state.collectCoin(k) ? 1 : 0;
    }
    out.bonusCoin = state.drawBonusCoin();
    if (out.bonusCoin) {
        ++out.coins;
        spendDraws(kBonusCoinFlightDraws);
    }
    out.merged = state.commitMerge();
    spendDraws(kBurstPieceDraws * std::min(n, kBurstPool));

    const std::int64_t settled = kiv_scoreNew;
    kiv_score = scoreAtRefill(settled, n, perTile);
    runRefill();
    settleScore(out.points);
    kiv_coin += out.coins;
    out.lost = checkLost();
    return out;
}

BoosterOutcome buyRemove(int slot) {
    BoosterOutcome out;
    if (slot < 0 || slot >= PLOMDefine::SLOTS || kiv_coin < kiv_coinValue1Remove) {
        return out;
    }
    const int r = slot / kCols;
    const int c = slot % kCols;
    out.done = true;
    out.paid = kiv_coinValue1Remove;
    kiv_coin -= kiv_coinValue1Remove;
    kiv_coinValue1Remove += kBoosterPriceStep;
    // The coin flies to the counter; the refill overwrites the mark.
    out.coins = kiv_arrPlom_coin[r][c] ? 1 : 0;
    kiv_arrPlom_current[r][c] = 0;
    spendDraws(kRemoveBurstDraws);
    runRefill();
    kiv_coin += out.coins;
    out.lost = checkLost();
    return out;
}

BoosterOutcome buySwap(int first, int second) {
    BoosterOutcome out;
    if (first < 0 || first >= PLOMDefine::SLOTS || second < 0 || second >= PLOMDefine::SLOTS ||
        kiv_coin < kiv_coinValue3Swap) {
        return out;
    }
    std::int32_t& a = kiv_arrPlom_current[first / kCols][first % kCols];
    std::int32_t& b = kiv_arrPlom_current[second / kCols][second % kCols];
    // The swap mode takes a second tile only when its value differs from the first's.
    if (a == b) {
        return out;
    }
    out.done = true;
    std::swap(a, b);
    out.paid = kiv_coinValue3Swap;
    kiv_coin -= kiv_coinValue3Swap;
    kiv_coinValue3Swap += kBoosterPriceStep;
    out.lost = checkLost();
    return out;
}

std::int32_t highestOnBoard() {
    std::int32_t top = 0;
    for (const auto& row : kiv_arrPlom_current) {
        for (std::int32_t v : row) {
            top = std::max(top, v);
        }
    }
    return top;
}

}  // namespace sim
