// libFuzzer target of the saved game: any bytes as "initgame.dat" in a private folder, loaded
// by the game's start-up data steps, must leave a game the scenes can draw and play (board
// values 1 to 22, every number in its range) and one that saves and loads back unchanged.
// A broken invariant aborts, which libFuzzer reports with the input that caused it.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "rules/game_setup.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"
#include "rules/save_file_ops.h"

namespace {

// Every global the start-up data steps read or write, compared field by field.
struct GameData {
    std::int32_t board[PLOMDefine::ROWS][PLOMDefine::COLS];
    bool coins[PLOMDefine::ROWS][PLOMDefine::COLS];
    std::int64_t score, scoreNew, best, coin, priceRemove, priceSwap;
    std::int32_t curMax, niceMax, hints, spins, progress, style, countLaunch, typeBot;
    bool sound, music;

    static GameData capture() {
        GameData d{};
        std::memcpy(d.board, kiv_arrPlom_current, sizeof d.board);
        std::memcpy(d.coins, kiv_arrPlom_coin, sizeof d.coins);
        d.score = kiv_score;
        d.scoreNew = kiv_scoreNew;
        d.best = kiv_best;
        d.coin = kiv_coin;
        d.priceRemove = kiv_coinValue1Remove;
        d.priceSwap = kiv_coinValue3Swap;
        d.curMax = kiv_curMaxNumber;
        d.niceMax = kiv_niceMaxNumber;
        d.hints = kiv_nHint;
        d.spins = kiv_nSpin;
        d.progress = kiv_progressBar;
        d.style = kiv_style;
        d.countLaunch = kiv_countLaunch;
        d.typeBot = kiv_typeBot;
        d.sound = kiv_hasSound;
        d.music = kiv_hasMusic;
        return d;
    }

    void restore() const {
        std::memcpy(kiv_arrPlom_current, board, sizeof board);
        std::memcpy(kiv_arrPlom_coin, coins, sizeof coins);
        kiv_score = score;
        kiv_scoreNew = scoreNew;
        kiv_best = best;
        kiv_coin = coin;
        kiv_coinValue1Remove = priceRemove;
        kiv_coinValue3Swap = priceSwap;
        kiv_curMaxNumber = curMax;
        kiv_niceMaxNumber = niceMax;
        kiv_nHint = hints;
        kiv_nSpin = spins;
        kiv_progressBar = progress;
        kiv_style = style;
        kiv_countLaunch = countLaunch;
        kiv_typeBot = typeBot;
        kiv_hasSound = sound;
        kiv_hasMusic = music;
    }

    // Plain numbers past the formatter's range read as one more than it and are written as
    // its largest; after one save they stay put.
    GameData asWritten() const {
        GameData d = *this;
        for (std::int64_t* v : {&d.priceRemove, &d.priceSwap}) {
            *v = std::min(*v, kMaxNumberText);
        }
        for (std::int32_t* v : {&d.niceMax, &d.spins}) {
            *v = static_cast<std::int32_t>(std::min<std::int64_t>(*v, kMaxNumberText));
        }
        return d;
    }

