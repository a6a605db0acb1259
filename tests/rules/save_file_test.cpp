// The saved game: its exact text, a byte-for-byte round trip, what damaged, truncated,
// hand-edited and garbage files load as, values too large for the file, and saves that fail
// part-way, which must leave one whole saved game: the previous one, or the new one when only
// the folder sync after the rename failed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "rules/game_setup.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"
#include "rules/save_file_ops.h"
#include "rules_support.h"

namespace rules_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and NUL bytes as they are on disk, which the byte-for-byte
// comparisons below depend on. A path that cannot be opened gives an empty string instead of a
// test failure.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file, since an output stream opened this way truncates first. The stream
// closes on return, so the bytes are on their way to the file before the caller loads it.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A board of 1..11 by position, coins on the slots with (row + col) % 4 == 0.
void setKnownBoard() {
    // Values repeat after eleven slots: slot (1, 4) is number 10 and gets 11, slot (1, 5) is
    // number 11 and starts again at 1. This puts both one-digit and two-digit values into the
    // board lines.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            kiv_arrPlom_current[r][c] = (r * 6 + c) % 11 + 1;
            kiv_arrPlom_coin[r][c] = (r + c) % 4 == 0;
        }
    }
}

// Every value here lies inside the range the loader accepts, so a load returns it unchanged; the
// style 14 and the progress 299 sit close to their upper limits. The shown score differs from the
// score on purpose, so a test can tell which of the two went into the file.
void setKnownValues() {
    kiv_hasMusic = true;
    kiv_hasSound = false;
    kiv_score = 1234567;
    kiv_scoreNew = 1234600;
    kiv_nHint = 4;
    kiv_niceMaxNumber = 9;
    kiv_curMaxNumber = 6;
    kiv_best = 2000000;
    kiv_coin = 321;
    kiv_style = 14;
    kiv_countLaunch = 0;
    kiv_coinValue1Remove = 60;
    kiv_coinValue3Swap = 40;
    kiv_nSpin = 3;
    kiv_progressBar = 299;
    kiv_typeBot = 1;
    setKnownBoard();
}

// Both paths lie in the directory the base fixture creates for each test. The temporary file is
// the one a save writes first and then renames to the final name.
class SaveFile : public RulesTest {
  protected:
    fs::path file() const { return dir_ / "initgame.dat"; }
    fs::path temp() const { return dir_ / "initgame.dat.tmp"; }
    void TearDown() override {
        // The tests install a FailingOps that is a local variable of the test body and is gone by
        // now. Going back to the real operations here keeps the next test from calling through a
        // dead pointer, even after an assertion ended the test early.
        setSaveFileOps(nullptr);
        RulesTest::TearDown();
    }
};

TEST_F(SaveFile, WritesTheValueLinesInOrderThenBoardAndCoinLines) {
    // Each value line is a four-digit key followed directly by its value, so 90169 is key 9016
    // with 9. Score, hints, best and coins are stored times 7: 4 hints become 28 and 321 coins
    // become 2,247. The loader uses the factor as a check, because a number that 7 does not divide
    // reads as 0.
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    std::string expected =
        "90121\n"
        "90110\n"
        "90018,641,969\n"  // score times 7
        "902428\n"
        "90169\n"
        "90066\n"
        "901014,000,000\n"
        "90252,247\n"
        "902614\n"
        "90090\n"
        "902760\n"
        "902340\n"
        "90133\n"
        "9014299\n"
        "90151\n";
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // A board line holds row, column and value in two digits each. The coin line of a slot
            // follows its board line at once and has 40 added to row and column, which is how the
            // loader tells the two kinds apart.
            expected += cvtInt2CharPlom(r, c, (r * 6 + c) % 11 + 1) + "\n";
            if ((r + c) % 4 == 0) {
                expected += cvtInt2CharPlom(r + 40, c + 40, 1) + "\n";
            }
        }
    }
    EXPECT_EQ(readFile(file()), expected);
    const std::string text = readFile(file());
    EXPECT_EQ(text.substr(text.find("9015") + 6, 7 * 7),
              "000001\n404001\n000102\n000203\n000304\n000405\n404401\n");
    EXPECT_FALSE(fs::exists(temp()));
}

