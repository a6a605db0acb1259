// Pictures of the board as a player sees it: in play, while a chain is drawn and mid-merge.
// The files land in the test's working folder under screenshots/ for a look.
#include <filesystem>

#include "game_fixture.h"

namespace gametest {
namespace {

class ScreenshotTest : public GameSceneTest {};

TEST_F(ScreenshotTest, BoardInPlayMidChainAndMidMerge) {
    std::srand(5);
    startEngine();
    Board b{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            b[r][c] = 1 + (r * 7 + c * 3) % 9;
        }
    }
    b[3][1] = b[3][2] = b[4][3] = b[3][4] = 4;
    Marks coins{};
    coins[1][1] = coins[4][3] = coins[0][5] = true;
    kiv_coin = 240;
    kiv_best = 12864;
    open(b, coins);
    kiv_scoreNew = 3476;
    ticks(40);
    const auto size = [](const std::string& path) { return std::filesystem::file_size(path); };
    EXPECT_GT(size(screenshot("game_in_play.png")), 10000u);
    hold({{3, 1}, {3, 2}, {4, 3}});
    move({centre(4, 3).x + 60.0f, centre(4, 3).y + 50.0f});
    frames(6);
    EXPECT_GT(size(screenshot("game_mid_chain.png")), 10000u);
    move(centre(3, 4));
    frames(2);
    up(centre(3, 4));
    ticks(12);
    EXPECT_GT(size(screenshot("game_mid_merge.png")), 10000u);
    ticks(6);
    EXPECT_GT(size(screenshot("game_burst.png")), 10000u);
}

}  // namespace
}  // namespace gametest
