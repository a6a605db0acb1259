// A full disk during play, on a small tmpfs of the test's own: the game goes on through every
// save that fails, the old save stays as it was and loads, and the first save once space is
// back succeeds. The disk runs out of bytes in one case and of file entries in the other.
#include <gtest/gtest.h>

#include <ostream>

#include "launch.h"
#include "private_disk.h"
#include "save_journal.h"
#include "saved_game.h"
#include "script_barrier.h"

namespace faults {
namespace {

const fs::path kHere = QUARNEL_FAULTS_SAVE_DIR;
constexpr auto kLimit = std::chrono::seconds(60);
// Room for the saved game, the settings and their temporary files, little more.
constexpr std::size_t kDiskBytes = 256 * 1024;
constexpr std::size_t kDiskFiles = 64;

std::string moves(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "move\nuntil state == 1 within 10s\n";
    }
    return s;
}

// Without the Java host unless asked: the saves are the game's own.
std::vector<std::string> playArgs(const fs::path& data, const fs::path& script, bool host = false) {
    return {"--host",     host ? "jvm=true" : "jvm=false",
            "--ads",      "fill-rate=0",
            "--seed",     "5",
            "--data-dir", data.string(),
            "--script",   script.string()};
}

fs::path emptyFolder(const fs::path& path) {
    fs::create_directories(path);
    return path;
}

// The game's data folder on a small disk of its own, in a temporary folder that also holds
// the scripts, dumps and journal.
struct DiskFolder {
    explicit DiskFolder(std::string_view tag) : dir(tag) {}

    // The saved game and settings of data/NAME copied onto the disk.
    void seed(const char* name) const {
        fs::copy(kHere / "data" / name, data, fs::copy_options::recursive);
    }

