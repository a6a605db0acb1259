// The launcher's command line: what each option sets, and the one line a bad one gets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options.h"

namespace {

// The arguments of one command line, split at spaces.
std::optional<launcher::Options> parseArgs(const std::string& line, std::string& error) {
    // Stands in for the program name that a real command line carries at index 0.
    std::vector<std::string> args{"quarnel"};
    std::istringstream in(line);
    // Extraction skips runs of spaces, so an argument given through this helper can be neither
    // empty nor contain a space.
    for (std::string a; in >> a;) {
        args.push_back(a);
    }
    // The pointers lead into the strings of args. They are taken only once args is full, since a
    // later push_back could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return launcher::parse(static_cast<int>(argv.size()), argv.data(), error);
}

std::string property(const launcher::Options& o, const std::string& key) {
    for (const auto& [k, v] : o.consent) {
        if (k == key) {
            return v;
        }
    }
    return "<none>";
}

// No size or density is given, so 800x1280 and 2.0 are the defaults. The manual clock has to show
// up twice, in the ads settings and as a consent property. The seed uses the joined form,
// --seed=42, the frame count the form with a space.
TEST(LauncherOptions, OffscreenRunsAreDeterministicByDefault) {
    std::string error;
    const auto o = parseArgs("--offscreen --frames 10 --seed=42", error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 1280);
    EXPECT_TRUE(o->ads.manualClock);
    EXPECT_EQ(o->ads.seed, 42u);
    EXPECT_FLOAT_EQ(o->ads.density, 2.0f);
    EXPECT_EQ(property(*o, "manualClock"), "true");
}

// The second command line has no --seed, so the parser has to fill one in by itself when --record
// is present.
TEST(LauncherOptions, WindowedRunsKeepTheWallClockUnlessRecorded) {
    std::string error;
    const auto played = parseArgs("--size 450x800", error);
    ASSERT_TRUE(played) << error;
    EXPECT_FALSE(played->ads.manualClock);
    EXPECT_EQ(property(*played, "manualClock"), "<none>");
    const auto recorded = parseArgs("--record /tmp/r.txt", error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_TRUE(recorded->ads.manualClock);
    // A recording must name the seed it replays with.
    EXPECT_TRUE(recorded->seed.has_value());
}

TEST(LauncherOptions, AWindowPausesWhenItLosesFocusUnlessAskedNotTo) {
    std::string error;
    const auto paused = parseArgs("--size 450x800", error);
    ASSERT_TRUE(paused) << error;
    EXPECT_TRUE(paused->pauseOnFocusLoss);
    const auto kept = parseArgs("--keep-running-unfocused", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_FALSE(kept->pauseOnFocusLoss);
}

// The four insets differ, so two swapped sides would show. Some consent keys change on the way:
// latency=never is stored as latencyMs with the value -1, purposes is stored as purposeConsents,
// and ump ends in a field of the options instead of the property list.
TEST(LauncherOptions, SettingsReachTheirPlaces) {
    std::string error;
    const auto o = parseArgs(
        "--offscreen --frames 1 --insets 10,20,30,40 --density 3 --ads "
        "fill-rate=0.5,auto-close-after=2 --consent "
        "geography=not_eea,latency=never,purposes=0101,ump=false --host "
        "safe-area-delay=1.5,jvm=false",
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->insets.top, 10);
    EXPECT_EQ(o->insets.bottom, 20);
    EXPECT_EQ(o->insets.left, 30);
    EXPECT_EQ(o->insets.right, 40);
    EXPECT_DOUBLE_EQ(o->ads.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(o->ads.autoCloseAfter, 2.0);
    EXPECT_FLOAT_EQ(o->ads.density, 3.0f);
    EXPECT_EQ(property(*o, "geography"), "not_eea");
    EXPECT_EQ(property(*o, "latencyMs"), "-1");
    EXPECT_EQ(property(*o, "purposeConsents"), "0101");
    EXPECT_FALSE(o->useConsentUMP);
    EXPECT_DOUBLE_EQ(o->safeAreaDelay, 1.5);
    EXPECT_FALSE(o->jvm);
    EXPECT_FALSE(o->saveFaults.active());

    // The option is given twice, and the two values land in separate fields, so the second does
    // not replace the first. In --kill-at=frame=90 only the first equals sign parts option from
    // value; the rest, frame=90, is itself a key and a value.
    const auto aids = parseArgs("--kill-at save-step=7 --kill-at=frame=90 --save-journal j", error);
    ASSERT_TRUE(aids) << error;
    EXPECT_EQ(aids->saveFaults.killAtStep, 7);
    EXPECT_EQ(aids->saveFaults.killAtFrame, 90);
    EXPECT_EQ(aids->saveFaults.journal, "j");
}

// The error text is a fragment that has to occur somewhere in the message, so a case can pin just
// the telling part of it.
struct BadCase {
    const char* args;
    const char* error;
};

TEST(LauncherOptions, ABadOptionIsNamedInOneLine) {
    const BadCase cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--size 800", "--size: '800' is not WIDTHxHEIGHT"},
        {"--size", "--size needs a value"},
        {"--insets 1,2,3", "--insets: '1,2,3' is not TOP,BOTTOM,LEFT,RIGHT"},
        {"--density 0", "--density: '0'"},
        {"--seed -1", "--seed: '-1'"},
        {"--ads fill-rate=2", "'fill-rate=2' has a value fill-rate cannot take"},
        {"--ads fill=0", "unknown key 'fill'"},
        {"--ads fill-rate", "is not KEY=VALUE"},
        {"--consent answer=maybe", "--consent answer: 'maybe'"},
        {"--consent colour=red", "--consent: unknown key 'colour'"},
        {"--host safe-area-delay=-2", "--host safe-area-delay: '-2'"},
        {"--offscreen", "--offscreen needs --script FILE or --frames N"},
        {"--offscreen --frames 1 --record r.txt", "--record records a windowed"},
        {"--res /nonexistent/res", "--res: '/nonexistent/res' is not a folder"},
        {"--help=yes", "--help takes no value"},
        {"--kill-at save-step=0", "--kill-at: 'save-step=0' is not save-step=N or frame=N"},
        {"--kill-at time=3", "--kill-at: 'time=3'"},
    };
    // Each case starts with an empty error string, so a message left by the case before cannot
    // satisfy the search. The last check keeps the message to one line, without even a closing
    // newline.
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(parseArgs(c.args, error)) << c.args;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
