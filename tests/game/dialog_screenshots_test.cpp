// Pictures of the boosters and dialogs as a player sees them: the booster row with a video
// offer, remove and swap modes, the pause dialog mid-slide and open, the continue offer and
// the game-over dialog. The files land under screenshots/ in the test's working folder.
#include <filesystem>

#include "ads_double.h"

namespace gametest {
namespace {

class DialogScreenshotTest : public AdsSceneTest {
  protected:
    void shot(const std::string& name) {
        EXPECT_GT(std::filesystem::file_size(screenshot(name)), 10000u) << name;
    }
};

Board varied() {
    Board b{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            b[r][c] = 1 + (r * 7 + c * 3) % 9;
        }
    }
    b[3][1] = b[3][2] = b[4][3] = 4;
    return b;
}

TEST_F(DialogScreenshotTest, BoostersAndDialogs) {
    std::srand(7);
    startEngine();
    Marks coins{};
    coins[1][1] = coins[4][4] = true;
    kiv_coinValue1Remove = 60;
    open(varied(), coins);
    kiv_coin = 45;
    kiv_canUseVideoAds = true;
    game->updateBotButtonStatus();
    game->updateCoinLabel();
    ticks(4);
    shot("boosters_row.png");  // remove offers a video, swap is priced

    game->onSwap(nullptr);
    tapSlot(1, 1);
    ticks(3);
    shot("swap_mode_first_chosen.png");
    tapSlot(1, 1);
    game->onSwap(nullptr);
    game->onRemove(nullptr);  // coins short: the video offer
    ads->answerVideo(true);
    frames(1);
    ticks(3);
    shot("remove_mode.png");
    tapSlot(2, 2);
    ticks(2);
    shot("remove_burst.png");
    ticksUntil([] { return kiv_stateGame == kStatePlay; }, 60);

    game->onPause();
    ticks(10);
    shot("pause_mid_slide.png");
    ticksUntil([] { return kiv_stateGame == kStatePauseOpen; }, 40);
    shot("pause_open.png");
    game->onPauseResume(nullptr);
    ticksUntil([] { return kiv_stateGame == kStatePlay; }, 40);

    rules_test::setBoard(rules_test::noMatchBoard());
    game->board.refreshTiles();
    kiv_scoreNew = kiv_score = 12480;
    game->enterLostShake();
    ticksUntil([] { return kiv_stateGame == kStateContinueOpen; }, 60);
    shot("continue_offer.png");
    game->onContinueClose(nullptr);
    ticks(10);
    shot("game_over_mid_slide.png");
    ticksUntil([] { return kiv_stateGame == kStateGameOverOpen; }, 40);
    shot("game_over.png");
}

}  // namespace
}  // namespace gametest
