// Cost of the rules the game runs after every move: the lost test on boards with and
// without a move (its hardest board: pairs everywhere and no triple), a refill of 18 and of
// all 36 slots, and one save and one load of the saved game.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "rules/plom_define.h"
#include "rules/refill.h"
#include "rules/save_file.h"
#include "rules/search.h"

namespace {

// No two neighbours equal: the lost test must search from every slot.
void setLostBoard() {
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            kiv_arrPlom_current[r][c] = 10 + (r % 2) * 2 + (c % 2);
        }
    }
}

void noMove() {}

void moveInLastRow() {
    kiv_arrPlom_current[5][3] = kiv_arrPlom_current[5][4] = kiv_arrPlom_current[5][5] = 1;
}

void moveAtFirstSlot() {
    kiv_arrPlom_current[0][0] = kiv_arrPlom_current[0][1] = kiv_arrPlom_current[1][0] = 1;
}

// The lost test's hardest board: every tile has exactly one equal neighbour (the board laid
// with dominoes, no two of a value touching, diagonals included), so the search from every
// slot finds a pair and must look around both tiles before it gives up. Rows alternate two
// sets of three values: a domino's neighbours in its own row and the rows above and below
// all differ from it.
void setPairsBoard() {
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            kiv_arrPlom_current[r][c] = 1 + (r % 2) * 3 + c / 2;
        }
    }
}

void BM_CheckLostPairsNoTriple(benchmark::State& state) {
    setPairsBoard();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            clearVisitMarks();
            std::int32_t count = 1;
            checkMatch3(r, c, count);
            if (count != 2) {
                state.SkipWithError("the board is not pairs only");
                return;
            }
        }
    }
    bool lost = false;
    for (auto _ : state) {
        lost = checkLost();
        benchmark::DoNotOptimize(lost);
    }
    if (!lost) {
        state.SkipWithError("the pairs board was found to have a move");
    }
}
BENCHMARK(BM_CheckLostPairsNoTriple);

// The lost test on the lost board, with or without three equal tiles placed on it.
void BM_CheckLost(benchmark::State& state, void (*placeMove)()) {
    setLostBoard();
    placeMove();
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkLost());
    }
}
BENCHMARK_CAPTURE(BM_CheckLost, NoMove, noMove);
BENCHMARK_CAPTURE(BM_CheckLost, MoveInLastRow, moveInLastRow);
BENCHMARK_CAPTURE(BM_CheckLost, MoveAtFirstSlot, moveAtFirstSlot);

// A refill after a long chain through the three bottom rows: 18 slots to fill. Copying the
// board back in (36 ints) is part of each iteration; pausing the timer would cost more.
void BM_Refill(benchmark::State& state) {
    std::srand(1);
    kiv_score = 30000;
    setLostBoard();
    for (int r = 3; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            kiv_arrPlom_current[r][c] = 0;
        }
    }
    std::int32_t emptied[6][6];
    std::memcpy(emptied, kiv_arrPlom_current, sizeof emptied);
    FallList fall;
    for (auto _ : state) {
        std::memcpy(kiv_arrPlom_current, emptied, sizeof emptied);
        benchmark::DoNotOptimize(fall.refill());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Refill);

// A refill of the whole board: every slot empty, 36 new tiles drawn.
void BM_Refill36Slots(benchmark::State& state) {
    std::srand(1);
    kiv_score = 30000;
    FallList fall;
    std::int32_t filled = 0;
    for (auto _ : state) {
        for (auto& row : kiv_arrPlom_current) {
            std::fill(std::begin(row), std::end(row), 0);
        }
        filled = fall.refill();
        benchmark::DoNotOptimize(filled);
        benchmark::ClobberMemory();
    }
    if (filled != 36) {
        state.SkipWithError("the refill did not fill 36 slots");
    }
}
BENCHMARK(BM_Refill36Slots);

// A save directory of its own, with a full game in memory (a coin on every third slot).
struct SavedGame {
    SavedGame() {
        dir = std::filesystem::temp_directory_path() /
              ("quarnel-rules-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        g_sdFolder = dir.string();
        kiv_score = 1234567;
        kiv_best = 2345678;
        kiv_coin = 4321;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                kiv_arrPlom_current[r][c] = (r * 6 + c) % 11 + 1;
                kiv_arrPlom_coin[r][c] = (r * 6 + c) % 3 == 1;
            }
        }
    }
    ~SavedGame() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Dominated by the two syncs to storage that make the save durable.
void BM_Save(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) {
        if (!saveKIV()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    SavedGame game;
    if (!saveKIV()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadKIV());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
