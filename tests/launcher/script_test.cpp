// The script language: which lines parse (and what they say when they do not) and how the
// checks read the state dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "script/decimal.h"
#include "script/expr.h"
#include "script/script.h"

namespace {

// For a line that parses, the error text is not looked at and stays empty.
struct LineCase {
    const char* line;
    bool ok;
    const char* error;  // a part of the message when not ok
};

// Many bad lines differ from a good one in a single point, which shows the rule that refuses them:
// "wait 2.5" lacks the unit of "wait 2.5s", and "tap 400" lacks the second coordinate of "tap 400
// 640". A value with a space needs quotes, as "Game over" shows, and a comment may follow a
// command on the same line.
const LineCase kLines[] = {
    {"wait 2.5s", true, ""},
    {"wait 30f", true, ""},
    {"wait 2.5", false, "bad time"},
    {"wait -1s", false, "bad time"},
    {"until scene == GAME2VEXMORHome within 20s", true, ""},
    {"until scene == Logo within soon", false, "bad time limit"},
    {"frame 0.5s", true, ""},
    {"frame 0s", false, "frame takes"},
    {"tap pauseButton", true, ""},
    {"tap 400 640", true, ""},
    {"tap 400", false, "tap takes"},
    {"drag 0,0 0,1 1,2", true, ""},
    {"drag 0,6", false, "bad slot"},
    {"move", true, ""},
    {"move 0,0", false, "move takes nothing"},
    {"touch down 10 20", true, ""},
    {"touch cancel 10 20 3", true, ""},
    {"touch press 10 20", false, "touch takes"},
    {"key back", true, ""},
    {"key home up", true, ""},
    {"key menu", false, "key takes"},
    {"background", true, ""},
    {"foreground now", false, "takes nothing"},
    {"screenshot shot.png", true, ""},
    {"screenshot shot.jpg", false, "ending in .png"},
    {"dump state.json", true, ""},
    {"expect globals.kiv_score >= $globals.kiv_best-2", true, ""},
    {"expect labels.title == \"Game over\"  # a comment", true, ""},
    {"expect labels.title == Game over", false, "must be quoted"},
    {"expect scene is Logo", false, "unknown operator"},
    {"expect scene ==", false, "value is missing"},
    {"jump 3", false, "unknown command"},
};

// Numbers as options, scripts and recordings spell them, whatever the process's locale (the
// JVM sets it from the environment).
TEST(DecimalNumbers, ReadWholeDecimalsOnly) {
    // The value counts only where ok is true. A number has to fill the whole text, so a leading
    // space or a trailing unit fails, and 1e999, too large for a double, is refused instead of
    // becoming infinity.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"2", true, 2.0},  {"-0.25", true, -0.25}, {"+1e3", true, 1000.0}, {".5", true, 0.5},
        {"", false, 0},    {"+", false, 0},        {"1,5", false, 0},      {"0x10", false, 0},
        {"inf", false, 0}, {"nan", false, 0},      {"1e999", false, 0},    {" 2", false, 0},
        {"2s", false, 0},  {"+-2", false, 0},
    };
    for (const auto& c : cases) {
        // No case expects -7, so a parser that reports success without writing the result fails
        // the comparison below.
        double out = -7.0;
        EXPECT_EQ(script::parseDecimal(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value) << c.text;
        }
    }
}

TEST(DecimalNumbers, AreTheSameUnderADecimalCommaLocale) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quarnel-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Because the output name contains a slash, localedef writes the compiled locale to that path
    // and not to the system's locale store. Its messages are thrown away, so the exit status is
    // the only sign of failure.
    const std::string make =
        "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "localedef (package locales) could not make de_DE";
    // LOCPATH tells glibc where to look for compiled locales, so it has to be set before setlocale
    // asks for this one.
    setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // snprintf takes its decimal sign from the current locale, so "0,5" proves that the comma is
    // in force before the parser is tried.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the locale has no decimal comma: the test shows nothing";

    double out = 0.0;
    EXPECT_TRUE(script::parseDecimal("0.5", out));
    EXPECT_DOUBLE_EQ(out, 0.5);
    EXPECT_FALSE(script::parseDecimal("0,5", out));
    // 1/60 has no exact binary form. Nine significant digits, as in 0.0166666675, are enough to
    // bring back the same float, so the value read as a double and narrowed again must equal dt
    // exactly.
    const float dt = 1.0f / 60.0f;
    const std::string text = script::formatFloat(dt);
    EXPECT_EQ(text, "0.0166666675");
    ASSERT_TRUE(script::parseDecimal(text, out));
    EXPECT_EQ(static_cast<float>(out), dt);

    // Locale and environment belong to the whole process, so both are put back for the tests that
    // follow.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
}

