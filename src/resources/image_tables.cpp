/*
 * Turns an integer picture key into a path literal through twelve constant arrays. Each getter
 * passes its own TableIndex to lookup(), which picks the row of kTables, searches it through
 * find(), tries key 19 where the table allows it, and otherwise reports the key. TableIndex and
 * kTables have to keep the same order, since the index is the only link between a getter and its
 * array. A static_assert proves at compile time what the search takes for granted, so no set-up
 * call is needed before the first getter. imageTables() and appendImagePaths() give the same data
 * in bulk.
 */
#include "resources/image_tables.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

// Key 100 + n holds color file n, so 116 gives color16.png; 100 is the exception and shares
// color1.png with 101. Two keys may name one picture, because only the keys have to be unique.
// Numbers in the gaps, such as 16 to 19, have no path at all.
constexpr ImageEntry kDefaultTable[] = {
    {0, "Default/background0.png"},   {1, "Default/background1.png"},
    {2, "Default/background2.png"},   {3, "Default/background3.png"},
    {4, "Default/background4.png"},   {5, "Default/background5.png"},
    {6, "Default/background6.png"},   {7, "Default/background7.png"},
    {8, "Default/background8.png"},   {9, "Default/background9.png"},
    {10, "Default/background10.png"}, {11, "Default/background11.png"},
    {12, "Default/background12.png"}, {13, "Default/background13.png"},
    {14, "Default/background14.png"}, {15, "Default/background15.png"},
    {20, "Default/cup.png"},          {21, "Default/coin.png"},
    {100, "Default/color1.png"},      {101, "Default/color1.png"},
    {102, "Default/color2.png"},      {103, "Default/color3.png"},
    {104, "Default/color4.png"},      {105, "Default/color5.png"},
    {106, "Default/color6.png"},      {107, "Default/color7.png"},
    {108, "Default/color8.png"},      {109, "Default/color9.png"},
    {110, "Default/color10.png"},     {111, "Default/color11.png"},
    {112, "Default/color12.png"},     {113, "Default/color13.png"},
    {114, "Default/color14.png"},     {115, "Default/color15.png"},
    {116, "Default/color16.png"},     {117, "Default/color17.png"},
    {118, "Default/color18.png"},     {119, "Default/color19.png"},
    {120, "Default/color20.png"},     {121, "Default/color21.png"},
    {122, "Default/color22.png"},     {123, "Default/color23.png"},
    {124, "Default/color24.png"},     {125, "Default/color25.png"},
    {126, "Default/color26.png"},     {127, "Default/color27.png"},
    {154, "Default/adsBanner.png"},
};

// Keys start at 1, so key 0 is as absent as key 13, and this table has no fallback for either.
constexpr ImageEntry kVongQuayMayManTable[] = {
    {1, "LuckyWheel/bg.png"},           {2, "LuckyWheel/text.png"},
    {3, "LuckyWheel/table.png"},        {4, "LuckyWheel/direction.png"},
    {5, "LuckyWheel/spin.png"},         {6, "LuckyWheel/spin2.png"},
    {7, "LuckyWheel/spinDisable.png"},  {8, "LuckyWheel/close.png"},
    {9, "LuckyWheel/close2.png"},       {10, "LuckyWheel/galaxy.png"},
    {11, "LuckyWheel/galaxyAbove.png"}, {12, "LuckyWheel/galaxyBg.png"},
};

// These keys fill the hole between 417 and 426 in kGameTable, so 422 is found here and not there.
// Keys are unique within one table only: 1 stands in several tables with different paths, so a key
// means nothing without its getter.
constexpr ImageEntry kWatchAnAdsTable[] = {
    {420, "WatchAds/btnWatchAnAdsWatch.png"},
    {421, "WatchAds/btnWatchAnAdsWatch2.png"},
    {422, "WatchAds/close.png"},
    {423, "WatchAds/close2.png"},
    {424, "WatchAds/watchAnAdsBg.png"},
    {425, "WatchAds/watchAnAdsBg2.png"},
};

