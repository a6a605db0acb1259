// Shared by the rules tests: a fixture that puts every game-state global back as it found it,
// boards written as 6 x 6 tables, and a tape of the generator's draws for a seed.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/plom_define.h"

namespace rules_test {

using Board = std::array<std::array<std::int32_t, 6>, 6>;
using Marks = std::array<std::array<bool, 6>, 6>;

void setBoard(const Board& board);
Board board();
void setCoins(const Marks& coins);
Marks coins();
Marks changeMarks();
// A board on which no two neighbours are equal (values 10 to 13 in a 2 x 2 pattern).
Board noMatchBoard();

// The draws rand() will make after srand(seed), recorded and then replayed: constructing a
// tape re-seeds the generator, so the code under test sees exactly these values.
class RandTape {
  public:
    explicit RandTape(unsigned seed, std::size_t count = 4096);
    int next();
    std::size_t used() const { return pos_; }

  private:
    std::vector<int> draws_;
    std::size_t pos_ = 0;
};

// Value getNextHex must give for draw r in band b (1 to 9), derived from the band rule: values
// 1 to b + 2, the top one weighing 50 and each lower one 20 more.
std::int32_t expectedHex(int band, int r);
// Band of a score: 1 up to 500, ... 9 above 100000.
int bandOfScore(std::int64_t score);

// Restores every global of the game state after each test, and gives each test its own
// empty directory as g_sdFolder.
class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir_;

  private:
    struct Saved;
    std::shared_ptr<Saved> saved_;
};

}  // namespace rules_test