TEST(ScriptLines, ParseOrSayWhatIsWrong) {
    for (const LineCase& c : kLines) {
        std::string error;
        const auto cmd = script::parseLine(c.line, error);
        EXPECT_EQ(cmd.has_value(), c.ok) << c.line << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        }
    }
}

TEST(ScriptLines, AWholeScriptNamesTheFileAndLineOfItsFirstBadLine) {
    std::string error;
    EXPECT_FALSE(script::parse("wait 1f\n\n# note\nwiat 2s\nfoo\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:4: unknown command 'wiat'");
    const auto ok = script::parse("wait 1f\n  # note\nexpect frame == 1\n", "dir/s.txt", error);
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->commands.size(), 2u);
    EXPECT_EQ(ok->commands[1].line, 3);
    EXPECT_EQ(ok->folder, "dir");
}

TEST(ScriptLines, AMissingFileOrAFolderCannotBeRead) {
    std::string error;
    EXPECT_FALSE(script::load("/nonexistent/s.txt", error));
    EXPECT_EQ(error, "/nonexistent/s.txt: cannot be read");
    // Here only the refusal is checked, not the wording.
    EXPECT_FALSE(script::load("/", error));
}

struct CheckCase {
    const char* expr;
    bool holds;
};

// The cases run against the dump in the test below. For 12.0001 the gap of 0.0001 is inside 12 *
// 1e-4 = 0.0012, while the 0.01 of 12.01 is not. A dollar sign reads another path, with an
// optional offset: $board.0.0+4 is 1 + 4 = 5. A missing path equals null, yet it fails other
// comparisons, even != in board.9.9 != 1. The label "1,234" is compared as text, so 1234 does not
// match it.
const CheckCase kChecks[] = {
    {"frame == 12", true},
    {"frame == 12.0001", true},  // within 1e-4 relative
    {"frame == 12.01", false},
    {"frame != 13", true},
    {"frame < 12", false},
    {"frame <= 12", true},
    {"time > 0.1", true},
    {"scene == GAME2VEXMORHome", true},
    {"scene == \"GAME2VEXMORHome\"", true},
    {"scene contains VEXMOR", true},
    {"scene excludes Logo", true},
    {"sounds has 7", true},
    {"sounds lacks 8", true},
    {"sounds.length == 3", true},
    {"sounds.last == 9", true},
    {"scene.length == 15", true},
    {"board.2.3 == 5", true},
    {"board.2.3 == $board.0.0+4", true},
    {"board.2.3 == $board.0.0-4", false},
    {"items.circleItem.visible == false", true},
    {"items.gone == null", true},
    {"items.circleItem == null", false},
    {"settings.g_isFirstLaunch == null", true},
    {"labels.score == 1,234", true},
    {"labels.score == 1234", false},
    {"board.9.9 != 1", false},
    {"scene < 3", false},
    {"frame == $nowhere", false},
};

TEST(ScriptChecks, ReadTheDumpAsWritten) {
    // Only the third row has a fourth entry, so board.2.3 finds the 5 only when the row index
    // comes first.
    const auto dump = nlohmann::json::parse(R"({
        "frame": 12, "time": 0.2, "scene": "GAME2VEXMORHome", "sounds": [7, 3, 9],
        "board": [[1, 1, 1], [1, 1, 1], [1, 1, 1, 5]],
        "items": {"circleItem": {"visible": false}}, "settings": {},
        "labels": {"score": "1,234"}})");
    for (const CheckCase& c : kChecks) {
        std::string error;
        const auto expr = script::parseExpr(c.expr, error);
        ASSERT_TRUE(expr) << c.expr << ": " << error;
        const script::Result r = script::evaluate(*expr, dump);
        EXPECT_EQ(r.holds, c.holds) << c.expr << " got " << r.got;
    }
}

// The value found is written as JSON, so a string keeps its quotes and a number has none. A path
// that leads nowhere gets words instead, which cannot be mistaken for a stored null.
TEST(ScriptChecks, AFailureShowsTheValueFound) {
    std::string error;
    const auto dump = nlohmann::json::parse(R"({"scene": "Logo", "fields": {"tileScale": 0.5}})");
    EXPECT_EQ(script::evaluate(*script::parseExpr("scene == Home", error), dump).got, "\"Logo\"");
    EXPECT_EQ(script::evaluate(*script::parseExpr("fields.tileScale > 1", error), dump).got, "0.5");
    EXPECT_EQ(script::evaluate(*script::parseExpr("fields.size > 1", error), dump).got,
              "nothing (no such path)");
}

}  // namespace