TEST_F(SaveFile, SavingRaisesTheBestToTheScoreAndWritesTheShownScore) {
    kiv_score = 500;
    // The shown score runs ahead of the real one here. Had 800 been stored, the load below would
    // return it; instead both score variables come back as 500.
    kiv_scoreNew = 800;
    kiv_best = 100;
    ASSERT_TRUE(saveKIV());
    EXPECT_EQ(kiv_best, 500);
    kiv_score = kiv_scoreNew = kiv_best = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_score, 500);
    EXPECT_EQ(kiv_scoreNew, 500);
    EXPECT_EQ(kiv_best, 500);
}

TEST_F(SaveFile, RoundTripsEveryPersistedValueAndTheBoardByteForByte) {
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    const std::string first = readFile(file());

    // Anything else in memory; then load.
    kiv_hasMusic = false;
    // Each loaded value is first set to something other than the saved one, so a key that the
    // loader skips shows up as a mismatch.
    kiv_hasSound = true;
    kiv_score = kiv_scoreNew = kiv_best = kiv_coin = 0;
    kiv_nHint = kiv_niceMaxNumber = kiv_curMaxNumber = kiv_style = kiv_nSpin = 0;
    kiv_countLaunch = 1;
    kiv_progressBar = 0;
    kiv_coinValue1Remove = kiv_coinValue3Swap = 20;
    kiv_typeBot = 5;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            kiv_arrPlom_current[r][c] = 2;
            // The loader does not clear marks for slots without a coin line, so the coins must be
            // off beforehand for the comparison below to hold.
            kiv_arrPlom_coin[r][c] = false;  // as dealt at start-up
        }
    }
    ASSERT_TRUE(loadKIV());

    EXPECT_TRUE(kiv_hasMusic);
    EXPECT_FALSE(kiv_hasSound);
    EXPECT_EQ(kiv_score, 1234567);
    // Was 1234600 when saved. The file has one line for the score, and loading it sets both
    // variables.
    EXPECT_EQ(kiv_scoreNew, 1234567);
    EXPECT_EQ(kiv_nHint, 4);
    EXPECT_EQ(kiv_niceMaxNumber, 9);
    EXPECT_EQ(kiv_curMaxNumber, 6);
    EXPECT_EQ(kiv_best, 2000000);
    EXPECT_EQ(kiv_coin, 321);
    EXPECT_EQ(kiv_style, 14);
    EXPECT_EQ(kiv_countLaunch, 0);
    EXPECT_EQ(kiv_coinValue1Remove, 60);
    EXPECT_EQ(kiv_coinValue3Swap, 40);
    EXPECT_EQ(kiv_nSpin, 3);
    EXPECT_EQ(kiv_progressBar, 299);
    EXPECT_EQ(kiv_typeBot, 5) << "written, never read back";
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(kiv_arrPlom_current[r][c], (r * 6 + c) % 11 + 1);
            EXPECT_EQ(kiv_arrPlom_coin[r][c], (r + c) % 4 == 0) << r << "," << c;
        }
    }
    // Put back by hand because the load left it at 5, and the second save would otherwise write
    // 90155 and differ from the first.
    kiv_typeBot = 1;
    ASSERT_TRUE(saveKIV());
    EXPECT_EQ(readFile(file()), first);
}

// One hand-edited or damaged file and what it must change, on top of a known state.
struct LoadCase {
    // The check runs after the load and reads the globals directly, so it needs no captures. The
    // name goes into the trace of a failing case.
    const char* name;
    std::string text;
    std::function<void()> check;
};

