// Writer and reader of the saved game, driven by one table of the value lines.

#include "rules/save_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "rules/plom_define.h"
#include "rules/save_file_ops.h"

namespace {

// The number of a value line: its digits, skipping everything else.
struct FileNumber {
    std::int64_t value = 0;
    bool hasDigits = false;
    // More than the writer can produce; value then saturates at kMaxNumberText + 1.
    bool tooLong = false;
};

FileNumber readNumber(const char* text) {
    FileNumber number;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') {
            continue;
        }
        number.hasDigits = true;
        if (!number.tooLong) {
            number.value = number.value * 10 + (*text - '0');
            if (number.value > kMaxNumberText) {
                number.tooLong = true;
                number.value = kMaxNumberText + 1;
            }
        }
    }
    return number;
}

// A disguised value: a valid multiple of the factor, else 0.
std::int64_t fromStored(const FileNumber& n) {
    if (!n.hasDigits || n.tooLong || n.value % kStorageFactor != 0) {
        return 0;
    }
    return n.value / kStorageFactor;
}

std::int64_t toStored(std::int64_t value) {
    return std::clamp<std::int64_t>(value, 0, kMaxStoredValue) * kStorageFactor;
}

std::int32_t plain(const FileNumber& n) {
    return static_cast<std::int32_t>(n.value);
}

struct ValueKey {
    const char* key;
    std::int64_t (*write)();
    void (*read)(const FileNumber&);  // null: written only
};

// In the order the writer puts them; the score comes before the best, which is raised to it.
const std::array<ValueKey, 15> kValueKeys = {{
    {"9012", [] { return std::int64_t{kiv_hasMusic ? 1 : 0}; },
     [](const FileNumber& n) { kiv_hasMusic = n.value == 1; }},
    {"9011", [] { return std::int64_t{kiv_hasSound ? 1 : 0}; },
     [](const FileNumber& n) { kiv_hasSound = n.value == 1; }},
    {"9001", [] { return toStored(kiv_score); },
     [](const FileNumber& n) {
         kiv_score = fromStored(n);
         kiv_scoreNew = kiv_score;
     }},
    {"9024", [] { return toStored(kiv_nHint); },
     [](const FileNumber& n) {
         const std::int64_t hints = fromStored(n);
         kiv_nHint = hints <= 10 ? static_cast<std::int32_t>(hints) : 0;
     }},
    {"9016", [] { return std::int64_t{kiv_niceMaxNumber}; },
     [](const FileNumber& n) { kiv_niceMaxNumber = n.value > 7 ? plain(n) : 7; }},
    {"9006", [] { return std::int64_t{kiv_curMaxNumber}; },
     [](const FileNumber& n) {
         kiv_curMaxNumber = n.value >= 7 ? 7 : (n.value >= 3 ? plain(n) : 2);
     }},
    {"9010", [] { return toStored(kiv_best); },
     [](const FileNumber& n) { kiv_best = std::max(fromStored(n), kiv_score); }},
    {"9025", [] { return toStored(kiv_coin); },
     [](const FileNumber& n) { kiv_coin = fromStored(n); }},
    {"9026", [] { return std::int64_t{kiv_style}; },
     [](const FileNumber& n) { kiv_style = n.value <= 14 ? plain(n) : 0; }},
    {"9009", [] { return std::int64_t{kiv_countLaunch}; },
     [](const FileNumber& n) { kiv_countLaunch = n.value != 0 ? 1 : 0; }},
    {"9027", [] { return kiv_coinValue1Remove; },
     [](const FileNumber& n) { kiv_coinValue1Remove = std::max<std::int64_t>(n.value, 20); }},
    {"9023", [] { return kiv_coinValue3Swap; },
     [](const FileNumber& n) { kiv_coinValue3Swap = std::max<std::int64_t>(n.value, 20); }},
    {"9013", [] { return std::int64_t{kiv_nSpin}; },
     [](const FileNumber& n) { kiv_nSpin = n.value > 0 ? plain(n) : 0; }},
    {"9014", [] { return std::int64_t{kiv_progressBar}; },
     [](const FileNumber& n) { kiv_progressBar = n.value <= 300 ? plain(n) : 0; }},
    {"9015", [] { return std::int64_t{kiv_typeBot}; }, nullptr},
}};