    TempDir dir;
    fs::path data = emptyFolder(dir / "data");
    PrivateDisk disk{data, kDiskBytes, kDiskFiles};
    fs::path saved = data / "initgame.dat";
};

// After saves that failed on the full disk: the saved game is the one before, and no save
// left its temporary file.
void expectOldSaveKept(const DiskFolder& f, const std::optional<std::string>& before) {
    EXPECT_EQ(readFile(f.saved), before) << "a failed save changed the saved game";
    EXPECT_FALSE(fs::exists(f.data / "initgame.dat.tmp")) << "a failed save left its file behind";
}

// Frees the disk, lets the game go on from `back` to its end, and checks the save made then
// is whole and matches the screen of its dump (after.json); `now` is that save.
void expectSaveOnceSpaceIsBack(const DiskFolder& f, ScriptBarrier& back, Process& game,
                               std::optional<std::string>& now) {
    fs::remove_all(f.data / "filler");
    ASSERT_TRUE(back.release(game, kLimit));
    const Exit end = game.wait();
    ASSERT_TRUE(end.ok()) << end.output;
    const auto after = readDump(f.dir / "after.json");
    ASSERT_TRUE(after);
    now = readFile(f.saved);
    ASSERT_TRUE(now && readSavedGame(*now)) << "the save once space was back failed";
    EXPECT_EQ(compareWithDump(*readSavedGame(*now), *after, false), "");
}

struct Case {
    const char* name;
    PrivateDisk::Fill fill;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FullDisk : public ::testing::TestWithParam<Case> {};

TEST_P(FullDisk, TheGameGoesOnTheOldSaveStaysAndTheNextSaveSucceeds) {
    DiskFolder f("save-full");
    if (!f.disk.mounted()) {
        GTEST_SKIP() << "this machine cannot make a private tmpfs: " << f.disk.why();
    }
    f.seed("play");

    ScriptBarrier full(f.dir.path(), "full");
    ScriptBarrier back(f.dir.path(), "back");
    const std::string script =
        "until scene == GAME2VEXMORHome within 10s\n"
        "tap playButton\nuntil scene == GAME2VEXMORGame within 5s\nuntil state == 1 within 5s\n" +
        moves(2) +
        // The save the full disk must leave alone.
        "tap pauseButton\nuntil state == 2 within 5s\n"
        "tap pauseResumeButton\nuntil state == 1 within 5s\n" +
        full.lines() +
        // The tenth move, the pause and its four switches all fail to save.
        moves(10) +
        "tap pauseButton\nuntil state == 2 within 5s\n"
        "tap pauseSoundButton\ntap pauseSoundButton\ntap pauseMusicButton\ntap pauseMusicButton\n"
        "tap pauseResumeButton\nuntil state == 1 within 5s\n" +
        moves(1) + back.lines() +
        "tap pauseButton\nuntil state == 2 within 5s\n"
        "dump " +
        (f.dir / "after.json").string() + "\n";
    std::vector<std::string> args = playArgs(f.data, writeFile(f.dir / "play.txt", script));
    args.insert(args.end(), {"--save-journal", (f.dir / "journal").string()});
    Launch launch(args);
    launch.limit = kLimit;
    Process game(launch);

    const auto atFull = full.reached(game, kLimit);
    ASSERT_TRUE(atFull) << game.wait().output;
    const std::optional<std::string> before = readFile(f.saved);
    ASSERT_TRUE(before && readSavedGame(*before)) << "the pause before the disk filled saved";
    EXPECT_EQ(compareWithDump(*readSavedGame(*before), *atFull, false), "");
    ASSERT_TRUE(f.disk.fill(GetParam().fill, f.data / "filler"));
    ASSERT_TRUE(full.release(game, kLimit));

    const auto atBack = back.reached(game, kLimit);
    ASSERT_TRUE(atBack) << game.wait().output;
    expectOldSaveKept(f, before);
    EXPECT_EQ((*atBack)["state"], 1);
    EXPECT_GT((*atBack)["globals"]["kiv_scoreNew"].get<std::int64_t>(),
              (*atFull)["globals"]["kiv_scoreNew"].get<std::int64_t>());
    // Another launch, on the disk that is still full, loads the old save.
    const Exit reader =
        run(Launch({"--host", "jvm=false", "--ads", "fill-rate=0", "--frames", "200", "--data-dir",
                    f.data.string(), "--dump", (f.dir / "reader.json").string()}));
    ASSERT_TRUE(reader.ok()) << reader.output;
    EXPECT_EQ(compareWithDump(*readSavedGame(*before), *readDump(f.dir / "reader.json"), true), "");

    std::optional<std::string> now;
    ASSERT_NO_FATAL_FAILURE(expectSaveOnceSpaceIsBack(f, back, game, now));
    EXPECT_NE(now, before);

    // Each save tried on the full disk failed; the one before and the one after did not.
    const auto journal = SaveJournal::read(f.dir / "journal");
    ASSERT_TRUE(journal);
    std::vector<bool> failedSaves(static_cast<std::size_t>(journal->saves()) + 1, false);
    for (const SaveStep& s : journal->steps) {
        const auto k = static_cast<std::size_t>(s.save);
        failedSaves[k] = failedSaves[k] || !s.ok;
    }
    const std::vector<bool> expected{false, false, true, true, true, true, true, true, false};
    EXPECT_EQ(failedSaves, expected) << "save 0 is none; then the pause, the tenth move, the "
                                        "pause, its four switches, the pause";
}

// The disk is full before the game starts, with the Java host, whose consent strings and
// leaderboard want the disk too: the game still starts, plays to its game-over dialog and the
// leaderboard, and saves once space is back.
TEST(FullDiskWithTheHost, FullFromTheStartTheGameStillPlaysAndSavesOnceSpaceIsBack) {
    DiskFolder f("save-full-host");
    if (!f.disk.mounted()) {
        GTEST_SKIP() << "this machine cannot make a private tmpfs: " << f.disk.why();
    }
    f.seed("lost");
    const std::optional<std::string> before = readFile(f.saved);
    ASSERT_TRUE(f.disk.fill(PrivateDisk::Fill::Bytes, f.data / "filler"));

    ScriptBarrier back(f.dir.path(), "back");
    const std::string script =
        "until scene == GAME2VEXMORHome within 10s\n"
        "tap playButton\nuntil scene == GAME2VEXMORGame within 5s\n"
        "until state == 26 within 10s\ntap continueCloseButton\nuntil state == 3 within 5s\n"
        "tap overTop10Button\nuntil items.leaderboardPanel.visible == true within 5s\n"
        "tap leaderboardPanel\nwait 5f\n"
        "tap overNewGameButton\nuntil state == 1 within 10s\n" +
        moves(2) + back.lines() +
        "tap pauseButton\nuntil state == 2 within 5s\n"
        "dump " +
        (f.dir / "after.json").string() + "\n";
    std::vector<std::string> args = playArgs(f.data, writeFile(f.dir / "play.txt", script), true);
    args.insert(args.end(), {"--consent", "geography=eea,answer=accept"});
    Launch launch(args);
    launch.limit = kLimit;
    Process game(launch);

    const auto atBack = back.reached(game, kLimit);
    ASSERT_TRUE(atBack) << game.wait().output;
    expectOldSaveKept(f, before);
    for (const auto& entry : fs::recursive_directory_iterator(f.data)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "the host left " << entry.path();
    }
    std::optional<std::string> now;
    ASSERT_NO_FATAL_FAILURE(expectSaveOnceSpaceIsBack(f, back, game, now));
}

const Case kCases[] = {
    {"NoBytesLeft", PrivateDisk::Fill::Bytes},
    {"NoFilesLeft", PrivateDisk::Fill::Files},
};
INSTANTIATE_TEST_SUITE_P(Disks, FullDisk, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace faults