TEST_F(SaveFile, HandEditedAndDamagedLinesLoadAsTheRulesSay) {
    // Each text is a complete file, and most give just one key, so the values from the reset in
    // the loop below show what a missing line leaves alone. The line feed counts towards the
    // length: "901" with its line feed has four characters and is skipped, while "9012" with one
    // has five and is read as music without a value, which means off.
    const LoadCase cases[] = {
        {"score 0", "90010\n",
         [] {
             // The shown score starts at 9, so a 0 here proves that the line was applied and not
             // just left at its starting value.
             EXPECT_EQ(kiv_score, 0);
             EXPECT_EQ(kiv_scoreNew, 0);
         }},
        {"score not a multiple", "90011,000\n", [] { EXPECT_EQ(kiv_score, 0); }},
        {"score a multiple", "90017,000\n",
         [] {
             // Commas are skipped while reading digits: 7,000 becomes 7000, and 7000 / 7 is 1000.
             // In the case before, 1,000 leaves a remainder of 6 and so gives 0.
             EXPECT_EQ(kiv_score, 1000);
             EXPECT_EQ(kiv_scoreNew, 1000);
         }},
        {"score without digits", "9001,,,\n", [] { EXPECT_EQ(kiv_score, 0); }},
        {"best below the score is raised", "900114\n90107\n", [] { EXPECT_EQ(kiv_best, 2); }},
        {"best before the score is not raised", "90107\n900114\n",
         [] {
             // The comparison with the score happens when the best line is read. Here the score is
             // still 0 at that point, so the best stays at 7 / 7 = 1, although the score line that
             // follows brings 14 / 7 = 2.
             EXPECT_EQ(kiv_best, 1);
             EXPECT_EQ(kiv_score, 2);
         }},
        {"coins", "902570\n", [] { EXPECT_EQ(kiv_coin, 10); }},
        {"hints up to 10", "902470\n", [] { EXPECT_EQ(kiv_nHint, 10); }},
        {"hints above 10", "902477\n", [] { EXPECT_EQ(kiv_nHint, 0); }},
        {"max number 12", "900612\n", [] { EXPECT_EQ(kiv_curMaxNumber, 7); }},
        {"max number 2", "90062\n", [] { EXPECT_EQ(kiv_curMaxNumber, 2); }},
        {"max number 5", "90065\n", [] { EXPECT_EQ(kiv_curMaxNumber, 5); }},
        {"max number missing", "90121\n", [] { EXPECT_EQ(kiv_curMaxNumber, 5); }},
        {"nice max 3", "90163\n", [] { EXPECT_EQ(kiv_niceMaxNumber, 7); }},
        {"nice max 9", "90169\n", [] { EXPECT_EQ(kiv_niceMaxNumber, 9); }},
        {"music key without digits", "9012\n", [] { EXPECT_FALSE(kiv_hasMusic); }},
        {"music 2", "90122\n", [] { EXPECT_FALSE(kiv_hasMusic); }},
        {"sound 0", "90110\n", [] { EXPECT_FALSE(kiv_hasSound); }},
        {"lines of four characters are skipped", "901\n9012", [] { EXPECT_TRUE(kiv_hasMusic); }},
        {"style 15", "902615\n", [] { EXPECT_EQ(kiv_style, 0); }},
        {"launch count 5", "90095\n", [] { EXPECT_EQ(kiv_countLaunch, 1); }},
        {"launch count 0", "90090\n", [] { EXPECT_EQ(kiv_countLaunch, 0); }},
        {"remove price 5", "90275\n", [] { EXPECT_EQ(kiv_coinValue1Remove, 20); }},
        {"swap price 1,000", "90231,000\n", [] { EXPECT_EQ(kiv_coinValue3Swap, 1000); }},
        {"spins 0", "90130\n", [] { EXPECT_EQ(kiv_nSpin, 0); }},
        {"progress 301", "9014301\n", [] { EXPECT_EQ(kiv_progressBar, 0); }},
        {"progress 300", "9014300\n", [] { EXPECT_EQ(kiv_progressBar, 300); }},
        {"the last of a twice-given key", "90121\n90120\n", [] { EXPECT_FALSE(kiv_hasMusic); }},
        {"board and coin line", "020511\n424501\n",
         [] {
             // 020511 is row 2, column 5, value 11, and 424501 is the coin line of the same slot,
             // since 42 - 40 = 2 and 45 - 40 = 5.
             EXPECT_EQ(kiv_arrPlom_current[2][5], 11);
             EXPECT_TRUE(kiv_arrPlom_coin[2][5]);
         }},
        {"coin line with 00 clears", "404000\n", [] { EXPECT_FALSE(kiv_arrPlom_coin[0][0]); }},
        {"a slot without a coin line keeps its mark", "000005\n",
         [] {
             // The mark was set by the reset before the load. A board line alone changes the value
             // of its slot and leaves its coin as it was.
             EXPECT_EQ(kiv_arrPlom_current[0][0], 5);
             EXPECT_TRUE(kiv_arrPlom_coin[0][0]);
         }},
        {"board value 99 is read", "030099\n", [] { EXPECT_EQ(kiv_arrPlom_current[3][0], 99); }},
        {"rows and columns past 5 or 45", "060511\n050611\n464001\n404601\n393901\n",
         [] {
             // Each of the five lines has one index outside the board: row 6, column 6, coin row
             // 46, coin column 46, and 39, which is neither a board nor a coin index. They must be
             // dropped, because using them would write outside the arrays.
             EXPECT_EQ(kiv_arrPlom_current[5][5], 3);
             EXPECT_TRUE(kiv_arrPlom_coin[0][0]);
         }},
        {"non-digits in a board line", "02a511\n0205 1\n02051\n",
         [] { EXPECT_EQ(kiv_arrPlom_current[2][5], 3); }},
        {"ten digits overflow 32 bits", "90259999999999\n", [] { EXPECT_EQ(kiv_coin, 0); }},
        {"largest multiple the file can hold", "90251,999,999,995\n",
         [] { EXPECT_EQ(kiv_coin, 285714285); }},
        {"overlong plain numbers", "901499999999999\n900699999999999\n9013999999999999\n",
         [] {
             // The three keys treat the same excess differently: progress above 300 falls to 0,
             // the max number is held at 7, and the spins stop at 2000000000, which still fits in
             // 32 bits.
             EXPECT_EQ(kiv_progressBar, 0);
             EXPECT_EQ(kiv_curMaxNumber, 7);
             EXPECT_EQ(kiv_nSpin, 2000000000);
         }},
        // A line longer than the reader's 19 characters is read in pieces; the second piece
        // starts with the key of sound, so it turns sound off.
        {"long line in pieces",
         "9025000000000000070"
         "90110\n",
         [] {
             // The first 19 characters end in 70, giving 70 / 7 = 10 coins.
             EXPECT_EQ(kiv_coin, 10);
             EXPECT_FALSE(kiv_hasSound);
         }},
        {"carriage returns", "90017,000\r\n020511\r\n",
         [] {
             // The carriage return is neither digit nor comma and must not spoil the number, nor
             // may the seventh character make the board line invalid.
             EXPECT_EQ(kiv_score, 1000);
             EXPECT_EQ(kiv_arrPlom_current[2][5], 11);
         }},
        {"key 9015 is not read", "90157\n", [] { EXPECT_EQ(kiv_typeBot, 1); }},
        {"NUL bytes end a line early",
         std::string("90\0"
                     "12\n9011\0"
                     "0\n0205\0"
                     "11\n",
                     21),
         [] {
             // Cut at the NUL, the lines become 90, 9011 and 0205. The first two are too short to
             // count as value lines, and the third is no full board line. The literals are split
             // after each NUL because \012 would be one octal escape, and the length 21 is given
             // because the string would otherwise end at the first NUL.
             EXPECT_TRUE(kiv_hasMusic);
             EXPECT_TRUE(kiv_hasSound);
             EXPECT_EQ(kiv_arrPlom_current[2][5], 3);
         }},
    };
    for (const LoadCase& k : cases) {
        // The cases share the globals, so what one case loaded must not decide the next. The 3s
        // stand for an untouched slot in the cases that expect a line to be ignored.
        setBoard(Board{{{3, 3, 3, 3, 3, 3},
                        {3, 3, 3, 3, 3, 3},
                        {3, 3, 3, 3, 3, 3},
                        {3, 3, 3, 3, 3, 3},
                        {3, 3, 3, 3, 3, 3},
                        {3, 3, 3, 3, 3, 3}}});
        // Needed by the cases in which a coin line clears the mark and in which a missing or
        // invalid one keeps it.
        kiv_arrPlom_coin[0][0] = true;
        kiv_score = 0;
        kiv_scoreNew = 9;
        kiv_best = 0;
        kiv_coin = 55;
        // The case without a max number line expects exactly this 5 afterwards.
        kiv_curMaxNumber = 5;
        kiv_hasMusic = true;
        kiv_hasSound = true;
        kiv_typeBot = 1;
        writeFile(file(), k.text);
        SCOPED_TRACE(k.name);
        // A damaged file still counts as loaded. The result is false when nothing could be read,
        // as the next test shows.
        ASSERT_TRUE(loadKIV());
        k.check();
    }
}

