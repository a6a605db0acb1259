// The picture tables: every key yields its exact path, the number getters fall back to key 19,
// repeated files and odd file names are kept, and an unlisted key stops a debug build.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/image_tables.h"

namespace {

using Getter = const char* (*)(std::int32_t);

// Maps a getter's name to the function, so that reference rows and ImageTable entries, which carry
// the name as text, can be checked by calling it. The map is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const std::map<std::string, Getter>& getters() {
    static const std::map<std::string, Getter> all = {
        {"getImgDefault", getImgDefault},           {"getImgVongQuayMayMan", getImgVongQuayMayMan},
        {"getImgWatchAnAds", getImgWatchAnAds},     {"getImgGame", getImgGame},
        {"getImgEffectCut", getImgEffectCut},       {"getImgNumber", getImgNumber},
        {"getImgNumberCircle", getImgNumberCircle}, {"getImgNumberLine", getImgNumberLine},
        {"getImgEffectRemove", getImgEffectRemove}, {"getImgHome", getImgHome},
        {"getImgTutorial", getImgTutorial},         {"getImgLogo", getImgLogo},
    };
    return all;
}

struct KeyRow {
    std::string getter;
    std::int32_t key;
    std::string path;
};

// The reference list of every key, kept beside this test.
std::vector<KeyRow> referenceRows() {
    // A file that cannot be opened gives an empty list and no error here. The row count asserted
    // in EveryKeyYieldsItsExactPath is what reports it.
    std::ifstream in(QUARNEL_PICTURE_KEYS_FILE);
    std::vector<KeyRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        KeyRow row;
        // Fields are split at white space, so a path containing a space would be cut off there.
        fields >> row.getter >> row.key >> row.path;
        rows.push_back(row);
    }
    return rows;
}

TEST(ImageTables, EveryKeyYieldsItsExactPath) {
    const std::vector<KeyRow> rows = referenceRows();
    // The count is the sum of the table sizes listed in the next test: 47 + 12 + 6 + 209 + 5 + 22
    // + 22 + 22 + 10 + 76 + 17 + 2 = 450. Adding a key means changing the reference list, its
    // table's size and this total.
    ASSERT_EQ(rows.size(), 450u) << "reference list " << QUARNEL_PICTURE_KEYS_FILE;
    for (const KeyRow& row : rows) {
        // Stops the test on an unknown name, for which at() on the next line would throw.
        ASSERT_TRUE(getters().contains(row.getter)) << row.getter;
        EXPECT_STREQ(getters().at(row.getter)(row.key), row.path.c_str())
            << row.getter << "(" << row.key << ")";
    }
}

TEST(ImageTables, HoldExactlyTheReferenceKeys) {
    std::map<std::string, std::set<std::int32_t>> expected;
    for (const KeyRow& row : referenceRows()) {
        expected[row.getter].insert(row.key);
    }
    const struct {
        const char* getter;
        const char* folder;
        std::size_t keys;
    } shapes[] = {
        {"getImgDefault", "Default/", 47},     {"getImgVongQuayMayMan", "LuckyWheel/", 12},
        {"getImgWatchAnAds", "WatchAds/", 6},  {"getImgGame", "Game/", 209},
        {"getImgEffectCut", "Game/", 5},       {"getImgNumber", "Game/", 22},
        {"getImgNumberCircle", "Game/", 22},   {"getImgNumberLine", "Game/", 22},
        {"getImgEffectRemove", "Remove/", 10}, {"getImgHome", "Home/", 76},
        {"getImgTutorial", "Tutorial/", 17},   {"getImgLogo", "Logo/", 2},
    };
    // Both lists are walked with one index, so their lengths must agree first. The tables are also
    // expected in exactly this order.
    ASSERT_EQ(imageTables().size(), std::size(shapes));
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        const ImageTable& table = imageTables()[i];
        EXPECT_STREQ(table.getter, shapes[i].getter);
        EXPECT_STREQ(table.folder, shapes[i].folder);
        // This counts entries, while the set below keeps each key once. A key listed twice would
        // therefore raise the count without enlarging the set.
        EXPECT_EQ(table.entries.size(), shapes[i].keys) << table.getter;
        std::set<std::int32_t> keys;
        for (const ImageEntry& e : table.entries) {
            keys.insert(e.key);
            // What the table walk yields must be what the getter yields.
            EXPECT_STREQ(getters().at(table.getter)(e.key), e.path);
        }
        // This is the reverse of the previous test: a table key absent from the reference list
        // fails here. A getter with no reference rows gets an empty set from operator[], which
        // then differs from the table's keys.
        EXPECT_EQ(keys, expected[table.getter]) << table.getter;
    }
}