constexpr ImageEntry kGameTable[] = {
    {1, "Game/pause.png"},
    {2, "Game/pause2.png"},
    {3, "Game/continue.png"},
    {4, "Game/continue2.png"},
    {5, "Game/renew.png"},
    {6, "Game/renew2.png"},
    {7, "Game/home.png"},
    {8, "Game/home2.png"},
    {10, "Game/topCoins.png"},
    {11, "Game/topCoins2.png"},
    {13, "Game/topBg.png"},
    {14, "Game/botBg.png"},
    {15, "Game/undo.png"},
    {16, "Game/undo2.png"},
    {17, "Game/undoLock.png"},
    {18, "Game/botBg.png"},
    {19, "Game/changeAnimal.png"},
    {20, "Game/changeAnimal2.png"},
    {21, "Game/changeBg.png"},
    {22, "Game/changeBg2.png"},
    {23, "Game/pauseBg.png"},
    {24, "Game/pauseBg2.png"},
    {25, "Game/option.png"},
    {26, "Game/option2.png"},
    {27, "Game/popupBgNone.png"},
    {28, "Game/gameOver_bg.png"},
    {30, "Game/retry.png"},
    {31, "Game/retry2.png"},
    {32, "Game/share.png"},
    {33, "Game/share2.png"},
    {34, "Game/more.png"},
    {35, "Game/more2.png"},
    {36, "Game/optionBg.png"},
    {37, "Game/optionBg2.png"},
    {38, "Game/help.png"},
    {39, "Game/help2.png"},
    {40, "Game/next.png"},
    {41, "Game/next2.png"},
    {42, "Game/prev.png"},
    {43, "Game/prev2.png"},
    {44, "Game/backtogame.png"},
    {45, "Game/backtogame2.png"},
    {46, "Game/tutoText.png"},
    {47, "Game/tutoHand1.png"},
    {48, "Game/tutoHand2.png"},
    {49, "Game/tutoSquare.png"},
    {50, "Game/copyBtn.png"},
    {51, "Game/copyBtn2.png"},
    {53, "Game/copyBtnDis.png"},
    {54, "Game/removeBtn.png"},
    {55, "Game/removeBtn2.png"},
    {56, "Game/removeBtnDis.png"},
    {57, "Game/refeshBtn.png"},
    {58, "Game/refeshBtn2.png"},
    {59, "Game/refeshBtnDis.png"},
    {60, "Game/swapBtn.png"},
    {61, "Game/swapBtn2.png"},
    {62, "Game/swapBtnDis.png"},
    {70, "Game/copyBtnDis2.png"},
    {71, "Game/removeBtnDis2.png"},
    {130, "Game/starBarBg.png"},
    {131, "Game/starBarLine.png"},
    {132, "Game/arrowHelp.png"},
    {133, "Game/starIcon.png"},
    {134, "Game/starBg.png"},
    {135, "Game/config.png"},
    {136, "Game/config2.png"},
    {137, "Game/slotPlomHighLight.png"},
    {138, "Game/noMoveText.png"},
    {139, "Game/target.png"},
    {140, "Game/tutoRect.png"},
    {141, "Game/tutoCircle.png"},
    {191, "Game/slotPlomNo1.png"},
    {192, "Game/slotPlomNo2.png"},
    {193, "Game/slotPlomNo3.png"},
    {195, "Game/slotPlomChoose.png"},
    {196, "Game/slotPlomHand.png"},
    {197, "Game/slotPlomCoin.png"},
    {198, "Game/slotPlomBlack.png"},
    {199, "Game/slotPlomGray.png"},
    {200, "Game/slotPlom0.png"},
    {201, "Game/slotPlom1.png"},
    {202, "Game/slotPlom2.png"},
    {203, "Game/slotPlom3.png"},
    {204, "Game/slotPlom4.png"},
    {205, "Game/slotPlom5.png"},
    {206, "Game/slotPlom6.png"},
    {207, "Game/slotPlom7.png"},
    {208, "Game/slotPlom8.png"},
    {209, "Game/slotPlomRotate.png"},
    {210, "Game/slotPlom999.png"},
    {212, "Game/slotPlom2up.png"},
    {213, "Game/slotPlom3up.png"},
    {214, "Game/slotPlom4up.png"},
    {215, "Game/slotPlom5up.png"},
    {216, "Game/slotPlom6up.png"},
    {217, "Game/slotPlom7up.png"},
    {218, "Game/slotPlomHammer.png"},
    {219, "Game/slotPlomBomb.png"},
    {300, "Game/effectAdd.png"},
    {342, "Game/effectCombo2.png"},
    {343, "Game/effectCombo3.png"},
    {344, "Game/effectCombo4.png"},
    {345, "Game/effectCombo5.png"},
    {346, "Game/effectCombo6.png"},
    {350, "Game/bombAwesome.png"},
    {351, "Game/bombNewBest.png"},
    {352, "Game/bombAmazing.png"},
    {353, "Game/bombWonderful.png"},
    {354, "Game/bombFantasic.png"},
    {355, "Game/bombRect.png"},
    {360, "Game/openBgMusic.png"},
    {361, "Game/openBgMusic2.png"},
    {362, "Game/closeBgMusic.png"},
    {363, "Game/closeBgMusic2.png"},
    {364, "Game/playBgMusicOn.png"},
    {365, "Game/playBgMusicOn2.png"},
    {366, "Game/playBgMusicOff.png"},
    {367, "Game/playBgMusicOff2.png"},
    {368, "Game/circleBg.png"},
    {369, "Game/txtNext.png"},
    {370, "Game/txtLaps.png"},
    {371, "Game/sound.png"},
    {372, "Game/sound2.png"},
    {373, "Game/soundOff.png"},
    {374, "Game/soundOff2.png"},
    {375, "Game/music.png"},
    {376, "Game/music2.png"},
    {377, "Game/musicOff.png"},
    {378, "Game/musicOff2.png"},
    {379, "Game/resume.png"},
    {380, "Game/resume2.png"},
    {381, "Game/home.png"},
    {382, "Game/home2.png"},
    {383, "Game/pauseText.png"},
    {384, "Game/circleBgRotate.png"},
    {385, "Game/gameOver_home.png"},
    {386, "Game/gameOver_home2.png"},
    {387, "Game/retryText.png"},
    {388, "Game/retryScore.png"},
    {389, "Game/retryBest.png"},
    {390, "Game/gameOver_top10.png"},
    {391, "Game/gameOver_top10b.png"},
    {392, "Game/gameOver_share.png"},
    {393, "Game/gameOver_share2.png"},
    {394, "Game/gameOver_newGame.png"},
    {395, "Game/gameOver_newGame2.png"},
    {396, "Game/endlessIcon.png"},
    {397, "Game/circleNext.png"},
    {398, "Game/circleBgNext.png"},
    {400, "Game/back.png"},
    {401, "Game/back2.png"},
    {402, "Game/slotDrawingUp_rotate.png"},
    {403, "Game/slotDrawingUp_true.png"},
    {404, "Game/slotDrawingUp_false.png"},
    {405, "Game/helpText.png"},
    {406, "Game/changeBg.png"},
    {407, "Game/changeBg2.png"},
    {409, "Game/hint.png"},
    {410, "Game/hint2.png"},
    {411, "Game/hintDisable.png"},
    {415, "Game/removeItemDisableNoAds.png"},
    {416, "Game/rereshItemDisableNoAds.png"},
    {417, "Game/undoItemDisableNoAds.png"},
    {426, "Game/slotPlomGrayNone.png"},
    {427, "Game/coin.png"},
    {428, "Game/cup.png"},
    {429, "Game/continue_btnWatchAds.png"},
    {430, "Game/continue_btnWatchAds2.png"},
    {431, "Game/continue_text.png"},
    {432, "Game/swap.png"},
    {433, "Game/swap2.png"},
    {434, "Game/swapDisable.png"},
    {435, "Game/hintNumber1.png"},
    {436, "Game/hintNumber2.png"},
    {437, "Game/hintNumber3.png"},
    {438, "Game/hintVideo.png"},
    {439, "Game/galaxy.png"},
    {441, "Game/topCoins_playUp1.png"},
    {442, "Game/topCoins_playUp2.png"},
    {443, "Game/topCoins_playUp3.png"},
    {444, "Game/topCoins_playUp4.png"},
    {445, "Game/topCoins_playUp5.png"},
    {446, "Game/topCoins_playUp6.png"},
    {447, "Game/topCoins_playUp7.png"},
    {448, "Game/topCoins_playUp8.png"},
    {449, "Game/luckyWheel.png"},
    {450, "Game/topCoinsAndroid.png"},
    {451, "Game/continue_btnWatchAdsAndroid.png"},
    {452, "Game/topBgLuckyWheel.png"},
    {453, "Game/hintVideoAndroid.png"},
    {454, "Game/gameOver_newGameAndroid.png"},
    {455, "Game/gameOver_newGameAndroid2.png"},
    {456, "Game/progressBarBg.png"},
    {457, "Game/progressBarLine.png"},
    {458, "Game/boardPlom.png"},
    {460, "Game/arrowDown.png"},
    {461, "Game/arrowUp.png"},
    {462, "Game/line.png"},
    {463, "Game/continue_bg.png"},
    {464, "Game/removeBtnPressed.png"},
    {465, "Game/refeshBtnPressed.png"},
    {466, "Game/continueRemoveBtn.png"},
    {467, "Game/continueRemoveBtn2.png"},
    {468, "Game/continueRemoveBtnDis.png"},
    {469, "Game/continueRefeshBtn.png"},
    {470, "Game/continueRefeshBtn2.png"},
    {471, "Game/continueRefeshBtnDis.png"},
    {472, "Game/video.png"},
};

