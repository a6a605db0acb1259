// The booster row: prices and their rise, the look of the priced buttons, remove and swap
// modes entered, used and left, the removal burst, the swap animation, every answer of a
// rewarded video offered for a booster, the hint and the background change.
#include <algorithm>
#include <string>

#include "ads_double.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "resources/image_tables.h"
#include "rules/search.h"

namespace gametest {
namespace {

class BoosterTest : public AdsSceneTest {
  protected:
    int visibleCount(const SlotGrid<engine::MenuItem*>& grid) const {
        int n = 0;
        for (const auto& row : grid) {
            n += static_cast<int>(std::count_if(row.begin(), row.end(), [](engine::MenuItem* m) {
                return m != nullptr && m->isVisible();
            }));
        }
        return n;
    }
    bool played(std::int32_t id) const {
        const auto s = sounds();
        return std::find(s.begin(), s.end(), id) != s.end();
    }
};

TEST_F(BoosterTest, RowShowsPricesAndTheFreeButtonsSitAtTheEdges) {
    kiv_coinValue1Remove = 1240;
    kiv_coinValue3Swap = 20;
    play(withTriple());
    EXPECT_EQ(game->removePriceLabel->getString(), "1,240");
    EXPECT_EQ(game->swapPriceLabel->getString(), "20");
    EXPECT_FLOAT_EQ(game->removeButton->getPosition().x, 2.2f * kiv_wSlot);
    EXPECT_FLOAT_EQ(game->swapButton->getPosition().x, kiv_scrWidth - 2.2f * kiv_wSlot);
    EXPECT_FLOAT_EQ(game->hintButton->getPosition().x, -25.0f);
    EXPECT_FLOAT_EQ(game->changeBgButton->getPosition().x, kiv_scrWidth + 25.0f);
    EXPECT_FALSE(game->removeVideoBadge->isVisible());
}

// The three looks of a priced button, with and without video ads.
TEST_F(BoosterTest, ButtonLookFollowsCoinsAndVideo) {
    struct Case {
        bool canUseVideo;
        std::int64_t coins;
        bool videoReady;
        const char* image;
        bool badge;
        bool price;
    };
    const Case cases[] = {
        {true, 20, true, "Game/removeBtn.png", false, true},
        {true, 19, true, "Game/removeBtn.png", true, false},
        {true, 19, false, "Game/removeBtnDis.png", false, true},
        {false, 20, true, "Game/removeBtn.png", false, true},
        {false, 19, true, "Game/removeBtnDis.png", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        kiv_coin = c.coins;
        ads->videoReady = c.videoReady;
        play(withTriple());
        kiv_canUseVideoAds = c.canUseVideo;
        game->updateBotButtonStatus();
        EXPECT_EQ(game->removeButton->normalImage(), c.image);
        EXPECT_EQ(game->removeVideoBadge->isVisible(), c.badge);
        EXPECT_EQ(game->removePriceLabel->isVisible(), c.price);
        EXPECT_EQ(game->removeCoinIcon->isVisible(), c.price);
    }
}

// 40 coins, both prices 20: a paid removal of a coin tile leaves 20 coins and a price of 40;
// the flying coin adds 1 on arrival; the refill and the lost test follow.
TEST_F(BoosterTest, PaidRemovalTakesThePriceAndRaisesIt) {
    kiv_coin = 40;
    Marks coins{};
    coins[2][3] = true;
    play(withTriple(), coins);
    tap(game->removeButton);
    EXPECT_EQ(kiv_stateGame, kStateRemoveChoose);
    EXPECT_TRUE(played(23));
    EXPECT_EQ(visibleCount(game->board.hammerMarks), 36);
    EXPECT_EQ(game->removeButton->normalImage(), "Game/removeBtn2.png");
    EXPECT_EQ(kiv_coin, 40);
    // The shake runs through the eight phases.
    ticks(3);
    EXPECT_NE(game->board.tileSprites[0][0]->getRotation(), 0.0f);

    tapSlot(2, 3);
    EXPECT_EQ(kiv_stateGame, kStateRemovePause);
    EXPECT_EQ(kiv_arrPlom_current[2][3], 0);
    EXPECT_EQ(kiv_coin, 20);
    EXPECT_EQ(kiv_coinValue1Remove, 40);
    EXPECT_EQ(kiv_coinValue3Swap, 20);
    EXPECT_EQ(game->coinLabel->getString(), "20");
    EXPECT_EQ(game->removePriceLabel->getString(), "40");
    EXPECT_EQ(visibleCount(game->board.hammerMarks), 0);
    EXPECT_FLOAT_EQ(game->board.tileSprites[0][0]->getRotation(), 0.0f);
    EXPECT_TRUE(played(17));
    EXPECT_TRUE(game->removeBurstActive);
    EXPECT_TRUE(game->removeBurstPictures[49]->isVisible());
    ticks(10);
    EXPECT_FALSE(game->removeBurstActive);
    EXPECT_FALSE(game->removeBurstPictures[0]->isVisible());
    EXPECT_EQ(ticksUntil([] { return kiv_stateGame == kStatePlay; }, 60) >= 0, true);
    ticksUntil([] { return kiv_coin == 21; }, 30);
    EXPECT_EQ(kiv_coin, 21);
    EXPECT_GT(kiv_arrPlom_current[2][3], 0);
}

// The mode is left by its button without taking coins; a board without a move then shakes.
TEST_F(BoosterTest, RemoveModeLeftByItsButtonRunsTheLostTest) {
    kiv_coin = 100;
    play(rules_test::noMatchBoard());
    tap(game->removeButton);
    ASSERT_EQ(kiv_stateGame, kStateRemoveChoose);
    tap(game->removeButton);
    EXPECT_EQ(kiv_stateGame, kStateLostShake);
    EXPECT_TRUE(played(24));
    EXPECT_EQ(kiv_coin, 100);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(visibleCount(game->board.hammerMarks), 0);
    EXPECT_EQ(game->removeButton->normalImage(), "Game/removeBtn.png");
}

TEST_F(BoosterTest, TouchOutsideTheBoardKeepsTheMode) {
    kiv_coin = 100;
    play(withTriple());
    tap(game->removeButton);
    down({5.0f, 5.0f});
    frames(1);
    up({5.0f, 5.0f});
    frames(1);
    EXPECT_EQ(kiv_stateGame, kStateRemoveChoose);
    EXPECT_EQ(kiv_coin, 100);
}

// Coins short without video: remove says no with sound 20, swap stays silent.
TEST_F(BoosterTest, ShortOfCoinsWithoutVideo) {
    kiv_coin = 10;
    play(withTriple());
    kiv_canUseVideoAds = false;
    game->updateBotButtonStatus();
    tap(game->removeButton);
    tap(game->swapButton);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{20}));
    EXPECT_EQ(ads->videosShown, 0);
}

// Swap: the first choice hides the hands of its value, the same value is refused, another
// value runs the animation, which exchanges only the values and then charges.
TEST_F(BoosterTest, PaidSwapExchangesValuesOnlyAndCharges) {
    kiv_coin = 65;
    Marks coins{};
    coins[0][0] = true;
    Board b = withTriple();
    play(b, coins);
    tap(game->swapButton);
    ASSERT_EQ(kiv_stateGame, kStateSwapChoose);
    EXPECT_EQ(visibleCount(game->board.handMarks), 36);
    EXPECT_EQ(game->swapButton->normalImage(), "Game/swapBtn2.png");
    tapSlot(0, 0);  // value 10, nine of them
    EXPECT_TRUE(game->swapHasFirst);
    EXPECT_EQ(visibleCount(game->board.handMarks), 36 - 9);
    EXPECT_TRUE(game->board.swapMark1->isVisible());
    tapSlot(0, 2);  // also 10
    EXPECT_EQ(sounds().back(), 20);
    EXPECT_EQ(kiv_stateGame, kStateSwapChoose);
    EXPECT_EQ(game->swapFirstRow, 0);
    EXPECT_EQ(game->swapFirstCol, 0);
    tapSlot(0, 1);  // 11
    ASSERT_EQ(kiv_stateGame, kStateSwapAnimation);
    EXPECT_EQ(visibleCount(game->board.handMarks), 0);
    ticksUntil([] { return kiv_stateGame != kStateSwapAnimation; }, 40);
    EXPECT_EQ(kiv_arrPlom_current[0][0], 11);
    EXPECT_EQ(kiv_arrPlom_current[0][1], 10);
    EXPECT_TRUE(kiv_arrPlom_coin[0][0]);
    EXPECT_FALSE(kiv_arrPlom_coin[0][1]);
    EXPECT_EQ(game->board.tileSprites[0][0]->normalImage(), getImgNumber(11));
    EXPECT_EQ(kiv_coin, 45);
    EXPECT_EQ(kiv_coinValue3Swap, 40);
    EXPECT_EQ(game->swapPriceLabel->getString(), "40");
    EXPECT_EQ(game->swapButton->normalImage(), "Game/swapBtn.png");
    // Back at the size of the other tiles.
    EXPECT_FLOAT_EQ(game->board.tileSprites[0][0]->getScale(),
                    game->board.tileSprites[3][3]->getScale());
    EXPECT_FALSE(game->board.swapMark1->isVisible());
    EXPECT_FALSE(game->board.swapMark2->isVisible());
    ticks(1);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
}

TEST_F(BoosterTest, FirstSwapChoiceTouchedAgainIsDropped) {
    kiv_coin = 45;
    play(withTriple());
    tap(game->swapButton);
    tapSlot(1, 1);
    tapSlot(1, 1);
    EXPECT_FALSE(game->swapHasFirst);
    EXPECT_EQ(sounds().back(), 18);
    EXPECT_EQ(visibleCount(game->board.handMarks), 36);
    EXPECT_FALSE(game->board.swapMark1->isVisible());
    tap(game->swapButton);
    EXPECT_EQ(kiv_stateGame, kStatePlay);
    EXPECT_EQ(kiv_coin, 45);
    EXPECT_EQ(visibleCount(game->board.handMarks), 0);
}

enum class Answer { NotReady, ClosedEarly, Watched, TwoRewards };

struct VideoCase {
    const char* name;
    Answer answer;
    bool swap;
};

class BoosterVideoTest : public BoosterTest, public ::testing::WithParamInterface<VideoCase> {};

// Coins short and a video offered: only a watched video grants the mode, once, without
// coins; every answer restarts the per-frame step and gives the input back.
TEST_P(BoosterVideoTest, EveryAnswerEndsPlayable) {
    const VideoCase& c = GetParam();
    kiv_coin = 5;
    ads->videoReady = c.answer != Answer::NotReady;
    play(withTriple());
    kiv_canUseVideoAds = true;
    game->updateBotButtonStatus();
    engine::MenuItem* button = c.swap ? game->swapButton : game->removeButton;
    engine::MenuItem* badge = c.swap ? game->swapVideoBadge : game->removeVideoBadge;
    EXPECT_EQ(badge->isVisible(), c.answer != Answer::NotReady);
    tap(button);
    if (c.answer == Answer::NotReady) {
        EXPECT_EQ(ads->videosShown, 0);
        EXPECT_EQ(kiv_stateGame, kStatePlay);
        EXPECT_TRUE(sounds().empty());
        return;
    }
    ASSERT_EQ(ads->videosShown, 1);
    EXPECT_EQ(sounds(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(game->videoOffer.isWaiting());
    // Frozen while it shows: no ticks, no touches, no keys, no buttons.
    const std::int32_t galaxyBefore = static_cast<std::int32_t>(game->coinGalaxy->getRotation());
    frames(10);
    EXPECT_EQ(static_cast<std::int32_t>(game->coinGalaxy->getRotation()), galaxyBefore);
    tap(game->pauseButton);
    engine::Offscreen::key(engine::KEY_BACK);
    frames(1);
    drag({{5, 0}, {5, 1}, {5, 2}});
    EXPECT_EQ(kiv_stateGame, kStatePlay);

    ads->answerVideo(c.answer != Answer::ClosedEarly, c.answer == Answer::TwoRewards ? 2 : 1);
    EXPECT_FALSE(game->videoOffer.isWaiting());
    frames(4);
    EXPECT_NE(static_cast<std::int32_t>(game->coinGalaxy->getRotation()), galaxyBefore);
    const bool granted = c.answer != Answer::ClosedEarly;
    EXPECT_EQ(kiv_stateGame,
              granted ? (c.swap ? kStateSwapChoose : kStateRemoveChoose) : kStatePlay);
    EXPECT_EQ(c.swap ? game->freeSwap : game->freeRemove, granted);
    if (!granted) {
        return;
    }
    // The granted use costs nothing and leaves the price.
    if (c.swap) {
        tapSlot(0, 0);
        tapSlot(0, 1);
        ticksUntil([] { return kiv_stateGame != kStateSwapAnimation; }, 40);
    } else {
        tapSlot(3, 3);
    }
    EXPECT_EQ(kiv_coin, 5);
    EXPECT_EQ(kiv_coinValue1Remove, 20);
    EXPECT_EQ(kiv_coinValue3Swap, 20);
    EXPECT_FALSE(game->freeSwap);
    EXPECT_FALSE(game->freeRemove);
    EXPECT_EQ(ads->videosShown, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, BoosterVideoTest,
                         ::testing::Values(VideoCase{"RemoveNotReady", Answer::NotReady, false},
                                           VideoCase{"RemoveClosedEarly", Answer::ClosedEarly,
                                                     false},
                                           VideoCase{"RemoveWatched", Answer::Watched, false},
                                           VideoCase{"RemoveTwoRewards", Answer::TwoRewards, false},
                                           VideoCase{"SwapNotReady", Answer::NotReady, true},
                                           VideoCase{"SwapClosedEarly", Answer::ClosedEarly, true},
                                           VideoCase{"SwapWatched", Answer::Watched, true},
                                           VideoCase{"SwapTwoRewards", Answer::TwoRewards, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A granted removal cancelled by its button is dropped; a granted swap survives it and makes
// the next coin-bought swap free.
TEST_F(BoosterTest, CancellingAGrantDropsRemovalButKeepsSwap) {
    playWithVideoRemoval();
    tap(game->removeButton);
    EXPECT_FALSE(game->freeRemove);
    EXPECT_EQ(kiv_stateGame, kStatePlay);

    ads->videoReady = true;
    game->updateBotButtonStatus();
    tap(game->swapButton);
    ads->answerVideo(true);
    frames(1);
    tap(game->swapButton);
    EXPECT_TRUE(game->freeSwap);
    kiv_coin = 30;
    tap(game->swapButton);
    ASSERT_EQ(kiv_stateGame, kStateSwapChoose);
    tapSlot(0, 0);
    tapSlot(0, 1);
    ticksUntil([] { return kiv_stateGame != kStateSwapAnimation; }, 40);
    EXPECT_EQ(kiv_coin, 30);
    EXPECT_EQ(kiv_coinValue3Swap, 20);
    EXPECT_FALSE(game->freeSwap);
}

// On a board with one triple the hint always points at it; the emptied (zero) slots of a
// merge are never taken for a triple.
TEST_F(BoosterTest, HintPointsAtATripleAndSkipsEmptySlots) {
    Board b = withTriple();
    b[2][2] = b[2][3] = b[3][2] = 0;
    play(b);
    kiv_stateGame = kStateMerge;  // the hint acts in every state
    for (int i = 0; i < 20; ++i) {
        game->onHint(nullptr);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(game->hintRows[k], 5);
            EXPECT_LE(game->hintCols[k], 2);
        }
    }
    const auto s = sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), 1), 20);
    int pulsing = 0;
    for (const auto& p : game->board.pulses) {
        pulsing += p.inUse ? 1 : 0;
    }
    EXPECT_EQ(pulsing, 36);  // the pool is full of hint pulses
    // Without a triple nothing is shown.
    rules_test::setBoard(rules_test::noMatchBoard());
    kiv_stateGame = kStateContinueOpen;  // a still board while the pulses end
    frames(40);
    game->onHint(nullptr);
    frames(1);
    for (const auto& p : game->board.pulses) {
        EXPECT_FALSE(p.inUse);
    }
}

TEST_F(BoosterTest, BackgroundStylesCycleThroughFifteen) {
    kiv_style = 0;
    play(withTriple());
    for (int i = 1; i <= 15; ++i) {
        tap(game->changeBgButton);
        EXPECT_EQ(kiv_style, i % 15);
        EXPECT_EQ(game->background->normalImage(), imgBgKIV[static_cast<std::size_t>(i % 15)]);
    }
    const auto s = sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), 25), 15);
}

}  // namespace
}  // namespace gametest