    bool operator==(const GameData& o) const {
        // No padding is compared: every field is listed.
        return std::memcmp(board, o.board, sizeof board) == 0 &&
               std::memcmp(coins, o.coins, sizeof coins) == 0 && score == o.score &&
               scoreNew == o.scoreNew && best == o.best && coin == o.coin &&
               priceRemove == o.priceRemove && priceSwap == o.priceSwap && curMax == o.curMax &&
               niceMax == o.niceMax && hints == o.hints && spins == o.spins &&
               progress == o.progress && style == o.style && countLaunch == o.countLaunch &&
               typeBot == o.typeBot && sound == o.sound && music == o.music;
    }
};

// The real file steps without the syncs, which cost milliseconds each and do not touch what
// is read back.
class UnsyncedOps : public SaveFileOps {
  public:
    bool writeSynced(SaveFileHandle file, std::string_view bytes) override {
        const bool written =
            file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        return std::fclose(file.release()) == 0 && written;
    }
    bool syncDirectory(const std::string&) override { return true; }
};

GameData g_processStart;
std::string g_dir;
UnsyncedOps g_ops;

void removeFolder() {
    std::remove((g_dir + "/" + kSaveFileName).c_str());
    std::remove((g_dir + "/" + kSaveFileName + ".tmp").c_str());
    ::rmdir(g_dir.c_str());
}

void fail(const char* what) {
    std::fprintf(stderr, "save_file_fuzz: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

bool inRange(std::int64_t v, std::int64_t low, std::int64_t high) {
    return v >= low && v <= high;
}

std::string readSaved() {
    std::string text;
    std::FILE* file = std::fopen(saveFilePath().c_str(), "rb");
    if (file == nullptr) {
        fail("the saved file cannot be read back");
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

// Start-up as the splash scene runs it, on the globals as a fresh process holds them.
void startUp() {
    g_processStart.restore();
    std::srand(1);
    setupGameData(800.0f, 1280.0f);
}

// What the scenes rely on once the game data is up.
void checkPlayable() {
    for (const auto& row : kiv_arrPlom_current) {
        for (std::int32_t value : row) {
            check(inRange(value, 1, PLOMDefine::MAX_LOADED_TILE), "board value outside 1..22");
        }
    }
    check(kiv_score == kiv_scoreNew, "score and its target differ");
    check(inRange(kiv_score, 0, kMaxStoredValue), "score out of range");
    check(inRange(kiv_best, 0, kMaxStoredValue), "best out of range");
    check(inRange(kiv_coin, 0, kMaxStoredValue), "coins out of range");
    check(inRange(kiv_nHint, 0, 10), "hint count out of range");
    check(inRange(kiv_curMaxNumber, 2, 7), "highest tile of the game out of range");
    check(inRange(kiv_niceMaxNumber, 7, kMaxNumberText + 1), "nice max out of range");
    check(inRange(kiv_style, 0, PLOMDefine::BACKGROUND_COUNT - 1), "background out of range");
    check(inRange(kiv_countLaunch, 0, 1), "launch count not 0 or 1");
    check(inRange(kiv_coinValue1Remove, 20, kMaxNumberText + 1), "remove price out of range");
    check(inRange(kiv_coinValue3Swap, 20, kMaxNumberText + 1), "swap price out of range");
    check(inRange(kiv_nSpin, 0, kMaxNumberText + 1), "spin count out of range");
    check(inRange(kiv_progressBar, 0, 300), "wheel progress out of range");
    // Every label text fits the formatter's buffer.
    for (std::int64_t v : {kiv_score, kiv_best, kiv_coin, kiv_coinValue1Remove, kiv_coinValue3Swap,
                           std::int64_t{kiv_nSpin}}) {
        check(std::strlen(cvtInt2Char(v)) < sizeof strCurScore2, "label text too long");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_processStart = GameData::capture();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quarnel-save-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no private folder for the saved game");
    }
    g_dir = pattern;
    g_sdFolder = g_dir;
    std::atexit(removeFolder);
    setSaveFileOps(&g_ops);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(saveFilePath().c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        fail("the input cannot be written as the saved game");
    }
    startUp();
    checkPlayable();

    // What the game saves from this state loads back as the same game and saves the same text.
    check(saveKIV(), "saving the loaded game failed");
    const GameData saved = GameData::capture().asWritten();
    const std::string text = readSaved();
    startUp();
    checkPlayable();
    check(GameData::capture() == saved, "the saved game loads back different");
    check(saveKIV(), "saving the reloaded game failed");
    check(readSaved() == text, "the reloaded game saves a different text");
    struct stat st {};
    check(::stat((saveFilePath() + ".tmp").c_str(), &st) != 0, "a temporary file was left");
    return 0;
}