// Piece n sits under 300 + n, so 303 gives effectCut3.png. The paths lie in Game/, but kGameTable
// goes from 300 straight to 342, so getImgGame(303) would find nothing.
constexpr ImageEntry kEffectCutTable[] = {
    {301, "Game/effectCut1.png"}, {302, "Game/effectCut2.png"}, {303, "Game/effectCut3.png"},
    {304, "Game/effectCut4.png"}, {305, "Game/effectCut5.png"},
};

// Keys run from 0 to 21 without a gap. Row 19 also answers for keys outside that range, so it has
// to stay as long as kTables sets the fallback flag for this table.
constexpr ImageEntry kNumberTable[] = {
    {0, "Game/number0.png"},   {1, "Game/number1.png"},   {2, "Game/number2.png"},
    {3, "Game/number3.png"},   {4, "Game/number4.png"},   {5, "Game/number5.png"},
    {6, "Game/number6.png"},   {7, "Game/number7.png"},   {8, "Game/number8.png"},
    {9, "Game/number9.png"},   {10, "Game/number10.png"}, {11, "Game/number11.png"},
    {12, "Game/number12.png"}, {13, "Game/number13.png"}, {14, "Game/number14.png"},
    {15, "Game/number15.png"}, {16, "Game/number16.png"}, {17, "Game/number17.png"},
    {18, "Game/number18.png"}, {19, "Game/number19.png"}, {20, "Game/number20.png"},
    {21, "Game/number21.png"},
};

