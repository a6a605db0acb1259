/*
 * Reads a saved game strictly from its text and compares it with what the game reports.
 * readSavedGame returns a game only when every expected line is there, so a torn file is told from
 * a whole one before any value is used. hasMove then works on the board alone, and compareWithDump
 * sets the parsed game against a JSON dump and lists the differences as text.
 */
#include "saved_game.h"

#include <map>
#include <string>

#include "rules/save_file.h"

namespace faults {

namespace {

// Digits of a value line after its key; commas are the thousands separators.
std::optional<std::int64_t> number(std::string_view digits) {
    // "1,250" gives 1250. A sign or any other character gives nothing, and so does text without a
    // single digit.
    std::int64_t n = 0;
    bool any = false;
    for (char c : digits) {
        if (c == ',') {
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
        any = true;
    }
    return any ? std::optional<std::int64_t>(n) : std::nullopt;
}

// Looks at the first two characters only and does not check them; the caller must have made sure
// they are digits.
int twoDigits(std::string_view s) {
    return (s[0] - '0') * 10 + (s[1] - '0');
}

bool allDigits(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<SavedGame> readSavedGame(std::string_view text) {
    static constexpr std::string_view kKeys[] = {"9012", "9011", "9001", "9024", "9016",
                                                 "9006", "9010", "9025", "9026", "9009",
                                                 "9027", "9023", "9013", "9014", "9015"};
    // Besides catching a file cut inside its last line, this guarantees that the search for a line
    // feed below always finds one.
    if (text.empty() || text.back() != '\n') {
        return std::nullopt;
    }
    std::map<std::string, std::int64_t> values;
    // Kept apart from the board because a cell value of 0 would not show whether its line has been
    // read.
    std::array<std::array<bool, 6>, 6> seen{};
    int boardLines = 0;
    SavedGame game;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        bool known = false;
        for (std::string_view key : kKeys) {
            // A value line may also have six characters, such as "901205", which is 5 for key
            // 9012. It cannot be mistaken for a board line, as those begin with 45 at most.
            if (line.size() > 4 && line.substr(0, 4) == key) {
                const auto n = number(line.substr(4));
                // A repeated key makes the file invalid, so a later line never replaces an earlier
                // value.
                if (!n || values.count(std::string(key)) != 0) {
                    return std::nullopt;
                }
                values[std::string(key)] = *n;
                known = true;
            }
        }
        if (known) {
            continue;
        }
        if (line.size() != 6 || !allDigits(line)) {
            return std::nullopt;
        }
        const int a = twoDigits(line);
        const int b = twoDigits(line.substr(2));
        const int v = twoDigits(line.substr(4));
        // "020305" puts 5 on row 2, column 3, and "424301" sets the coin mark of the same cell. A
        // second line for a board cell fails this test and the next one, so the file is rejected;
        // a repeated coin mark is accepted.
        if (a < 6 && b < 6 && !seen[a][b]) {
            seen[a][b] = true;
            game.board[a][b] = v;
            ++boardLines;
        } else if (a >= 40 && a < 46 && b >= 40 && b < 46 && v == 1) {
            game.coinMarks[a - 40][b - 40] = true;
        } else {
            return std::nullopt;
        }
    }
    // Counting is enough: repeated keys and cells were turned away above, so 15 values and 36
    // lines mean that none is missing.
    if (values.size() != std::size(kKeys) || boardLines != 36) {
        return std::nullopt;
    }
    const auto stored = [&](const char* key) { return values[key] / kStorageFactor; };
    game.score = stored("9001");
    game.best = stored("9010");
    game.coins = stored("9025");
    // Spins are taken as they stand, while the three values above are divided by kStorageFactor.
    game.spins = values["9013"];
    return game;
}

// Flood-fills each group of equal tiles, diagonals included, and stops at the first group of
// three. Cells of 0 or less belong to no group.
bool hasMove(const std::array<std::array<int, 6>, 6>& board) {
    // A linked group of three or more equal tiles always holds a chain of three.
    std::array<std::array<bool, 6>, 6> done{};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (done[r][c] || board[r][c] <= 0) {
                continue;
            }
            int size = 0;
            // A cell is marked done when it is pushed, not when it is popped, so it is pushed at
            // most once and 36 places are enough.
            std::array<std::pair<int, int>, 36> stack{};
            int top = 0;
            stack[top++] = {r, c};
            done[r][c] = true;
            while (top > 0) {
                const auto [y, x] = stack[--top];
                ++size;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int ny = y + dy, nx = x + dx;
                        if (ny >= 0 && ny < 6 && nx >= 0 && nx < 6 && !done[ny][nx] &&
                            board[ny][nx] == board[r][c]) {
                            done[ny][nx] = true;
                            stack[top++] = {ny, nx};
                        }
                    }
                }
            }
            // Equal tiles at 0,0, 1,1 and 2,1 make a move; two neighbours alone do not. In a
            // linked group of three, some tile touches two others, which gives the chain.
            if (size >= 3) {
                return true;
            }
        }
    }
    return false;
}

// Collects every difference instead of stopping at the first, for example " board 2,3 is 4 not
// 5;". The leading space lets callers append it straight after a colon. The dump must hold 6 by 6
// "board" and "coins" arrays.
std::string compareWithDump(const SavedGame& saved, const nlohmann::json& dump, bool values) {
    std::string diff;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const std::string at = std::to_string(r) + "," + std::to_string(c);
            if (dump["board"][r][c].get<int>() != saved.board[r][c]) {
                diff += " board " + at + " is " + dump["board"][r][c].dump() + " not " +
                        std::to_string(saved.board[r][c]) + ";";
            }
            if (dump["coins"][r][c].get<bool>() != saved.coinMarks[r][c]) {
                diff += " coin mark " + at + " is " + dump["coins"][r][c].dump() + ";";
            }
        }
    }
    if (!values) {
        return diff;
    }
    const nlohmann::json& g = dump["globals"];
    // The best is compared as loaded: a file with best 900 and score 1200 must show 1200.
    const std::pair<const char*, std::int64_t> kExpected[] = {{"kiv_score", saved.score},
                                                              {"kiv_best", saved.loadedBest()},
                                                              {"kiv_coin", saved.coins},
                                                              {"kiv_nSpin", saved.spins}};
    for (const auto& [name, want] : kExpected) {
        if (g[name].get<std::int64_t>() != want) {
            diff += std::string(" ") + name + " is " + g[name].dump() + " not " +
                    std::to_string(want) + ";";
        }
    }
    return diff;
}

}  // namespace faults
