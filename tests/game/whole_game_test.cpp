// A whole game from a seed and a start board, played to its lost board through the scene's
// touch handlers, checked against a game worked out from the rules alone.
#include "engine/label.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class WholeGameTest : public GameSceneTest {};

// Derived by tests/game/derive/whole_game.py (seed 20261224): it replays the rules with the C
// library's rand() in the game's draw order (bonus coin, burst pieces, refill) and picks, each
// turn, the first chain of three by a row-order scan. Its moves, final board, score and coin
// balance are copied here; the scene must reach the same board by its own merge, refill and
// effect code.
constexpr unsigned kSeed = 20261224;
const std::vector<std::vector<std::pair<int, int>>> kMoves = {
    {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, {{0, 2}, {1, 2}, {1, 3}},
    {{0, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 0}, {1, 1}}, {{0, 3}, {0, 4}, {1, 3}},
    {{0, 4}, {0, 5}, {1, 5}}, {{0, 4}, {0, 5}, {1, 5}}, {{0, 3}, {0, 4}, {0, 5}},
    {{0, 3}, {0, 2}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}, {{0, 4}, {1, 4}, {1, 5}},
    {{1, 1}, {1, 2}, {1, 3}}, {{0, 0}, {0, 1}, {0, 2}}, {{0, 3}, {0, 2}, {1, 1}},
    {{0, 3}, {0, 4}, {1, 4}}, {{0, 2}, {0, 3}, {1, 4}},
};
const Board kFinalBoard = {{{1, 3, 2, 3, 1, 4},
                            {1, 3, 1, 5, 3, 4},
                            {10, 11, 10, 11, 10, 11},
                            {12, 13, 12, 13, 12, 13},
                            {10, 11, 10, 11, 10, 11},
                            {12, 13, 12, 13, 12, 13}}};
constexpr std::int64_t kFinalScore = 270;
constexpr std::int64_t kFinalCoins = 114;

TEST_F(WholeGameTest, PlaysToTheLostBoardTheRulesPredict) {
    Board start{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            start[r][c] = 10 + 2 * (r % 2) + (c % 2);
        }
    }
    start[0] = {1, 1, 2, 3, 3, 1};
    start[1] = {2, 1, 2, 2, 3, 1};
    Marks coins{};
    coins[0][1] = coins[1][3] = true;
    startEngine();
    kiv_coin = 100;
    open(start, coins);
    std::srand(kSeed);
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        ASSERT_EQ(kiv_stateGame, kStatePlay) << "before move " << i;
        drag(kMoves[i]);
        ASSERT_EQ(kiv_stateGame, kStateMerge) << "move " << i << " did not merge";
        ticksUntil([] { return kiv_stateGame == kStatePlay || kiv_stateGame == kStateLostShake; });
    }
    EXPECT_EQ(kiv_stateGame, kStateLostShake);
    ticksUntil([] { return kiv_stateGame == kStateContinueRequested; });
    ticks(60);  // the last pop-ups and coins arrive
    EXPECT_EQ(rules_test::board(), kFinalBoard);
    EXPECT_EQ(kiv_score, kFinalScore);
    EXPECT_EQ(kiv_scoreNew, kFinalScore);
    EXPECT_EQ(kiv_coin, kFinalCoins);
    EXPECT_EQ(game->scoreLabel->getString(), std::to_string(kFinalScore));
}

}  // namespace
}  // namespace gametest