constexpr ImageEntry kNumberCircleTable[] = {
    {0, "Game/number0circle.png"},   {1, "Game/number1circle.png"},
    {2, "Game/number2circle.png"},   {3, "Game/number3circle.png"},
    {4, "Game/number4circle.png"},   {5, "Game/number5circle.png"},
    {6, "Game/number6circle.png"},   {7, "Game/number7circle.png"},
    {8, "Game/number8circle.png"},   {9, "Game/numbe9rcircle.png"},
    {10, "Game/number10circle.png"}, {11, "Game/number11circle.png"},
    {12, "Game/number12circle.png"}, {13, "Game/number13circle.png"},
    {14, "Game/number14circle.png"}, {15, "Game/number15circle.png"},
    {16, "Game/number16circle.png"}, {17, "Game/number17circle.png"},
    {18, "Game/number18circle.png"}, {19, "Game/number19circle.png"},
    {20, "Game/number20circle.png"}, {21, "Game/number21circle.png"},
};

// Holds the same 22 keys as the two number tables above. A row for 22 added here alone would give
// that value its own line while getImgNumber(22) still gave the tile of 19, so the three tables
// have to grow together.
constexpr ImageEntry kNumberLineTable[] = {
    {0, "Game/number0line.png"},   {1, "Game/number1line.png"},   {2, "Game/number2line.png"},
    {3, "Game/number3line.png"},   {4, "Game/number4line.png"},   {5, "Game/number5line.png"},
    {6, "Game/number6line.png"},   {7, "Game/number7line.png"},   {8, "Game/number8line.png"},
    {9, "Game/number9line.png"},   {10, "Game/number10line.png"}, {11, "Game/number11line.png"},
    {12, "Game/number12line.png"}, {13, "Game/number13line.png"}, {14, "Game/number14line.png"},
    {15, "Game/number15line.png"}, {16, "Game/number16line.png"}, {17, "Game/number17line.png"},
    {18, "Game/number18line.png"}, {19, "Game/number19line.png"}, {20, "Game/number20line.png"},
    {21, "Game/number21line.png"},
};

