// Missing and damaged files on the real launcher: a picture or a sound of the resources
// (one the first scene needs among them), the settings file and the consent strings file.
// The game names the file in one log line and plays on; a damaged file of the player's is
// read as absent, kept aside byte for byte, and a fresh one is saved in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launch.h"

namespace faults {
namespace {

const fs::path kRes = QUARNEL_FILES_RES_DIR;
const fs::path kData = QUARNEL_FILES_DATA;

// How a file is damaged.
enum class Damage { Missing, Empty, Garbage, Truncated };

// Bytes no picture or sound decoder takes, with every byte value but the MPEG sync (0xff).
std::string garbage() {
    std::string s;
    for (int round = 0; round < 64; ++round) {
        for (int b = 0; b < 255; ++b) {
            s.push_back(static_cast<char>(b));
        }
    }
    return s;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A resource root that is the build's but for one file: a tree of links to the build's
// folders, with the damaged file's folder made of links to its files.
void makeResources(const fs::path& root, const std::string& damaged, Damage how) {
    const fs::path folder = fs::path(damaged).parent_path();
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(kRes)) {
        if (entry.path().filename() != folder) {
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    fs::create_directories(root / folder);
    for (const auto& entry : fs::directory_iterator(kRes / folder)) {
        if (entry.path().filename() != fs::path(damaged).filename()) {
            fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
    }
    const std::string original = readFile(kRes / damaged).value_or("");
    ASSERT_FALSE(original.empty()) << damaged << " is not among the build's resources";
    switch (how) {
        case Damage::Missing:
            break;
        case Damage::Empty:
            writeFile(root / damaged, "");
            break;
        case Damage::Garbage:
            writeFile(root / damaged, garbage());
            break;
        case Damage::Truncated:
            writeFile(root / damaged, original.substr(0, original.size() / 2));
            break;
    }
}

// Through the splash, the home screen (music on), a game with a merge, the pause dialog.
const char* kThroughTheScenes = R"(until scene == GAME2VEXMORHome within 10s
wait 10f
tap playButton
until scene == GAME2VEXMORGame within 5s
wait 2f
drag 5,0 5,1 5,2
until state == 1 within 10s
expect board.5.2 == 6
tap pauseButton
until state == 2 within 3s
tap pauseResumeButton
until state == 1 within 3s
drag 4,0 4,1
wait 1s
)";

struct ResourceCase {
    const char* name;
    const char* file;
    Damage how;
    const char* kind;  // how the log line names it: "picture" or "sound"
};

void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << c.file;
}

class DamagedResource : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(DamagedResource, IsNamedOnceAndTheGamePlaysOn) {
    const ResourceCase& c = GetParam();
    TempDir dir("files");
    makeResources(dir / "res", c.file, c.how);
    fs::copy(kData / "music", dir / "data");
    writeFile(dir / "script.txt", kThroughTheScenes);
    const Exit e = run(
        Launch({"--host", "jvm=false", "--seed", "1", "--res", (dir / "res").string(), "--data-dir",
                (dir / "data").string(), "--script", (dir / "script.txt").string()}));
    ASSERT_FALSE(e.timedOut) << e.output;
    EXPECT_TRUE(e.ok()) << e.output;
    const std::string line = std::string(c.kind) + " " + c.file + " (";
    EXPECT_EQ(count(e.output, line), 1u) << e.output;
    // Nothing else is reported: the other files are all there.
    EXPECT_EQ(count(e.output, "picture ") + count(e.output, "sound "), 1u) << e.output;
}

INSTANTIATE_TEST_SUITE_P(
    OneFile, DamagedResource,
    ::testing::Values(
        // The first picture the splash shows.
        ResourceCase{"LogoMissing", "Logo/circle.png", Damage::Missing, "picture"},
        ResourceCase{"GalaxyGarbage", "Game/galaxy.png", Damage::Garbage, "picture"},
        // The merged tile's face: half a file.
        ResourceCase{"TileTruncated", "Game/number6.png", Damage::Truncated, "picture"},
        ResourceCase{"HomeBackgroundEmpty", "Home/logoGame.png", Damage::Empty, "picture"},
        // Preloaded by the splash, played by every button.
        ResourceCase{"ClickMissing", "mp3/click.mp3", Damage::Missing, "sound"},
        ResourceCase{"ChooseGarbage", "mp3/choose.mp3", Damage::Garbage, "sound"},
        ResourceCase{"GameMusicEmpty", "mp3/game.mp3", Damage::Empty, "sound"},
        ResourceCase{"HomeMusicMissing", "mp3/home.mp3", Damage::Missing, "sound"}),
    [](const ::testing::TestParamInfo<ResourceCase>& p) { return std::string(p.param.name); });

// A damaged file of the player's and how the game must come through it.
struct PlayerFileCase {
    const char* name;
    std::string text;
};

void PrintTo(const PlayerFileCase& c, std::ostream* os) {
    *os << c.name;
}

// What a launch leaves beside a damaged file: the aside copy's name, or "" when none.
std::vector<std::string> asideNames(const fs::path& dir, const std::string& file) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(file + ".damaged", 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string nested(int depth) {
    return "{\"g_isFirstLaunch\": " + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

class DamagedSettings : public ::testing::TestWithParam<PlayerFileCase> {};

// The store reads as empty (a first launch), the bytes are kept, and the splash saves anew.
TEST_P(DamagedSettings, ReadAsAbsentKeptAsideAndSavedAfresh) {
    const PlayerFileCase& c = GetParam();
    TempDir dir("files");
    const fs::path data = dir / "data";
    writeFile(data / "settings.json", c.text);
    // An earlier damaged file is kept too: the new one takes the next name.
    writeFile(data / "settings.json.damaged", "earlier");
    writeFile(dir / "script.txt",
              "wait 2f\n"
              "expect globals.g_isFirstLaunch == true\n"
              "expect globals.kiv_showTuto == true\n"
              "until scene == GAME2VEXMORHome within 10s\n"
              "expect settings.g_isFirstLaunch == false\n");
    const Exit e = run(Launch({"--host", "jvm=false", "--data-dir", data.string(), "--script",
                               (dir / "script.txt").string()}));
    ASSERT_FALSE(e.timedOut) << e.output;
    EXPECT_TRUE(e.ok()) << e.output;
    EXPECT_EQ(count(e.output, "settings " + (data / "settings.json").string()), 1u) << e.output;
    EXPECT_EQ(readFile(data / "settings.json.damaged"), "earlier");
    EXPECT_EQ(readFile(data / "settings.json.damaged.1"), c.text);
    EXPECT_EQ(asideNames(data, "settings.json").size(), 2u);
    const auto fresh = readDump(data / "settings.json");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(*fresh, nlohmann::json({{"g_isFirstLaunch", false}}));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSettings,
    ::testing::Values(
        PlayerFileCase{"Truncated", "{\"g_isFirstLaunch\": false, \"kiv_sh"},
        PlayerFileCase{"Garbage", garbage()},
        PlayerFileCase{"WrongTypes", "{\"g_isFirstLaunch\": \"no\", \"kiv_showTuto\": 0}"},
        PlayerFileCase{"NotAnObject", "[false, false]"},
        // Deep enough to overflow a recursive writer's stack, small enough to be read.
        PlayerFileCase{"DeeplyNested", nested(30000)},
        PlayerFileCase{"Huge", "{\"g_isFirstLaunch\": false, \"pad\": \"" +
                                   std::string(4 << 20, 'x') + "\"}"}),
    [](const ::testing::TestParamInfo<PlayerFileCase>& p) { return std::string(p.param.name); });

const char* kTcfFile = "iab_tcf_v2.properties";
const std::string kGoodTcf =
    "#TCF v2 consent of the player\n"
    "IABTCF_PurposeConsents=1111111111\n"
    "IABTCF_PurposeLegitimateInterests=0111111111\n"
    "IABTCF_gdprApplies=1\n"
    "UMP_ConsentStatus=3\n";

class DamagedConsentStrings : public ::testing::TestWithParam<PlayerFileCase> {};

// Read as no answer: the platform asks again (answered "reject all" offscreen) and stores a
// fresh file; the damaged one is kept as it was.
TEST_P(DamagedConsentStrings, ReadAsAbsentKeptAsideAndAskedAgain) {
    const PlayerFileCase& c = GetParam();
    TempDir dir("files");
    const fs::path data = dir / "data";
    fs::copy(kData / "music", data);
    writeFile(data / kTcfFile, c.text);
    writeFile(dir / "script.txt",
              "until scene == GAME2VEXMORHome within 10s\n"
              "until consent.status == \"ConsentStatus::OBTAINED\" within 10s\n"
              "expect consent.personalAllowed == false\n"
              "tap playButton\n"
              "until scene == GAME2VEXMORGame within 5s\n");
    const Exit e = run(Launch({"--consent", "geography=eea", "--data-dir", data.string(),
                               "--script", (dir / "script.txt").string()}));
    ASSERT_FALSE(e.timedOut) << e.output;
    EXPECT_TRUE(e.ok()) << e.output;
    EXPECT_GE(count(e.output, std::string("consent strings ") + (data / kTcfFile).string()), 1u)
        << e.output;
    EXPECT_EQ(asideNames(data, kTcfFile),
              std::vector<std::string>{std::string(kTcfFile) + ".damaged"});
    EXPECT_EQ(readFile(data / (std::string(kTcfFile) + ".damaged")), c.text);
    const std::string fresh = readFile(data / kTcfFile).value_or("");
    EXPECT_NE(fresh.find("IABTCF_PurposeConsents=0000000000"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("UMP_ConsentStatus=3"), std::string::npos) << fresh;
}

INSTANTIATE_TEST_SUITE_P(
    ConsentStrings, DamagedConsentStrings,
    ::testing::Values(PlayerFileCase{"Truncated", kGoodTcf.substr(0, kGoodTcf.size() - 30)},
                      PlayerFileCase{"Garbage", garbage()},
                      PlayerFileCase{"WrongTypes",
                                     "IABTCF_PurposeConsents=yes\n"
                                     "IABTCF_PurposeLegitimateInterests=0111111111\n"
                                     "IABTCF_gdprApplies=true\n"
                                     "UMP_ConsentStatus=obtained\n"},
                      PlayerFileCase{"Huge", kGoodTcf + "#" + std::string(4 << 20, 'x') + "\n"}),
    [](const ::testing::TestParamInfo<PlayerFileCase>& p) { return std::string(p.param.name); });

// A sound answer is kept as it is: nothing is set aside and the player is not asked again.
TEST(ConsentStrings, AGoodFileIsKept) {
    TempDir dir("files");
    const fs::path data = dir / "data";
    fs::copy(kData / "music", data);
    writeFile(data / kTcfFile, kGoodTcf);
    writeFile(dir / "script.txt",
              "until scene == GAME2VEXMORHome within 10s\n"
              "wait 2s\n"
              "expect consent.status == \"ConsentStatus::OBTAINED\"\n"
              "expect consent.personalAllowed == true\n");
    const Exit e = run(Launch({"--consent", "geography=eea", "--data-dir", data.string(),
                               "--script", (dir / "script.txt").string()}));
    EXPECT_TRUE(e.ok()) << e.output;
    EXPECT_TRUE(asideNames(data, kTcfFile).empty());
    EXPECT_EQ(readFile(data / kTcfFile), kGoodTcf);
}

}  // namespace
}  // namespace faults