TEST(ImageTables, NamedCasesAndRepeatedFiles) {
    // These rows hold without the reference list. Some pin unusual spellings, such as
    // "numbe9rcircle" for key 9 beside "number10circle" for key 10; others pin two keys sharing
    // one file, such as 7 and 381 for Game/home.png.
    const struct {
        Getter getter;
        std::int32_t key;
        const char* path;
    } cases[] = {
        {getImgGame, 458, "Game/boardPlom.png"},
        {getImgGame, 137, "Game/slotPlomHighLight.png"},
        {getImgNumber, 21, "Game/number21.png"},
        {getImgNumberCircle, 9, "Game/numbe9rcircle.png"},
        {getImgNumberCircle, 10, "Game/number10circle.png"},
        {getImgDefault, 100, "Default/color1.png"},
        {getImgDefault, 101, "Default/color1.png"},
        {getImgDefault, 127, "Default/color27.png"},
        {getImgDefault, 15, "Default/background15.png"},
        {getImgGame, 7, "Game/home.png"},
        {getImgGame, 381, "Game/home.png"},
        {getImgGame, 14, "Game/botBg.png"},
        {getImgGame, 18, "Game/botBg.png"},
        {getImgGame, 21, "Game/changeBg.png"},
        {getImgGame, 406, "Game/changeBg.png"},
        {getImgGame, 57, "Game/refeshBtn.png"},
        {getImgGame, 416, "Game/rereshItemDisableNoAds.png"},
        {getImgGame, 354, "Game/bombFantasic.png"},
        {getImgEffectRemove, 0, "Remove/aa1.png"},
        {getImgEffectRemove, 9, "Remove/aa10.png"},
        {getImgWatchAnAds, 422, "WatchAds/close.png"},
        {getImgVongQuayMayMan, 8, "LuckyWheel/close.png"},
        {getImgLogo, 2, "Logo/line.png"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.getter(c.key), c.path) << "key " << c.key;
    }
}

TEST(ImageTables, NumberGettersFallBackToKey19) {
    // Key 21 has a picture of its own in the test above, so 22 pins the upper edge and -1 the
    // negative side. The two extremes check that no key is too large or too small for the
    // fallback.
    const std::int32_t outside[] = {-1, 22, 23, 100, INT_MIN, INT_MAX};
    for (std::int32_t key : outside) {
        EXPECT_STREQ(getImgNumber(key), "Game/number19.png") << key;
        EXPECT_STREQ(getImgNumberCircle(key), "Game/number19circle.png") << key;
        EXPECT_STREQ(getImgNumberLine(key), "Game/number19line.png") << key;
    }
}

// Keys that sit in the gaps of each table, or beyond its ends.
TEST(ImageTablesDeathTest, UnlistedKeyStopsDebugBuilds) {
    const struct {
        Getter getter;
        const char* name;
        std::int32_t key;
    } cases[] = {
        {getImgDefault, "getImgDefault", 16},
        {getImgDefault, "getImgDefault", 99},
        {getImgVongQuayMayMan, "getImgVongQuayMayMan", 0},
        {getImgWatchAnAds, "getImgWatchAnAds", 426},
        {getImgGame, "getImgGame", 9},
        {getImgGame, "getImgGame", 473},
        {getImgEffectCut, "getImgEffectCut", 300},
        {getImgEffectRemove, "getImgEffectRemove", 10},
        {getImgHome, "getImgHome", 27},
        {getImgTutorial, "getImgTutorial", -1},
        {getImgLogo, "getImgLogo", 0},
    };
    for (const auto& c : cases) {
        // The death message is matched as a regular expression, so the parentheses are escaped.
        // Key 16 of getImgDefault gives getImgDefault\(16\), which matches the text
        // "getImgDefault(16)".
        const std::string message = std::string(c.name) + "\\(" + std::to_string(c.key) + "\\)";
        // With assertions on, the call dies in a child process and the loop goes on to the next
        // row. With NDEBUG the block runs in place and the check inside it applies.
        EXPECT_DEBUG_DEATH(
            {
                const char* path = c.getter(c.key);
                // Reached only without assertions: the safe empty path.
                EXPECT_STREQ(path, kMissingImagePath);
            },
            message);
    }
}

}  // namespace
