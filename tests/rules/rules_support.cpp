// Helpers of the rules tests.

#include "rules_support.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace rules_test {

namespace {

// The board arrays and the tests' 6 x 6 tables, copied either way.
template <typename T>
std::array<std::array<T, 6>, 6> gridOf(const T (&grid)[6][6]) {
    std::array<std::array<T, 6>, 6> copy{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            copy[r][c] = grid[r][c];
        }
    }
    return copy;
}

// Taking the array by reference lets the compiler deduce T and accepts only 6 x 6 tables. Built-in
// arrays cannot be assigned, so the copy goes slot by slot.
template <typename T>
void setGrid(T (&grid)[6][6], const std::array<std::array<T, 6>, 6>& from) {
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            grid[r][c] = from[r][c];
        }
    }
}

}  // namespace

// Writes the values only. Coin and change marks keep their state, so a test that depends on them
// sets them itself.
void setBoard(const Board& b) {
    setGrid(kiv_arrPlom_current, b);
}

Board board() {
    return gridOf(kiv_arrPlom_current);
}

void setCoins(const Marks& m) {
    setGrid(kiv_arrPlom_coin, m);
}

Marks coins() {
    return gridOf(kiv_arrPlom_coin);
}

Marks changeMarks() {
    return gridOf(kiv_arrPlom_change);
}

// The value depends on the parity of row and column: 10 and 11 in even rows, 12 and 13 in odd
// ones. Any two neighbours, diagonal ones included, differ in at least one parity and so in value:
// around (2, 2) = 10 lie only 11, 12 and 13.
Board noMatchBoard() {
    Board b{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            b[r][c] = 10 + (r % 2) * 2 + (c % 2);
        }
    }
    return b;
}

// Records the first count draws for the seed and then seeds again, so the code under test receives
// exactly the recorded sequence. Build it directly before that code, because a tape made later
// starts the generator over.
RandTape::RandTape(unsigned seed, std::size_t count) {
    std::srand(seed);
    draws_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        draws_.push_back(std::rand());
    }
    std::srand(seed);
}

int RandTape::next() {
    // The checked access throws when a test asks for more draws than were recorded, instead of
    // reading past the end.
    return draws_.at(pos_++);
}

// Works out the tile for a raw draw r. Values run from 1 to band + 2, with weights that fall by 20
// per step down to 50. Band 1 has 90, 70 and 50, together 210: a draw of 300 leaves 90, which is
// not below 90 but is below 160, so the tile is 2.
std::int32_t expectedHex(int band, int r) {
    const int top = band + 2;
    int modulus = 0;
    for (int v = 1; v <= top; ++v) {
        modulus += 50 + 20 * (top - v);
    }
    r %= modulus;
    int bound = 0;
    for (int v = 1; v <= top; ++v) {
        bound += 50 + 20 * (top - v);
        if (r < bound) {
            return v;
        }
    }
    // For a draw from rand the loop has already returned, since the last bound equals the modulus.
    return top;
}

int bandOfScore(std::int64_t score) {
    constexpr std::int64_t kUpper[] = {500, 1200, 2400, 5400, 10000, 22000, 48000, 100000};
    int band = 1;
    for (std::int64_t upper : kUpper) {
        // The limits are inclusive and must stay in ascending order. 1201 passes 500 and 1200 and
        // stops at 2400, which gives band 3; anything above 100000 passes them all and gives 9.
        if (score <= upper) {
            return band;
        }
        ++band;
    }
    return 9;
}

// A snapshot of the game's globals for one test. A global added here also needs a line in SetUp
// and one in TearDown, or its changes leak into the next test.
struct RulesTest::Saved {
    std::int32_t current[6][6];
    bool coin[6][6], change[6][6], visit[6][6];
    std::int64_t score, scoreNew, best, coins, removePrice, swapPrice;
    std::int32_t curMax, niceMax, nHint, nSpin, progress, style, countLaunch, typeBot, state,
        countLostAds;
    float dt, scrWidth, scrHeight, rate, rateScale, wSlot, hSlot, part2, part4;
    bool hasSound, hasMusic, isHome, showTuto, firstLaunch, gdpr, videoAds, doOnceAds;
    std::string sdFolder;
};

