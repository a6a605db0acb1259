// The real host classes answering the library's calls: leaderboard, share, screen, the
// consent switch, the activity and the bound native callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/offscreen.h"
#include "host/launcher.h"
#include "host/leaderboard_overlay.h"
#include "jvm_environment.h"
#include "platform/app_utils.h"
#include "platform/game_center.h"
#include "platform/jni_host.h"
#include "platform/native_bridge.h"
#include "platform/screen_utils.h"

namespace {

// Built on each call because the writable directory gets its name only when the test environment
// is set up, after static initialisation.
std::string leaderboardFile() {
    return testWritableDir() + "/leaderboard.txt";
}

// Asks the Java class for the board text through the bridge, so the tests judge what reached the
// host and not what the C++ side believes it sent.
std::string lastShownBoard() {
    return NativeBridge::callStaticStringMethod(kPlayServiceClass, "lastShown");
}

// Gives each test an empty board and a fresh GameCenter. The JVM lives on for the whole run, so
// the old file has to go before init, which is expected to read the board back from it.
class Leaderboard : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(leaderboardFile());
        GameCenter::resetInstance();
        center = GameCenter::getInstance();
        ASSERT_NE(center, nullptr);
        center->init();
    }
    void TearDown() override { GameCenter::resetInstance(); }

    GameCenter* center = nullptr;
};

TEST_F(Leaderboard, SubmittedScoresAreShownBestFirstAndKept) {
    center->setDefaultLeaderboardId("CgkIquarnel_board");
    // Out of order, with a zero and a repeat, so that sorting, the lowest score and duplicates are
    // all covered by one board.
    for (int score : {1234, 0, 99999, 1234}) {
        center->submitScore(score);
    }
    center->showLeaderBoard();
    const std::string shown = lastShownBoard();
    EXPECT_NE(shown.find("Leaderboard CgkIquarnel_board"), std::string::npos) << shown;
    const auto best = shown.find("99,999");
    const auto middle = shown.find("1,234");
    // The spaces keep this from matching a zero inside a longer number or a date.
    const auto zero = shown.find(" 0 ");
    ASSERT_NE(best, std::string::npos) << shown;
    ASSERT_NE(middle, std::string::npos) << shown;
    ASSERT_NE(zero, std::string::npos) << shown;
    EXPECT_LT(best, middle);
    EXPECT_LT(middle, zero);
    // Searching from one past the first hit finds only a second entry of the same score.
    EXPECT_EQ(shown.find("1,234", middle + 1), std::string::npos) << "a repeated score counts once";

    // A new session reads the same board back from the writable directory.
    center->init();
    center->showLeaderBoard();
    EXPECT_EQ(lastShownBoard(), shown);
}

TEST_F(Leaderboard, BeforeAnIdIsSetTheHostReceivesAnEmptyOne) {
    EXPECT_EQ(center->getDefaultLeaderboardId(), "");
    center->submitScore(7);
    center->showLeaderBoard();
    const std::string shown = lastShownBoard();
    // With start position 0, rfind can match only at the very beginning, so this is a prefix
    // check: the line break follows the title directly when the id is empty.
    EXPECT_EQ(shown.rfind("Leaderboard\n", 0), 0u) << shown;
    EXPECT_NE(shown.find(" 7 "), std::string::npos) << shown;
}

TEST_F(Leaderboard, DamagedLinesOfTheFileAreSkipped) {
    {
        // The inner block closes the stream, which flushes the lines to disk before init reads
        // them.
        std::ofstream out(leaderboardFile());
        // Only the 500 and the 700 are well formed. The others have a score that is no number, no
        // fields at all, a negative score and a date that is no date.
        out << "board\t500\t2026-01-02\n"
            << "board\tnot-a-number\t2026-01-02\n"
            << "garbage\n"
            << "board\t-5\t2026-01-02\n"
            << "board\t600\tyesterday\n"
            << "board\t700\t2026-01-03\n";
    }
    center->init();
    center->showLeaderBoard("board");
    const std::string shown = lastShownBoard();
    EXPECT_LT(shown.find("700"), shown.find("500")) << shown;
    EXPECT_EQ(shown.find("600"), std::string::npos) << shown;
    // The title and two scores are parted by two line breaks; a damaged line let through would add
    // another.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2) << shown;
}