// The key is one less than the number in the file name: key 0 gives aa1.png and key 9 gives
// aa10.png.
constexpr ImageEntry kEffectRemoveTable[] = {
    {0, "Remove/aa1.png"}, {1, "Remove/aa2.png"},  {2, "Remove/aa3.png"}, {3, "Remove/aa4.png"},
    {4, "Remove/aa5.png"}, {5, "Remove/aa6.png"},  {6, "Remove/aa7.png"}, {7, "Remove/aa8.png"},
    {8, "Remove/aa9.png"}, {9, "Remove/aa10.png"},
};

// Key 50 + n gives playUp n for 0 to 10. The numbered topscore pairs start at 61 in steps of two:
// 61 + 2n is the a picture and 62 + 2n the b picture for n from 0 to 3, so n = 2 gives 65 and 66.
// Numbers left out, such as 27 to 29 or 73, are absent keys.
constexpr ImageEntry kHomeTable[] = {
    {0, "Home/playGame.png"},
    {1, "Home/playGame2.png"},
    {2, "Home/rateGame.png"},
    {3, "Home/rateGame2.png"},
    {4, "Home/topScore.png"},
    {5, "Home/topScore2.png"},
    {6, "Home/musicOn.png"},
    {7, "Home/musicOn2.png"},
    {8, "Home/soundOn.png"},
    {9, "Home/soundOn2.png"},
    {10, "Home/option.png"},
    {11, "Home/option2.png"},
    {12, "Home/optionClose.png"},
    {13, "Home/optionClose2.png"},
    {14, "Home/optionBg.png"},
    {15, "Home/tutorial.png"},
    {16, "Home/tutorial2.png"},
    {17, "Home/changeBg.png"},
    {18, "Home/changeBg2.png"},
    {19, "Home/share.png"},
    {20, "Home/share2.png"},
    {21, "Home/moreGame.png"},
    {22, "Home/moreGame2.png"},
    {23, "Home/backAgain.png"},
    {24, "Home/logoGame.png"},
    {25, "Home/moreGameIos.png"},
    {26, "Home/moreGameIos2.png"},
    {30, "Home/musicOff.png"},
    {31, "Home/musicOff2.png"},
    {32, "Home/soundOff.png"},
    {33, "Home/soundOff2.png"},
    {50, "Home/playUp0.png"},
    {51, "Home/playUp1.png"},
    {52, "Home/playUp2.png"},
    {53, "Home/playUp3.png"},
    {54, "Home/playUp4.png"},
    {55, "Home/playUp5.png"},
    {56, "Home/playUp6.png"},
    {57, "Home/playUp7.png"},
    {58, "Home/playUp8.png"},
    {59, "Home/playUp9.png"},
    {60, "Home/playUp10.png"},
    {61, "Home/topscore0a.png"},
    {62, "Home/topscore0b.png"},
    {63, "Home/topscore1a.png"},
    {64, "Home/topscore1b.png"},
    {65, "Home/topscore2a.png"},
    {66, "Home/topscore2b.png"},
    {67, "Home/topscore3a.png"},
    {68, "Home/topscore3b.png"},
    {69, "Home/topscoreBack.png"},
    {70, "Home/topscoreBack2.png"},
    {71, "Home/topscoreText.png"},
    {72, "Home/topscoreBg.png"},
    {74, "Home/optionText.png"},
    {75, "Home/backAgainBg.png"},
    {78, "Home/playBgRotate.png"},
    {79, "Home/dailyReward.png"},
    {80, "Home/dailyReward2.png"},
    {81, "Home/privacyPolicy.png"},
    {82, "Home/privacyPolicy2.png"},
    {83, "Home/termsOfService.png"},
    {84, "Home/termsOfService2.png"},
    {85, "Home/settingsText.png"},
    {86, "Home/acceptGame_text.png"},
    {87, "Home/acceptGame_acceptBtn.png"},
    {88, "Home/acceptGame_acceptBtn2.png"},
    {89, "Home/acceptGame_privacyBtn.png"},
    {90, "Home/acceptGame_privacyBtn2.png"},
    {91, "Home/acceptGame_termsBtn.png"},
    {92, "Home/acceptGame_termsBtn2.png"},
    {93, "Home/help.png"},
    {94, "Home/help2.png"},
    {95, "Home/luckyWheel.png"},
    {96, "Home/luckyWheel2.png"},
    {97, "Home/luckyWheel_noti.png"},
};