TEST_F(SaveFile, MissingOrUnreadableFileChangesNothing) {
    kiv_coin = 77;
    kiv_hasMusic = true;
    setBoard(noMatchBoard());
    EXPECT_FALSE(loadKIV());
    // A folder in the file's place opens, but every read fails.
    fs::create_directory(file());
    EXPECT_FALSE(loadKIV());
    EXPECT_EQ(kiv_coin, 77);
    EXPECT_TRUE(kiv_hasMusic);
    EXPECT_EQ(board(), noMatchBoard());
}

TEST_F(SaveFile, TruncatedFileAppliesWhatWasReadAndKeepsTheRest) {
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    const std::string full = readFile(file());
    const Board savedBoard = board();
    const Marks savedCoins = coins();
    // Runs from the empty file, which also loads successfully, up to and including the full text,
    // so a cut falls once at each byte, in the middle of keys, numbers and line ends alike.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        writeFile(file(), full.substr(0, length));
        setBoard(noMatchBoard());
        // With no marks beforehand, a coin seen after the load must have come from the file. The
        // check below can therefore demand that it is one of the saved coins.
        setCoins(Marks{});
        ASSERT_TRUE(loadKIV()) << length;
        // A board or coin line is either whole or ignored, so every slot holds one of the two.
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const int v = kiv_arrPlom_current[r][c];
                ASSERT_TRUE(v == savedBoard[r][c] || v == noMatchBoard()[r][c]) << length;
                ASSERT_TRUE(!kiv_arrPlom_coin[r][c] || savedCoins[r][c]) << length;
            }
        }
    }
    // Cut after the value lines: the values are back, the board is untouched.
    const std::size_t boardStart = full.find("000001\n");
    writeFile(file(), full.substr(0, boardStart));
    setBoard(noMatchBoard());
    kiv_coin = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_coin, 321);
    EXPECT_EQ(board(), noMatchBoard());
}

