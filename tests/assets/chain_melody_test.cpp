// The chain melody's step rule, shared by the game and the tutorial.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/chain_melody.h"

namespace {

TEST(ChainMelody, StepRule) {
    const struct {
        std::int32_t before;
        std::optional<std::int32_t> note;
        std::int32_t after;
    } cases[] = {
        {0, 60, 1},
        {1, 61, 2},
        {6, 66, 7},
        {7, 66, 8},
        {13, 60, 14},
        {14, 60, 1},
        {40, 60, 1},
        {-1, std::nullopt, 0},
        {-5, std::nullopt, -4},
    };
    for (const auto& c : cases) {
        std::int32_t counter = c.before;
        EXPECT_EQ(nextChainNote(counter), c.note) << "from " << c.before;
        EXPECT_EQ(counter, c.after) << "from " << c.before;
    }
}

TEST(ChainMelody, RisesAndFallsAcrossCycles) {
    const std::vector<std::int32_t> cycle = {60, 61, 62, 63, 64, 65, 66,
                                             66, 65, 64, 63, 62, 61, 60};
    std::int32_t counter = 0;
    std::vector<std::int32_t> heard;
    for (int i = 0; i < 28; ++i) {
        heard.push_back(nextChainNote(counter).value_or(0));
    }
    std::vector<std::int32_t> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(heard, twice);

    // A silent counter stays silent until it has counted up to 0, then the scale starts.
    counter = -2;
    EXPECT_EQ(nextChainNote(counter), std::nullopt);
    EXPECT_EQ(nextChainNote(counter), std::nullopt);
    EXPECT_EQ(nextChainNote(counter), 60);
}

}  // namespace