// Keys 0 to 16 have no gap, but unlike the number tables this one has no fallback, so 17 is an
// error and not a default picture.
constexpr ImageEntry kTutorialTable[] = {
    {0, "Tutorial/hand.png"},      {1, "Tutorial/hand2.png"},       {2, "Tutorial/play.png"},
    {3, "Tutorial/play2.png"},     {4, "Tutorial/next.png"},        {5, "Tutorial/next2.png"},
    {6, "Tutorial/helpText1.png"}, {7, "Tutorial/helpText2.png"},   {8, "Tutorial/textDrag.png"},
    {9, "Tutorial/textTap.png"},   {10, "Tutorial/textAgain.png"},  {11, "Tutorial/textDone.png"},
    {12, "Tutorial/playBg.png"},   {13, "Tutorial/slot2light.png"}, {14, "Tutorial/bg.png"},
    {15, "Tutorial/skip.png"},     {16, "Tutorial/skip2.png"},
};

constexpr ImageEntry kLogoTable[] = {
    {1, "Logo/circle.png"},
    {2, "Logo/line.png"},
};

// Compares each row with the one before it, which is enough to order the whole table. It is
// constexpr so that the static_assert below can call it. An empty table or a single row passes,
// because the loop starts at 1 and does not run.
constexpr bool sortedAndUnique(std::span<const ImageEntry> entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Equal keys fail as well as falling ones. With two rows under one key the binary search
        // would return the first and the second could never be reached.
        if (entries[i - 1].key >= entries[i].key) {
            return false;
        }
    }
    return true;
}