TEST_F(SaveFile, GarbageLoadsWithoutHarmAndStartUpRejectsImpossibleBoards) {
    // With a fixed seed this engine gives the same sequence on every platform, so a failing round
    // can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        std::string bytes(2000, '\0');
        for (char& ch : bytes) {
            // Mostly digits and line feeds, so that many lines look like real ones.
            const unsigned pick = random() % 16;
            // Picks 0 to 9 give that digit, 10 to 12 a line feed and 13 to 15 an arbitrary byte,
            // NUL included. That makes ten digits and three line feeds in sixteen characters on
            // average.
            ch = pick < 10 ? static_cast<char>('0' + pick)
                           : (pick < 13 ? '\n' : static_cast<char>(random() % 256));
        }
        writeFile(file(), bytes);
        setBoard(noMatchBoard());
        ASSERT_TRUE(loadKIV());
        // The limits hold whether the key was in the garbage or not. Values other than the board
        // carry over from round to round, so a bad one would also be seen later.
        EXPECT_GE(kiv_score, 0);
        EXPECT_GE(kiv_coin, 0);
        EXPECT_GE(kiv_coinValue1Remove, 20);
        EXPECT_TRUE(kiv_style >= 0 && kiv_style <= 14);
        EXPECT_TRUE(kiv_progressBar >= 0 && kiv_progressBar <= 300);
        EXPECT_TRUE(kiv_curMaxNumber >= 2 && kiv_curMaxNumber <= 7);
        EXPECT_TRUE(kiv_nHint >= 0 && kiv_nHint <= 10);
        // The loader itself lets board values from 0 to 99 through. This step deals the board
        // again when a value lies outside 1 to 22, so the order of load and validation matters.
        validateLoadedBoard();
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                ASSERT_TRUE(kiv_arrPlom_current[r][c] >= 1 && kiv_arrPlom_current[r][c] <= 22);
            }
        }
    }
}