// On the desktop the shown board is also a modal panel over the game; a tap or the back
// key closes it and gives the game its touches back.
TEST_F(Leaderboard, ShownBoardIsAPanelOverTheGame) {
    engine::Offscreen::start({kScreenWidth, kScreenHeight});
    engine::Director& director = engine::Director::instance();
    center->submitScore(321);
    // The second round also shows that the panel opens again after it has been closed once.
    for (int close = 0; close < 2; ++close) {
        SCOPED_TRACE(close == 0 ? "tap" : "back key");
        center->showLeaderBoard();
        // The host hands the board over to the main thread: it opens with the next frame.
        engine::Offscreen::step();
        engine::Node* panel = host::leaderboardOverlay();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(director.isOverlayModal());
        if (close == 0) {
            engine::Offscreen::touchDown(0, {540, 1000});
            engine::Offscreen::touchUp(0, {540, 1000});
        } else {
            engine::Offscreen::key(engine::KEY_BACK);
        }
        // The input gets one frame to take effect before the panel is looked for.
        engine::Offscreen::step();
        EXPECT_EQ(host::leaderboardOverlay(), nullptr);
        EXPECT_FALSE(director.isOverlayModal());
    }
    engine::Offscreen::stop();
}

TEST(HostClasses, ShareOffersTextAndLink) {
    AppUtils::shareApp();
    const std::string shared =
        NativeBridge::callStaticStringMethod("com/zirevudezidi/utils/SocialShare", "lastShared");
    // Checks only that a link is there, so the wording of the shared text may change freely.
    EXPECT_NE(shared.find("https://"), std::string::npos) << shared;
}

TEST(HostClasses, ScreenSizeDensityAndConsentSwitch) {
    EXPECT_EQ(ScreenUtils::getScreenWidth(), kScreenWidth);
    EXPECT_EQ(ScreenUtils::getScreenHeight(), kScreenHeight);
    // The test environment sets a density of 2.625, and 320 * 2.625 = 840.
    EXPECT_EQ(NativeBridge::callStaticIntMethod("com/zirevudezidi/utils/ScreenUtils",
                                                "convertDpToPixel", 320),
              840);
    EXPECT_TRUE(
        NativeBridge::callStaticBooleanMethod("com/zirevudezidi/utils/Utils", "isUseConsentUMP"));
}

TEST(HostClasses, ActivityAndNativeCallbacksAreHandedOver) {
    JNIEnv* env = NativeBridge::getEnv();
    ASSERT_NE(env, nullptr);
    ASSERT_NE(NativeBridge::getActivity(), nullptr);
    EXPECT_EQ(JniHost::javaVM(), NativeBridge::getJavaVM());
    // Compares the reference handles themselves, so two different references to the same activity
    // would fail here.
    EXPECT_EQ(JniHost::activity(), NativeBridge::getActivity());
    jclass activityClass = env->FindClass("com/zirevudezidi/quarnel/AppActivity");
    ASSERT_NE(activityClass, nullptr);
    EXPECT_TRUE(env->IsInstanceOf(NativeBridge::getActivity(), activityClass));
    // FindClass returns a local reference, and the VM runs with -Xcheck:jni, whose reports fail
    // the test run, so it is released by hand.
    env->DeleteLocalRef(activityClass);

    const auto& unbound = host::HostLauncher::unboundNatives();
    // Natives are listed as the class path with slashes, a dot and the method name; reaching end()
    // means this one was bound.
    EXPECT_EQ(std::find(unbound.begin(), unbound.end(),
                        "com/zirevudezidi/utils/ScreenUtils.nativeSetSafeArea"),
              unbound.end());
}

TEST(HostClasses, OneJvmPerProcess) {
    // The test environment has already started the JVM, so another start must be refused and must
    // leave the running one up.
    EXPECT_FALSE(host::HostLauncher::start({}));
    EXPECT_TRUE(host::HostLauncher::isStarted());
}

}  // namespace
