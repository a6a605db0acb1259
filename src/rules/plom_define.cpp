// Every global of the game state with its initial value, and the geometric helpers.

#include "rules/plom_define.h"

#include <algorithm>
#include <cmath>

std::int32_t kiv_arrPlom_current[PLOMDefine::ROWS][PLOMDefine::COLS] = {};
bool kiv_arrPlom_coin[PLOMDefine::ROWS][PLOMDefine::COLS] = {};
bool kiv_arrPlom_change[PLOMDefine::ROWS][PLOMDefine::COLS] = {};
bool kiv_arrPlom_visit[PLOMDefine::ROWS][PLOMDefine::COLS] = {};

std::int64_t kiv_score = 0;
std::int64_t kiv_scoreNew = 0;
std::int64_t kiv_best = 0;
std::int64_t kiv_coin = 100;
std::int64_t kiv_coinValue1Remove = 20;
std::int64_t kiv_coinValue3Swap = 20;
std::int32_t kiv_curMaxNumber = 2;
std::int32_t kiv_niceMaxNumber = 7;
std::int32_t kiv_nHint = 3;

std::int32_t kiv_nSpin = 0;
std::int32_t kiv_progressBar = 0;
float kiv_dt = 0.0f;

bool kiv_hasSound = true;
bool kiv_hasMusic = false;
std::int32_t kiv_style = 9;
std::array<std::string, PLOMDefine::BACKGROUND_COUNT> imgBgKIV;
std::int32_t kiv_countLaunch = 1;
std::int32_t kiv_typeBot = 1;

float kiv_scrWidth = 800.0f;
float kiv_scrHeight = 1280.0f;
float kiv_rate = 0.0f;
float kiv_rateScale = 1.0f;
float kiv_wSlot = 60.0f;
float kiv_hSlot = 60.0f;
float kiv_1part2Slot = 30.0f;
float kiv_1part4Slot = 15.0f;

std::int32_t kiv_stateGame = kStatePlay;
bool kiv_isHomeScreen = false;
bool kiv_showTuto = false;
bool g_isFirstLaunch = false;
bool kiv_isShowGDPR = false;
bool kiv_canUseVideoAds = false;
std::string g_sdFolder;
std::int32_t m_countLostAds = 1;
bool m_doOnceAds = true;

char strCurScore[20] = {};
char strCurScore2[20] = {};

float dodaiAB(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float gocAB(float x1, float y1, float x2, float y2) {
    const float distance = dodaiAB(x1, y1, x2, y2);
    if (distance == 0.0f) {
        return 0.0f;
    }
    // pi as a float, widened: the angles must come out exactly as the game has always had them.
    constexpr double kPi = 3.1415927410125732;
    // Rounding can put the ratio a hair above 1, where arcsine has no value.
    const double ratio = std::min(1.0, double{std::fabs(y2 - y1)} / double{distance});
    const double t = std::asin(ratio) * 180.0 / kPi;
    double angle = 0.0;
    if (y2 >= y1) {
        angle = x1 <= x2 ? t : 180.0 - t;
    } else {
        angle = x1 > x2 ? 180.0 + t : 360.0 - t;
    }
    return static_cast<float>(angle);
}
