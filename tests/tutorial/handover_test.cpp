// The hand-over to the game: the first tutorial since start-up deals a fresh board and gives a
// free spin; a later one hands back the saved game, or the game it started on when the saved
// game is missing, unreadable or leaves an impossible board.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene_base.h"
#include "engine/files.h"
#include "engine/menu.h"
#include "rules/save_file.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

namespace fs = std::filesystem;

class HandOver : public TutorialTest {
  protected:
    // Leaves with the play button of the final panel, after both lessons.
    void playThrough() {
        playBothLessons();
        press(tutorial->playButton);
        frames(1);
    }
    std::string running() const {
        SceneBase* scene = SceneBase::running();
        return scene != nullptr ? scene->sceneName() : "";
    }
};

struct Game {
    Board board;
    Marks coins;
    std::int64_t score;
    std::int64_t coin;
};

Game currentGame() {
    return {rules_test::board(), rules_test::coins(), kiv_score, kiv_coin};
}

void setGame(const Game& g) {
    rules_test::setBoard(g.board);
    rules_test::setCoins(g.coins);
    kiv_score = g.score;
    kiv_scoreNew = g.score;
    kiv_coin = g.coin;
}

Board pattern(int a, int b) {
    Board out{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            out[r][c] = (r * a + c * b) % 11 + 1;
        }
    }
    return out;
}

// The game on screen when the tutorial opens, and the different one in the saved game.
Game startGame() {
    Marks coins{};
    coins[0][0] = coins[4][5] = true;
    return {pattern(5, 3), coins, 500, 77};
}

Game savedGame() {
    Marks coins{};
    coins[1][1] = true;
    return {pattern(2, 7), coins, 900, 33};
}

enum class Expect { Saved, Start };

struct ReloadCase {
    const char* name;
    // Turns the saved game's text into the file the tutorial finds (empty: no file).
    std::string (*file)(const std::string& saved);
    bool asFolder;  // a folder stands where the file should be
    Expect expect;
};

std::string unchanged(const std::string& saved) {
    return saved;
}

std::string none(const std::string& /*saved*/) {
    return "";
}

// The board line of (3, 3) with another value.
std::string withValue(const std::string& saved, const char* value) {
    std::istringstream in(saved);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.size() == 6 && line.compare(0, 4, "0303") == 0) {
            line = std::string("0303") + value;
        }
        out += line + "\n";
    }
    return out;
}

std::string withZero(const std::string& saved) {
    return withValue(saved, "00");
}

std::string with23(const std::string& saved) {
    return withValue(saved, "23");
}

// Only the value lines: what a file cut short after them holds.
std::string valueLinesOnly(const std::string& saved) {
    std::istringstream in(saved);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.size() != 6) {
            out += line + "\n";
        }
    }
    return out;
}

// Everything but the board line of (3, 3).
std::string withoutSlot33(const std::string& saved) {
    std::istringstream in(saved);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.size() != 6 || line.compare(0, 4, "0303") != 0) {
            out += line + "\n";
        }
    }
    return out;
}

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class Reload : public HandOver, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, LaterTutorialHandsBackAPlayableGame) {
    const ReloadCase& c = GetParam();
    startEngine();
    kiv_showTuto = false;
    setGame(savedGame());
    ASSERT_TRUE(saveKIV());
    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(saveFilePath(), text));
    fs::remove(saveFilePath());
    if (c.asFolder) {
        fs::create_directories(fs::path(saveFilePath()) / "inside");
    } else if (const std::string file = c.file(text); !file.empty()) {
        std::ofstream(saveFilePath(), std::ios::binary) << file;
    }
    setGame(startGame());
    open();
    playThrough();

    EXPECT_EQ(gamesMade, 1);
    EXPECT_EQ(running(), "GAME2VEXMORGame");
    const Game start = startGame();
    const Game saved = savedGame();
    const Game got = currentGame();
    const Game& want = c.expect == Expect::Saved ? saved : start;
    EXPECT_EQ(got.board, want.board);
    EXPECT_EQ(got.coins, want.coins);
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(kiv_scoreNew, want.score) << "the lessons' points are not kept";
    EXPECT_EQ(got.coin, want.coin);
    EXPECT_FALSE(kiv_showTuto);
    EXPECT_EQ(sounds().back(), 26);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Reload,
    ::testing::Values(ReloadCase{"SavedGame", unchanged, false, Expect::Saved},
                      ReloadCase{"NoFile", none, false, Expect::Start},
                      ReloadCase{"Unreadable", none, true, Expect::Start},
                      ReloadCase{"SlotOfZero", withZero, false, Expect::Start},
                      ReloadCase{"SlotOf23", with23, false, Expect::Start},
                      ReloadCase{"NoBoardLines", valueLinesOnly, false, Expect::Start},
                      ReloadCase{"OneBoardLineMissing", withoutSlot33, false, Expect::Start}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The first tutorial since start-up: a fresh board of 1 to 3 for the seed, no coins, one free
// spin; the lessons' 8 points wait in the target; nothing is saved.
TEST_F(HandOver, FirstRunDealsAFreshBoardWithOneSpin) {
    startEngine();
    kiv_showTuto = true;
    kiv_nSpin = 0;
    Marks coins{};
    coins[2][2] = true;
    rules_test::setCoins(coins);
    const std::int64_t score = kiv_score;
    open();
    playBothLessons();
    EXPECT_EQ(kiv_scoreNew, score + 8);
    // The tutorial draws nothing from the generator before the deal.
    rules_test::RandTape tape(11);
    press(tutorial->playButton);
    frames(1);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(kiv_arrPlom_current[r][c], tape.next() % 3 + 1) << r << "," << c;
            EXPECT_FALSE(kiv_arrPlom_coin[r][c]);
        }
    }
    EXPECT_EQ(tape.used(), 36u);
    EXPECT_EQ(kiv_nSpin, 1);
    EXPECT_FALSE(kiv_showTuto);
    EXPECT_EQ(kiv_score, score);
    EXPECT_EQ(kiv_scoreNew, score + 8);
    EXPECT_FALSE(fs::exists(saveFilePath()));
    EXPECT_EQ(gamesMade, 1);
    EXPECT_EQ(running(), "GAME2VEXMORGame");
}

// Skip leaves from any step the same way; two presses before the next frame hand over once.
TEST_F(HandOver, SkipLeavesOnce) {
    startEngine();
    kiv_showTuto = true;
    GAME2TUTORIAL& t = open();
    drag({{2, 1}, {2, 2}, {2, 3}});
    t.onSkip(t.skipButton);
    const Board dealt = rules_test::board();
    EXPECT_FALSE(kiv_showTuto);
    t.onPlay(t.playButton);
    EXPECT_EQ(rules_test::board(), dealt) << "a second press reloads nothing";
    frames(1);
    EXPECT_EQ(gamesMade, 1);
    EXPECT_EQ(kiv_nSpin, 1);
    EXPECT_EQ(running(), "GAME2VEXMORGame");
}

}  // namespace
}  // namespace tutorialtest
