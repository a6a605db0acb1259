// The game state as the process starts, and start-up on a machine without a saved game.
// Its own executable, so no other test has touched the globals before.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "rules/game_setup.h"
#include "rules/plom_define.h"

namespace {

// Has to run before the test below, which changes these globals through setupGameData. GoogleTest
// runs the tests of a file in the order they are defined unless shuffling is turned on.
TEST(ProcessStart, EveryGlobalHoldsItsInitialValue) {
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_scoreNew, 0);
    EXPECT_EQ(kiv_best, 0);
    EXPECT_EQ(kiv_coin, 100);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(kiv_coinValue3Swap, 20);
    EXPECT_EQ(kiv_curMaxNumber, 2);
    EXPECT_EQ(kiv_niceMaxNumber, 7);
    EXPECT_EQ(kiv_nHint, 3);
    EXPECT_EQ(kiv_nSpin, 0);
    EXPECT_EQ(kiv_progressBar, 0);
    EXPECT_EQ(kiv_dt, 0.0f);
    EXPECT_TRUE(kiv_hasSound);
    EXPECT_FALSE(kiv_hasMusic);
    EXPECT_EQ(kiv_style, 9);
    EXPECT_EQ(kiv_countLaunch, 1);
    EXPECT_EQ(kiv_typeBot, 1);
    EXPECT_EQ(kiv_scrWidth, 800.0f);
    EXPECT_EQ(kiv_scrHeight, 1280.0f);
    EXPECT_EQ(kiv_rate, 0.0f);
    EXPECT_EQ(kiv_rateScale, 1.0f);
    EXPECT_EQ(kiv_wSlot, 60.0f);
    EXPECT_EQ(kiv_hSlot, 60.0f);
    EXPECT_EQ(kiv_1part2Slot, 30.0f);
    EXPECT_EQ(kiv_1part4Slot, 15.0f);
    EXPECT_EQ(kiv_stateGame, 1);
    EXPECT_FALSE(kiv_isHomeScreen);
    EXPECT_FALSE(kiv_showTuto);
    EXPECT_FALSE(g_isFirstLaunch);
    EXPECT_FALSE(kiv_isShowGDPR);
    EXPECT_FALSE(kiv_canUseVideoAds);
    // No save folder is set at process start, so whoever starts the game has to fill it in before
    // data is loaded, as the next test does.
    EXPECT_TRUE(g_sdFolder.empty());
    EXPECT_EQ(m_countLostAds, 1);
    EXPECT_TRUE(m_doOnceAds);
    EXPECT_EQ(strCurScore[0], '\0');
    EXPECT_EQ(strCurScore2[0], '\0');
    for (const std::string& path : imgBgKIV) {
        EXPECT_TRUE(path.empty());
    }
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Value 0 means an empty slot, so no tiles exist until a board is dealt.
            EXPECT_EQ(kiv_arrPlom_current[r][c], 0);
            EXPECT_FALSE(kiv_arrPlom_coin[r][c] || kiv_arrPlom_change[r][c] ||
                         kiv_arrPlom_visit[r][c]);
        }
    }
}

TEST(ProcessStart, StartUpWithoutSavedGameGivesAFreshCoinlessBoard) {
    // The process id in the name keeps test runs going on at the same time from sharing a folder.
    // A save file in it would turn this into a different test.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quarnel-rules-fresh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_sdFolder = dir.string();
    // A mark left set on purpose, so the check below can tell that start-up clears the visit
    // table.
    kiv_arrPlom_visit[3][3] = true;

    // Seeded directly before the call, so the deal can be replayed below from the same seed. This
    // holds only while start-up makes no other draw before the deal.
    std::srand(11);
    setupGameData(1080.0f, 1920.0f);

    EXPECT_FALSE(kiv_hasMusic);
    EXPECT_TRUE(kiv_hasSound);
    // The coins and prices keep their process-start values when there is nothing to load.
    EXPECT_EQ(kiv_coin, 100);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(kiv_coinValue3Swap, 20);
    EXPECT_EQ(kiv_score, 0);
    EXPECT_EQ(kiv_best, 0);
    std::srand(11);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // One draw per slot in row order, giving values 1 to 3. A coin draw in between would
            // shift every later value, so this also proves that the start-up deal draws no coins.
            EXPECT_EQ(kiv_arrPlom_current[r][c], std::rand() % 3 + 1) << r << "," << c;
            EXPECT_FALSE(kiv_arrPlom_coin[r][c] || kiv_arrPlom_visit[r][c]);
        }
    }
    // Start-up only looks for a saved game; it must not create the file itself.
    EXPECT_FALSE(std::filesystem::exists(dir / "initgame.dat"));
    std::filesystem::remove_all(dir);
}

}  // namespace
