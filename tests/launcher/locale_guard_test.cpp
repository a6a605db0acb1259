// The launcher's setlocale, linked and exported here as in the launcher: a locale name one
// thread read stays whole while another thread sets the locale again and again (glibc frees
// the name it handed out, and the freed block is soon written over), every name read in the
// middle of that is whole, and failures come back as glibc gives them.
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstring>
#include <string>
#include <thread>

namespace {

class LocaleGuardTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(LocaleGuardTest, ANameReadOnOneThreadOutlivesChangesOnAnother) {
    const char* held = std::setlocale(LC_ALL, nullptr);
    ASSERT_STREQ(held, "C.UTF-8");
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // Names read here while the other thread sets the locale are one of the two, whole.
    std::thread reader([&] {
        while (!stop.load()) {
            const std::string name = std::setlocale(LC_CTYPE, nullptr);
            if (name != "C" && name != "C.UTF-8") {
                ++torn;
            }
        }
    });
    std::thread setter([] {
        for (int i = 0; i < 2000; ++i) {
            std::setlocale(LC_ALL, "C");
            std::setlocale(LC_ALL, "C.UTF-8");
        }
        std::setlocale(LC_ALL, "C");
    });
    setter.join();
    stop.store(true);
    reader.join();
    EXPECT_STREQ(held, "C.UTF-8");
    EXPECT_EQ(torn.load(), 0);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST_F(LocaleGuardTest, FailuresAreGlibcsAndLeaveTheLocale) {
    EXPECT_EQ(std::setlocale(LC_ALL, "no_SUCH.locale"), nullptr);
    EXPECT_EQ(std::setlocale(-1, nullptr), nullptr);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
    // A name of one category is kept while another is asked for, as glibc keeps them.
    const char* numeric = std::setlocale(LC_NUMERIC, "C");
    ASSERT_NE(numeric, nullptr);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    EXPECT_STREQ(numeric, "C");
}

}  // namespace
