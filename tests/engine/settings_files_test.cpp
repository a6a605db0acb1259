/*
 * Tests what the engine keeps on disk and takes from its surroundings: boolean settings, the
 * writable and resource folders, whole-file writes and the filter for addresses to open. The
 * settings tests follow one pattern: change a value, reload the store, then read it, so that the
 * answer comes from the file and not from memory. The settings, the folder paths, the recorded
 * addresses, the environment and the working folder are shared state, so tests set up or restore
 * what they depend on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/url.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::FileUtils;
using engine::Settings;

class SettingsFilesTest : public EngineTest {};

TEST_F(SettingsFilesTest, SettingsSurviveARestart) {
    EXPECT_TRUE(Settings::getBool("g_isFirstLaunch", true));
    Settings::setBool("g_isFirstLaunch", false);
    Settings::setBool("kiv_showTuto", true);
    Settings::reload();
    // Each default is the opposite of the stored value, so a key that was lost would show up as a
    // failure.
    EXPECT_FALSE(Settings::getBool("g_isFirstLaunch", true));
    EXPECT_TRUE(Settings::getBool("kiv_showTuto", false));
    EXPECT_TRUE(Settings::getBool("absent", true));
    EXPECT_TRUE(std::filesystem::exists(Settings::filePath()));
    // The temporary file used for writing must not be left behind once the write is finished.
    EXPECT_FALSE(std::filesystem::exists(Settings::filePath() + ".tmp"));
}

// A write that fails (here: its temporary cannot be made, as on a full disk) is not lost:
// the next change, even to the same value, or a flush writes the whole store.
TEST_F(SettingsFilesTest, AFailedWriteIsTriedAgain) {
    Settings::setBool("kiv_hasSound", true);
    const std::filesystem::path blocker = Settings::filePath() + ".tmp";
    // A directory under the temporary's name makes creating that file fail, even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directory(blocker);
    Settings::setBool("kiv_showTuto", false);
    Settings::reload();
    // Reload dropped the false held in memory and the file never received it, so the default true
    // comes back.
    EXPECT_TRUE(Settings::getBool("kiv_showTuto", true)) << "the blocked write reached the file";

    // This write is blocked again, which leaves false in memory but not in the file. Setting the
    // same value once the blocker is gone must therefore still write, although nothing changes in
    // memory.
    Settings::setBool("kiv_showTuto", false);
    std::filesystem::remove(blocker);
    Settings::setBool("kiv_showTuto", false);
    Settings::reload();
    EXPECT_FALSE(Settings::getBool("kiv_showTuto", true));
    EXPECT_TRUE(Settings::getBool("kiv_hasSound", false));

    std::filesystem::create_directory(blocker);
    Settings::setBool("g_isFirstLaunch", false);
    std::filesystem::remove(blocker);
    // Here no further setBool follows the blocked one, so flush alone has to bring the value to
    // the file.
    Settings::flush();
    Settings::reload();
    EXPECT_FALSE(Settings::getBool("g_isFirstLaunch", true));
}

TEST_F(SettingsFilesTest, ADamagedSettingsFileIsSetAsideAndReadAsEmpty) {
    Settings::setBool("kiv_showTuto", false);
    { std::ofstream(Settings::filePath()) << "{\"kiv_showTuto\": fa"; }
    Settings::reload();
    // The cut-off text was about to say false; getting the default true shows that nothing of it
    // was used.
    EXPECT_TRUE(Settings::getBool("kiv_showTuto", true));
    Settings::setBool("g_isFirstLaunch", false);
    // Checked after a new write, so the set-aside copy has to survive the store being saved again.
    EXPECT_TRUE(std::filesystem::exists(Settings::filePath() + ".damaged"));
    Settings::reload();
    EXPECT_FALSE(Settings::getBool("g_isFirstLaunch", true));
}

// Sets an environment variable for the life of the object (nullopt: unset).
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable is changed.
            old_ = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again and not left as an empty one.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SettingsFilesTest, WritableDirectoryFollowsXdgDataHomeOnlyWhenAbsolute) {
    FileUtils::setWritablePath("");
    const std::string home = (dir() / "home").string();
    const std::string xdg = (dir() / "xdg").string();
    // HOME points into the test's folder, so the fallback path does not touch the user's real
    // home.
    EnvVar homeVar("HOME", home);
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // An unset or relative XDG_DATA_HOME falls back to .local/share under HOME. An absolute one is
    // used, and a trailing slash on it does not end up doubled.
    const Case cases[] = {
        {std::nullopt, home + "/.local/share/quarnel/"},
        {"", home + "/.local/share/quarnel/"},
        {"relative/dir", home + "/.local/share/quarnel/"},
        {xdg, xdg + "/quarnel/"},
        {xdg + "/", xdg + "/quarnel/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        // Lives for one pass of the loop, so each case starts from the original value.
        EnvVar xdgVar("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(FileUtils::writablePath(), c.expected);
        // The test never makes this folder itself: asking for the path has to create it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    // A path set explicitly wins over the environment and gains a closing slash.
    FileUtils::setWritablePath(xdg + "/custom");
    EXPECT_EQ(FileUtils::writablePath(), xdg + "/custom/");
}

TEST_F(SettingsFilesTest, ResourcePathsAndAtomicWrites) {
    FileUtils::setResourceRoot("");
    {
        EnvVar res("QUARNEL_RES_DIR", "/opt/res");
        EXPECT_EQ(FileUtils::resourceRoot(), "/opt/res/");
        EXPECT_EQ(FileUtils::fullPath("Game/pause.png"), "/opt/res/Game/pause.png");
        // An absolute path is returned as it is, without the resource root in front.
        EXPECT_EQ(FileUtils::fullPath("/abs/x.png"), "/abs/x.png");
    }
    FileUtils::setResourceRoot(dir().string());
    const std::string file = (dir() / "f.txt").string();
    ASSERT_TRUE(FileUtils::writeFileAtomically(file, "one"));
    // The second write replaces the content, so the file reads "two" and not "onetwo".
    ASSERT_TRUE(FileUtils::writeFileAtomically(file, "two"));
    std::string text;
    ASSERT_TRUE(FileUtils::readFile(file, text));
    EXPECT_EQ(text, "two");
    // Missing parent folders are not created; the write reports failure.
    EXPECT_FALSE(FileUtils::writeFileAtomically((dir() / "no/such/dir/f").string(), "x"));
    EXPECT_FALSE(FileUtils::readFile((dir() / "absent").string(), text));
}

// A root given relative to the working folder (--res build/res) loads the same pictures.
TEST_F(SettingsFilesTest, PicturesLoadUnderARelativeResourceRoot) {
    writePicture("tile.png", 12, 10, {255, 0, 0, 255});
    const std::filesystem::path cwd = std::filesystem::current_path();
    // From the parent folder, the last part of the test folder's path is enough to reach it, which
    // makes a valid relative root.
    std::filesystem::current_path(dir().parent_path());
    FileUtils::setResourceRoot(dir().filename().string());
    auto sprite = engine::Sprite::create("tile.png");
    // The working folder belongs to the whole process, so it is put back before the checks.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(sprite->getContentSize().width, 12.0f);
    EXPECT_EQ(sprite->getContentSize().height, 10.0f);
}

TEST_F(SettingsFilesTest, OnlyWebAddressesAreHandedToTheOpener) {
    // Besides other schemes, a plain path and an option-like word, the list holds an https address
    // with a line break in it: a good beginning alone is not enough.
    for (const char* url : {"file:///etc/passwd", "/usr/bin/xterm", "--help", "javascript:x",
                            "https://example.org/\nsecond", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(engine::openUrl(url));
    }
}

// Offscreen (tests, scripted runs) no browser starts: the accepted addresses are recorded.
TEST_F(SettingsFilesTest, OffscreenAddressesAreRecordedNotOpened) {
    engine::clearOpenedUrls();
    EXPECT_TRUE(engine::openUrl("https://example.org/privacy"));
    EXPECT_FALSE(engine::openUrl("file:///etc/passwd"));
    EXPECT_TRUE(engine::openUrl("mailto:someone@example.org"));
    // Comparing the whole list proves the order of the calls and that the refused address was not
    // recorded.
    EXPECT_EQ(engine::openedUrls(), (std::vector<std::string>{"https://example.org/privacy",
                                                              "mailto:someone@example.org"}));
}

// The settings store lists what it holds, in key order, for the state dump.
TEST_F(SettingsFilesTest, SettingsListTheirKeysInOrder) {
    Settings::setBool("kiv_showTuto", false);
    Settings::setBool("g_isFirstLaunch", true);
    // The keys were set in the opposite order, so this listing cannot simply be the order of
    // insertion.
    EXPECT_EQ(Settings::entries(), (std::vector<std::pair<std::string, bool>>{
                                       {"g_isFirstLaunch", true}, {"kiv_showTuto", false}}));
}

}  // namespace
}  // namespace enginetest