TEST_F(SaveFile, ValuesTooLargeForTheFileReadBackAsTheLargestItHolds) {
    kiv_score = 300000000;  // above 1999999999 / 7
    // Seven times this number does not fit in 64 bits, so the limit has to be applied before the
    // multiplication and not to its result.
    kiv_best = std::numeric_limits<std::int64_t>::max();
    // One more than the largest storable value: 285714286 * 7 is 2000000002, above the 1999999999
    // that the number text can show.
    kiv_coin = 285714286;
    kiv_nHint = 2000000000;
    ASSERT_TRUE(saveKIV());
    kiv_score = kiv_best = kiv_coin = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_score, kMaxStoredValue);
    EXPECT_EQ(kiv_best, kMaxStoredValue);
    EXPECT_EQ(kiv_coin, kMaxStoredValue);
    EXPECT_EQ(kiv_nHint, 0) << "a stored count above 10 reads as none";
    // 1999999999 / 7 is 285714285 with a remainder of 4, so the limit is the largest number whose
    // sevenfold still fits.
    EXPECT_EQ(kMaxStoredValue, 285714285);

    kiv_coin = -40;  // never below 0 in the file
    ASSERT_TRUE(saveKIV());
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_coin, 0);
}

TEST_F(SaveFile, UnwritableFolderFailsWithoutLeavingAnything) {
    // Two levels are missing, and saving must not create them. The save fails before a file is
    // open, which is why the best stays at 100 although the score is higher.
    g_sdFolder = (dir_ / "missing" / "deeper").string();
    kiv_score = 500;
    kiv_best = 100;
    EXPECT_FALSE(saveKIV());
    EXPECT_EQ(kiv_best, 100) << "no file, no new best";
    EXPECT_FALSE(loadKIV());
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// Real file operations with one step made to fail.
class FailingOps : public SaveFileOps {
  public:
    enum class Step { None, Create, Write, Rename, SyncDirectory };
    Step failAt = Step::None;
    bool keepTemp = false;  // behaves as if the process died: nothing cleans up
    int removes = 0;
    std::string syncedDir;

    SaveFileHandle create(const std::string& path) override {
        // A null handle is how an operation reports that the temporary file could not be opened.
        return failAt == Step::Create ? nullptr : SaveFileOps::create(path);
    }
    bool writeSynced(SaveFileHandle file, std::string_view bytes) override {
        if (failAt == Step::Write) {
            // The disk fills up half-way through.
            SaveFileOps::writeSynced(std::move(file), bytes.substr(0, bytes.size() / 2));
            return false;
        }
        return SaveFileOps::writeSynced(std::move(file), bytes);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return failAt != Step::Rename && SaveFileOps::rename(from, to);
    }
    bool syncDirectory(const std::string& dir) override {
        // Recorded before the failure is decided, so the test can check the directory even when
        // the sync is made to fail.
        syncedDir = dir;
        return failAt != Step::SyncDirectory && SaveFileOps::syncDirectory(dir);
    }
    bool remove(const std::string& path) override {
        ++removes;
        // With keepTemp set the file stays on disk, as it would if the process had ended before it
        // could clean up.
        return !keepTemp && SaveFileOps::remove(path);
    }
};

TEST_F(SaveFile, FailedSaveLeavesThePreviousFileByteIdentical) {
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    const std::string previous = readFile(file());

    FailingOps ops;
    setSaveFileOps(&ops);
    for (auto step : {FailingOps::Step::Write, FailingOps::Step::Rename}) {
        ops.failAt = step;
        // Memory now differs from the saved game, so bytes of the new state reaching the file
        // would break the comparison with the previous text.
        kiv_coin = 999;
        kiv_arrPlom_current[0][0] = 9;
        EXPECT_FALSE(saveKIV());
        EXPECT_EQ(readFile(file()), previous);
        EXPECT_FALSE(fs::exists(temp())) << "a failed save cleans up after itself";
    }
    kiv_coin = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_coin, 321);
    EXPECT_EQ(kiv_arrPlom_current[0][0], 1);

    // After the rename only the directory sync can fail: false, yet the new file is in place,
    // whole, and is what the next start-up reads.
    setSaveFileOps(nullptr);
    kiv_coin = 999;
    ASSERT_TRUE(saveKIV());
    // A successful save supplies the expected text. The old file is then put back, so that finding
    // the new text afterwards can only be the work of the save whose sync failed.
    const std::string next = readFile(file());
    writeFile(file(), previous);
    setSaveFileOps(&ops);
    ops.failAt = FailingOps::Step::SyncDirectory;
    EXPECT_FALSE(saveKIV());
    EXPECT_EQ(ops.syncedDir, g_sdFolder) << "the folder that holds the renamed file";
    EXPECT_EQ(readFile(file()), next);
    EXPECT_FALSE(fs::exists(temp()));
    kiv_coin = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_coin, 999);

    // Whatever failed, the next save that succeeds writes the game as it is.
    ops.failAt = FailingOps::Step::None;
    kiv_coin = 5;
    EXPECT_TRUE(saveKIV());
    kiv_coin = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_coin, 5);
}

