// The top bar's progress toward a free spin, the wheel ticket, coin flights and their pool.
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class RewardsTest : public GameSceneTest {};

TEST_F(RewardsTest, TopBarShowsTheFormattedFigures) {
    startEngine();
    kiv_coin = 1234567;
    kiv_best = 2500;
    open(filled(3));
    EXPECT_EQ(game->coinLabel->getString(), "1,234,567");
    EXPECT_EQ(game->bestLabel->getString(), "2,500");
    EXPECT_EQ(game->scoreLabel->getString(), "0");
    EXPECT_EQ(game->pauseButton->normalImage(), "Game/pause.png");
    EXPECT_EQ(game->pauseButton->selectedImage(), "Game/pause2.png");
    EXPECT_NEAR(game->pauseButton->getPosition().x, 740.0f, 1e-3);
}

TEST_F(RewardsTest, ProgressBarPlacesTheFillByTheCount) {
    startEngine();
    kiv_progressBar = 150;
    open(filled(3));
    EXPECT_NEAR(game->progressBarLine->getPosition().x, 0.0f, 1e-3);
    EXPECT_NEAR(game->progressBarLine->getPosition().y, 1230.0f, 1e-3);
}

// Every second of play adds one while at most two spins are owned; with three it stands still.
TEST_F(RewardsTest, PlayTimeCountsWhileAtMostTwoSpins) {
    for (std::int32_t spins : {2, 3}) {
        startEngine();
        kiv_nSpin = spins;
        kiv_progressBar = 10;
        kiv_dt = 0.0f;
        open(filled(3));
        frames(60 * 5 + 1);
        EXPECT_EQ(kiv_progressBar, spins <= 2 ? 15 : 10) << spins << " spins";
        engine::Offscreen::stop();
    }
}

// Five minutes of play: the count reaches 300, resets, and the ticket flies: 20 ticks to the
// centre growing, 20 to the coin counter shrinking, the spin added on the 42nd tick.
TEST_F(RewardsTest, FiveMinutesEarnAWheelTicket) {
    startEngine();
    kiv_nSpin = 0;
    kiv_progressBar = 299;
    kiv_dt = 0.5f;
    open(filled(3));
    ticksUntil([] { return kiv_progressBar == 0; });
    ASSERT_TRUE(game->ticketToCenter);
    EXPECT_TRUE(game->ticketSprite->isVisible());
    EXPECT_NEAR(game->ticketX, 800.0f, 1e-3);
    EXPECT_NEAR(game->ticketY, 1280.0f - 50.0f + 62.0f, 1e-3);
    const int spinTicks = ticksUntil([] { return kiv_nSpin == 1; });
    EXPECT_GE(spinTicks, 41);
    EXPECT_LE(spinTicks, 42);  // the count may reach 300 between two ticks
    EXPECT_FALSE(game->ticketSprite->isVisible());
    auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), 19), 1);
}

// A saved count of 300 starts the ticket as the bar is built; the picture is built later in
// the construction, and the flight must survive that and credit the spin.
TEST_F(RewardsTest, SavedFullBarFliesTheTicketAndCreditsTheSpin) {
    startEngine();
    kiv_nSpin = 1;
    kiv_progressBar = 300;
    open(filled(3));
    EXPECT_EQ(kiv_progressBar, 0);
    EXPECT_TRUE(game->ticketToCenter);
    EXPECT_TRUE(game->ticketSprite->isVisible());
    EXPECT_NEAR(game->ticketSprite->getScale(), 0.2f * game->board.tileScale, 1e-5);
    ticks(20);
    EXPECT_NEAR(game->ticketScale, 0.2f + 20 * 0.18f, 1e-4);
    EXPECT_NEAR(game->ticketX, game->board.centerX, 1e-3);
    EXPECT_NEAR(game->ticketY, game->dialogCenterY, 1e-3);
    EXPECT_NEAR(game->ticketAngle, 260.0f, 1e-3);
    ticks(1);
    EXPECT_TRUE(game->ticketToCounter);
    ticks(20);
    EXPECT_NEAR(game->ticketX, game->coinIconX, 1e-3);
    EXPECT_EQ(kiv_nSpin, 1);
    ticks(1);
    EXPECT_EQ(kiv_nSpin, 2);
}

// A coin flight takes 21 ticks and credits exactly one coin; a 51st flight is dropped.
TEST_F(RewardsTest, CoinFlightsAndTheirPool) {
    open(rules_test::noMatchBoard());
    kiv_stateGame = kStateContinueOpen;
    const std::int64_t before = kiv_coin;
    for (int i = 0; i < 51; ++i) {
        game->setupEffectCoinPlus(400.0f, 400.0f);
    }
    ticks(20);
    EXPECT_EQ(kiv_coin, before);
    EXPECT_NEAR(game->coinFlightPictures[0]->getPosition().x, game->coinIconX, 1e-3);
    EXPECT_NEAR(game->coinFlightPictures[0]->getPosition().y, game->coinIconY, 1e-3);
    ticks(1);
    EXPECT_EQ(kiv_coin, before + 50);
    EXPECT_EQ(game->coinLabel->getString(), std::to_string(before + 50));
}

}  // namespace
}  // namespace gametest
