// Start-up order of the game data: factors, deal, saved game, validation.

#include "rules/game_setup.h"

#include "rules/generation.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

// Brings the globals to a playable state in layers: a dealt board serves as the fallback, loading
// overwrites whatever values the save holds, and validation deals again if any slot is out of
// range.
void setupScreenFactors(float width, float height) {
    kiv_scrWidth = width;
    kiv_scrHeight = height;
    kiv_rate = height / width;
    kiv_rateScale = width / 800.0f;
    const float slot = width / 10.0f;
    kiv_wSlot = slot;
    kiv_hSlot = slot;
    kiv_1part2Slot = slot * 0.5f;
    kiv_1part4Slot = slot * 0.25f;
    kiv_best = 0;
    kiv_score = 0;
    kiv_scoreNew = 0;
}

void dealStartBoard() {
    dealBoard(DealCoins::No);
    for (auto& row : kiv_arrPlom_visit) {
        for (bool& visited : row) {
            visited = false;
        }
    }
}

bool validateLoadedBoard() {
    for (const auto& row : kiv_arrPlom_current) {
        for (std::int32_t value : row) {
            // Zero fails too, so a board saved with an empty slot is dealt again.
            if (value < 1 || value > PLOMDefine::MAX_LOADED_TILE) {
                dealBoard(DealCoins::No);
                kiv_score = 0;
                kiv_scoreNew = 0;
                return true;
            }
        }
    }
    return false;
}

void setupGameData(float width, float height) {
    setupScreenFactors(width, height);
    dealStartBoard();
    // The result is ignored: with no save to open, the dealt board and zero scores stand.
    loadKIV();
    validateLoadedBoard();
}