TEST_F(SaveFile, OnlyASaveThatOpensItsTemporaryFileRaisesTheBest) {
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    const std::string previous = readFile(file());

    FailingOps ops;
    setSaveFileOps(&ops);
    // The two cases lie on either side of the point where the best is raised: after the temporary
    // file is open and before its bytes are written.
    const struct {
        FailingOps::Step step;
        std::int64_t best;
    } cases[] = {
        {FailingOps::Step::Create, 100},
        // The file was open, so the best is raised although the write then fails.
        {FailingOps::Step::Write, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        ops.failAt = c.step;
        // Set again for each case, because the write case changes the best to 500. The file keeps
        // its saved best of 2000000 in both.
        kiv_score = 500;
        kiv_best = 100;
        EXPECT_FALSE(saveKIV());
        EXPECT_EQ(kiv_best, c.best);
        EXPECT_EQ(readFile(file()), previous);
        EXPECT_FALSE(fs::exists(temp()));
    }
}

TEST_F(SaveFile, SaveInterruptedBeforeTheRenameKeepsTheOldGameUntilTheNextGoodSave) {
    setKnownValues();
    ASSERT_TRUE(saveKIV());
    const std::string previous = readFile(file());

    FailingOps ops;
    ops.failAt = FailingOps::Step::Rename;
    ops.keepTemp = true;
    setSaveFileOps(&ops);
    kiv_score = 7;
    // The rename fails and the removal does nothing, so the complete new game stays under the
    // temporary name. The load below must ignore it and read the old score of 1234567.
    EXPECT_FALSE(saveKIV());
    EXPECT_TRUE(fs::exists(temp())) << "a killed save leaves its temporary file";
    EXPECT_EQ(readFile(file()), previous);
    kiv_score = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_score, 1234567);

    setSaveFileOps(nullptr);
    kiv_score = 7;
    // The leftover temporary file must not block this save. It is overwritten and then renamed, so
    // it is gone afterwards.
    ASSERT_TRUE(saveKIV());
    EXPECT_FALSE(fs::exists(temp()));
    kiv_score = 0;
    ASSERT_TRUE(loadKIV());
    EXPECT_EQ(kiv_score, 7);
}

}  // namespace
}  // namespace rules_test