// Tests the prefix only, so whether the named file exists is not known here. The folder has to
// include its closing slash: "Game/" refuses a path in a folder such as "Game2/", which a bare
// "Game" would let through.
constexpr bool allIn(std::span<const ImageEntry> entries, std::string_view folder) {
    return std::all_of(entries.begin(), entries.end(), [folder](const ImageEntry& e) {
        return std::string_view(e.path).starts_with(folder);
    });
}

// The enumerators count from 0 and serve directly as subscripts of kTables, so kLogo is 11 and
// picks the twelfth row. A table added, removed or moved here needs the same change in kTables at
// the same position; the compile-time check below does not compare the two orders.
enum TableIndex : std::size_t {
    kDefault,
    kVongQuayMayMan,
    kWatchAnAds,
    kGame,
    kEffectCut,
    kNumber,
    kNumberCircle,
    kNumberLine,
    kEffectRemove,
    kHome,
    kTutorial,
    kLogo,
};

// Each array turns into a span that carries its length, so a new row in an array needs no change
// here. The spans point at the arrays above and copy nothing. The folder cannot tell tables apart,
// since five of them share "Game/"; the position in this list does. Setting the last field to true
// requires a row with key 19 in that table.
constexpr ImageTable kTables[] = {
    {"getImgDefault", "Default/", kDefaultTable, false},
    {"getImgVongQuayMayMan", "LuckyWheel/", kVongQuayMayManTable, false},
    {"getImgWatchAnAds", "WatchAds/", kWatchAnAdsTable, false},
    {"getImgGame", "Game/", kGameTable, false},
    {"getImgEffectCut", "Game/", kEffectCutTable, false},
    {"getImgNumber", "Game/", kNumberTable, true},
    {"getImgNumberCircle", "Game/", kNumberCircleTable, true},
    {"getImgNumberLine", "Game/", kNumberLineTable, true},
    {"getImgEffectRemove", "Remove/", kEffectRemoveTable, false},
    {"getImgHome", "Home/", kHomeTable, false},
    {"getImgTutorial", "Tutorial/", kTutorialTable, false},
    {"getImgLogo", "Logo/", kLogoTable, false},
};

// A plain scan, so its answer does not depend on the rows being sorted, which the same
// static_assert is still proving.
constexpr bool hasKey(std::span<const ImageEntry> entries, std::int32_t key) {
    return std::any_of(entries.begin(), entries.end(),
                       [key](const ImageEntry& e) { return e.key == key; });
}

// The lookup relies on sorted keys, every path in its table's folder and key 19 wherever it
// is the fallback: a misplaced row must not compile.
static_assert(std::all_of(std::begin(kTables), std::end(kTables), [](const ImageTable& t) {
    // The three conditions hold for each table in turn. The last reads as "if the flag is set, key
    // 19 exists": a table without the flag passes at once, so kLogoTable may do without that key.
    return sortedAndUnique(t.entries) && allIn(t.entries, t.folder) &&
           (!t.fallsBackTo19 || hasKey(t.entries, 19));
}));

// Binary search, right only while the keys rise. The result points into the constant table, so it
// stays valid and must not be freed; nullptr means the key is absent.
const ImageEntry* find(const ImageTable& table, std::int32_t key) {
    // Stops at the first row whose key is not less than the one wanted. That row is only a
    // candidate: in kGameTable key 9 stops at the row of 10, and key 500 runs past the last row,
    // 472.
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(), key,
                               [](const ImageEntry& e, std::int32_t k) { return e.key < k; });
    // The end test has to come first, because a key above the last row leaves nothing to
    // dereference. The comparison then turns down a near miss such as 10 for 9.
    return it != table.entries.end() && it->key == key ? &*it : nullptr;
}