constexpr std::size_t kKeyLength = 4;
constexpr std::int32_t kCoinLineOffset = 40;

std::string saveText() {
    std::string text;
    for (const ValueKey& key : kValueKeys) {
        text += key.key;
        text += cvtInt2Char(key.write());
        text += '\n';
    }
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            text += cvtInt2CharPlom(r, c, kiv_arrPlom_current[r][c]);
            text += '\n';
            if (kiv_arrPlom_coin[r][c]) {
                text += cvtInt2CharPlom(r + kCoinLineOffset, c + kCoinLineOffset, 1);
                text += '\n';
            }
        }
    }
    return text;
}

// Applies a value line; false when its key is not one that is read back.
bool readValueLine(const char* line) {
    for (const ValueKey& key : kValueKeys) {
        if (key.read != nullptr && std::strncmp(line, key.key, kKeyLength) == 0) {
            key.read(readNumber(line + kKeyLength));
            return true;
        }
    }
    return false;
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::int32_t twoDigits(const char* text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::string saveFilePath() {
    return g_sdFolder + "/" + kSaveFileName;
}

bool saveKIV() {
    const std::string path = saveFilePath();
    const std::string temp = path + ".tmp";
    SaveFileOps& ops = saveFileOps();
    SaveFileHandle file = ops.create(temp);
    if (!file) {
        return false;
    }
    // Only a save that got its file raises the best, and the file holds the raised one.
    kiv_best = std::max(kiv_best, kiv_score);
    // The old file stays untouched until the complete new one is on storage.
    if (!ops.writeSynced(std::move(file), saveText())) {
        ops.remove(temp);
        return false;
    }
    if (!ops.rename(temp, path)) {
        ops.remove(temp);
        return false;
    }
    // Without this the rename itself may be lost on a power cut. The new file is in place
    // already, so a failure here is "not confirmed", not "not saved".
    return ops.syncDirectory(g_sdFolder.empty() ? "/" : g_sdFolder);
}

bool loadKIV() {
    std::unique_ptr<std::FILE, SaveFileCloser> file(std::fopen(saveFilePath().c_str(), "rb"));
    if (!file) {
        return false;
    }
    char line[kSaveLineMax + 1];
    while (std::fgets(line, sizeof line, file.get()) != nullptr) {
        if (std::strlen(line) < kKeyLength + 1) {
            continue;
        }
        if (!readValueLine(line)) {
            cvtChar2IntPlom(line);
        }
    }
    // fgets ends on a read error as on the end of the file; an unreadable file is no success.
    return std::ferror(file.get()) == 0;
}

bool cvtChar2IntPlom(const char* line) {
    if (line == nullptr || std::strlen(line) < 5) {
        return false;
    }
    // The sixth character is the terminator of a five-character line, which is no digit.
    for (std::size_t i = 0; i < 6; ++i) {
        if (!isDigit(line[i])) {
            return false;
        }
    }
    const std::int32_t a = twoDigits(line);
    const std::int32_t b = twoDigits(line + 2);
    if (a < PLOMDefine::ROWS && b < PLOMDefine::COLS) {
        kiv_arrPlom_current[a][b] = twoDigits(line + 4);
        return true;
    }
    const std::int32_t row = a - kCoinLineOffset;
    const std::int32_t col = b - kCoinLineOffset;
    if (PLOMDefine::isOnBoard(row, col)) {
        kiv_arrPlom_coin[row][col] = line[5] == '1';
        return true;
    }
    return false;
}