// Saves the globals without resetting them, so a test starts from the values the process holds and
// has to set what it depends on. A derived fixture must call this before it changes anything.
void RulesTest::SetUp() {
    saved_ = std::make_shared<Saved>();
    Saved& s = *saved_;
    // The 6 x 6 arrays lie in memory as 36 consecutive elements, so one flat copy takes the whole
    // table.
    std::copy(&kiv_arrPlom_current[0][0], &kiv_arrPlom_current[0][0] + 36, &s.current[0][0]);
    std::copy(&kiv_arrPlom_coin[0][0], &kiv_arrPlom_coin[0][0] + 36, &s.coin[0][0]);
    std::copy(&kiv_arrPlom_change[0][0], &kiv_arrPlom_change[0][0] + 36, &s.change[0][0]);
    std::copy(&kiv_arrPlom_visit[0][0], &kiv_arrPlom_visit[0][0] + 36, &s.visit[0][0]);
    s.score = kiv_score;
    s.scoreNew = kiv_scoreNew;
    s.best = kiv_best;
    s.coins = kiv_coin;
    s.removePrice = kiv_coinValue1Remove;
    s.swapPrice = kiv_coinValue3Swap;
    s.curMax = kiv_curMaxNumber;
    s.niceMax = kiv_niceMaxNumber;
    s.nHint = kiv_nHint;
    s.nSpin = kiv_nSpin;
    s.progress = kiv_progressBar;
    s.style = kiv_style;
    s.countLaunch = kiv_countLaunch;
    s.typeBot = kiv_typeBot;
    s.state = kiv_stateGame;
    s.countLostAds = m_countLostAds;
    s.dt = kiv_dt;
    s.scrWidth = kiv_scrWidth;
    s.scrHeight = kiv_scrHeight;
    s.rate = kiv_rate;
    s.rateScale = kiv_rateScale;
    s.wSlot = kiv_wSlot;
    s.hSlot = kiv_hSlot;
    s.part2 = kiv_1part2Slot;
    s.part4 = kiv_1part4Slot;
    s.hasSound = kiv_hasSound;
    s.hasMusic = kiv_hasMusic;
    s.isHome = kiv_isHomeScreen;
    s.showTuto = kiv_showTuto;
    s.firstLaunch = g_isFirstLaunch;
    s.gdpr = kiv_isShowGDPR;
    s.videoAds = kiv_canUseVideoAds;
    s.doOnceAds = m_doOnceAds;
    s.sdFolder = g_sdFolder;

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together give each test its own folder, also when several
    // test processes run at once.
    std::string name = std::string("quarnel-rules-") + std::to_string(::getpid()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise be read as nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so files from an earlier run may still lie here and would be taken
    // for a saved game.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Points the game's save folder at the test's own one. The previous path is already in the
    // snapshot.
    g_sdFolder = dir_.string();
}

void RulesTest::TearDown() {
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // keep the globals below from being restored.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    const Saved& s = *saved_;
    std::copy(&s.current[0][0], &s.current[0][0] + 36, &kiv_arrPlom_current[0][0]);
    std::copy(&s.coin[0][0], &s.coin[0][0] + 36, &kiv_arrPlom_coin[0][0]);
    std::copy(&s.change[0][0], &s.change[0][0] + 36, &kiv_arrPlom_change[0][0]);
    std::copy(&s.visit[0][0], &s.visit[0][0] + 36, &kiv_arrPlom_visit[0][0]);
    kiv_score = s.score;
    kiv_scoreNew = s.scoreNew;
    kiv_best = s.best;
    kiv_coin = s.coins;
    kiv_coinValue1Remove = s.removePrice;
    kiv_coinValue3Swap = s.swapPrice;
    kiv_curMaxNumber = s.curMax;
    kiv_niceMaxNumber = s.niceMax;
    kiv_nHint = s.nHint;
    kiv_nSpin = s.nSpin;
    kiv_progressBar = s.progress;
    kiv_style = s.style;
    kiv_countLaunch = s.countLaunch;
    kiv_typeBot = s.typeBot;
    kiv_stateGame = s.state;
    m_countLostAds = s.countLostAds;
    kiv_dt = s.dt;
    kiv_scrWidth = s.scrWidth;
    kiv_scrHeight = s.scrHeight;
    kiv_rate = s.rate;
    kiv_rateScale = s.rateScale;
    kiv_wSlot = s.wSlot;
    kiv_hSlot = s.hSlot;
    kiv_1part2Slot = s.part2;
    kiv_1part4Slot = s.part4;
    kiv_hasSound = s.hasSound;
    kiv_hasMusic = s.hasMusic;
    kiv_isHomeScreen = s.isHome;
    kiv_showTuto = s.showTuto;
    g_isFirstLaunch = s.firstLaunch;
    kiv_isShowGDPR = s.gdpr;
    kiv_canUseVideoAds = s.videoAds;
    m_doOnceAds = s.doOnceAds;
    g_sdFolder = s.sdFolder;
}

}  // namespace rules_test