// The path for every getter: exact key first, then key 19 if the table allows it, then the error
// branch. For kNumber, 7 gives number7.png at once, while 25 and -1 both end at number19.png. For
// kGame, 9 has neither a row nor a fallback and reaches the assert. index is used as a subscript
// unchecked, so it must be one of the enumerators.
const char* lookup(TableIndex index, std::int32_t key) {
    const ImageTable& table = kTables[index];
    if (const ImageEntry* e = find(table, key)) {
        return e->path;
    }
    // Key 19 is always there when it is the fallback (checked above at compile time).
    if (const ImageEntry* fallback = table.fallsBackTo19 ? find(table, 19) : nullptr) {
        // A fallback is silent in debug builds too: no message is printed and no assert fires, so
        // an out-of-range number shows up only as the picture of 19.
        return fallback->path;
    }
#ifndef NDEBUG
    // Printed before the assert, because the assert text is fixed and cannot carry the getter's
    // name or the key. Both go away together when NDEBUG is defined.
    std::fprintf(stderr, "%s(%d): no picture under this key\n", table.getter, key);
#endif
    // A string literal is a non-null pointer, so negating it is false and the assert fires
    // whenever it is reached; the words then appear in its message.
    assert(!"a screen asked for a picture key that its table does not list");
    // Reached when NDEBUG is defined. The result is an empty string and not a null pointer, so
    // appendImagePaths() can still build a std::string from it.
    return kMissingImagePath;
}

}  // namespace

// Like its siblings it fixes the table and leaves the rest to lookup(). All of them share one
// signature, which lets ImageKeys::getter point to any of them; a changed parameter or return type
// would break that.
const char* getImgDefault(std::int32_t key) {
    return lookup(kDefault, key);
}
const char* getImgVongQuayMayMan(std::int32_t key) {
    return lookup(kVongQuayMayMan, key);
}
const char* getImgWatchAnAds(std::int32_t key) {
    return lookup(kWatchAnAds, key);
}
// Covers only kGameTable, not every path in Game/: the cut pieces and the three number families
// have getters of their own.
const char* getImgGame(std::int32_t key) {
    return lookup(kGame, key);
}
const char* getImgEffectCut(std::int32_t key) {
    return lookup(kEffectCut, key);
}
// The caller gets no sign of a fallback: 19 and 22 return the same path, so code that must tell
// them apart has to check the range itself.
const char* getImgNumber(std::int32_t key) {
    return lookup(kNumber, key);
}
const char* getImgNumberCircle(std::int32_t key) {
    return lookup(kNumberCircle, key);
}
const char* getImgNumberLine(std::int32_t key) {
    return lookup(kNumberLine, key);
}
const char* getImgEffectRemove(std::int32_t key) {
    return lookup(kEffectRemove, key);
}
const char* getImgHome(std::int32_t key) {
    return lookup(kHome, key);
}
const char* getImgTutorial(std::int32_t key) {
    return lookup(kTutorial, key);
}
const char* getImgLogo(std::int32_t key) {
    return lookup(kLogo, key);
}

// A view of the constant array, not a copy, so it can be kept for as long as the program runs.
// Positions in it match TableIndex, which is private to this source.
std::span<const ImageTable> imageTables() {
    return kTables;
}

// Adds to what paths already holds and does not remove duplicates: keys 14 and 18 of getImgGame
// put botBg.png in twice. An empty list of tables or keys adds nothing. The vector may reallocate,
// so references into it do not survive the call.
void appendImagePaths(std::vector<std::string>& paths, std::span<const ImageKeys> tables) {
    for (const ImageKeys& table : tables) {
        for (const std::int32_t key : table.keys) {
            // The getter is called without a null test, so each ImageKeys must have one set. A key
            // without a path stops a debug build here; with NDEBUG it adds an empty string, which
            // keeps one entry for each key.
            paths.emplace_back(table.getter(key));
        }
    }
}
