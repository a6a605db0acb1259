// quarnel-sim: plays many games on the rules alone and reports how they go.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "sim_game.h"
#include "sim_report.h"
#include "sim_script.h"

namespace {

// The ceiling for --jobs and for the count taken from the processors. kHelp spells out the same 8
// as plain text, as it does the 1000000 below, so change them together.
constexpr int kMaxJobs = 8;
constexpr int kMaxGames = 1000000;

// Printed as it stands: the limits and defaults in it are typed by hand and must follow Options,
// sim::GameConfig and bots::kDefaultBudget when those change.
constexpr const char* kHelp = R"(Usage: quarnel-sim [options]

Plays games of Quarnel on the rules alone (no screen) with a bot and prints a summary:
moves per game, final score percentiles, highest tile, coins earned, boosters bought.
Game i of a run is played from seed N + i - 1 exactly as the game draws it, so
`--seed N --games 1` ends on the board of the game launched with `quarnel --seed N` on an
empty data directory and given the same moves, the player letting the score counter
settle between moves (see --deal and --script); a single game also prints its final board.

Options:
  --games N            games to play, 1 to 1000000 (default 1)
  --seed N             seed of the first game, 0 to 4294967295 (default 1)
  --bot NAME           random     a random legal chain
                       greedy     highest merged value, then the longest chain (default)
                       lookahead  the best of the greedy candidates counting the best
                                  follow-up on the tiles known after the fall
  --boosters POLICY    never      a lost board ends the game (default)
                       when-lost  a lost board buys remove or swap at the continue offer
                                  while the coins suffice (price 20, +20 each paid use,
                                  back to 20 each game); no rewarded videos
  --coins N            coin balance at the start of each game (default 100)
  --deal KIND          tutorial  a first launch: play opens the tutorial, skipped at once,
                                 which deals the game's board, no coins (default)
                       launch    the tutorial off: the board dealt at start-up, no coins
                       new       the deal of a new game from the game-over dialog, with
                                 coins, as the first draws after the seed
  --max-moves N        stop a game after N chains (default 100000)
  --budget N           chains a bot's search may weigh per board (default 4096)
  --jobs N             worker processes, 1 to 8 (default: the processors, at most 8);
                       the figures do not depend on it
  --csv FILE           one row per game (default quarnel-sim.csv; "-" for none): game,
                       seed, moves, score, highest_tile (its face value), coins_earned,
                       coins_spent, coins_left, removes, swaps, end (lost, capped, refused)
  --png FILE           histogram of the final scores (default quarnel-sim.png; "-" for none)
  --script FILE        the first game as a launcher script: the way to the game scene,
                       its chains as drags, its boosters as taps and touches, waits for
                       the score to settle, the final board, score and coins as expects
                       (not with --deal new, which a launch cannot reach)
  --help               this text
  --version            the version

Exit status: 0 on success, 1 when a file could not be written or a bot offered a chain
the rules refused, 2 for a bad option.
)";

// The initial values are what a run uses for each option left out of the command line.
struct Options {
    int games = 1;
    std::uint32_t seed = 1;
    sim::GameConfig config;
    // 0 means not given: parseOptions accepts only 1 to kMaxJobs, so main can tell the two apart
    // and call defaultJobs.
    int jobs = 0;
    std::string csv = "quarnel-sim.csv";
    std::string png = "quarnel-sim.png";
    // Empty means that no script is asked for; parseOptions refuses an empty value, so the option
    // itself can't produce this state.
    std::string script;
};

// Takes the text only if all of it is one number within low and high, both included; otherwise out
// keeps its old value. The three parameters must agree on T, which is why calls for types other
// than int name it explicitly.
template <typename T>
bool parseNumber(std::string_view text, T& out, T low, T high) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops at the x. Empty text
    // and numbers too large for T come back as an error from from_chars.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// False with a message on stderr for a bad option.
bool parseOptions(int argc, char** argv, Options& o, bool& stop) {
    // Only meaningful when the function returns true: it then tells main to exit with 0 without
    // playing.
    stop = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version take no value, so they are tested before the check for a following
        // argument. They act at once: arguments after them aren't looked at, while a bad one
        // before them has already ended the parse.
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            stop = true;
            return true;
        }
        if (arg == "--version") {
            std::cout << "quarnel-sim 0.1\n";
            stop = true;
            return true;
        }
        if (i + 1 >= argc) {
            std::cerr << "quarnel-sim: " << arg << " needs a value (see --help)\n";
            return false;
        }
        // The next argument is taken whatever it looks like, which lets "-" through as a file
        // name; the increment keeps the loop from reading it as an option.
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--games") {
            ok = parseNumber(value, o.games, 1, kMaxGames);
        } else if (arg == "--seed") {
            ok = parseNumber<std::uint32_t>(value, o.seed, 0, 0xFFFFFFFFu);
        } else if (arg == "--bot") {
            ok = bots::parseBotKind(value, o.config.bot);
        } else if (arg == "--boosters") {
            // The policy is assigned even for a bad name, but ok is then false and main exits
            // before the config is used. The same holds for --deal.
            ok = value == "never" || value == "when-lost";
            o.config.boosters =
                value == "when-lost" ? sim::BoosterPolicy::WhenLost : sim::BoosterPolicy::Never;
        } else if (arg == "--coins") {
            ok = parseNumber<std::int64_t>(value, o.config.startCoins, 0, 1000000000);
        } else if (arg == "--deal") {
            ok = value == "tutorial" || value == "launch" || value == "new";
            o.config.deal = value == "new"      ? sim::Deal::NewGame
                            : value == "launch" ? sim::Deal::Launch
                                                : sim::Deal::Tutorial;
        } else if (arg == "--max-moves") {
            ok = parseNumber(value, o.config.maxMoves, 1, 100000000);
        } else if (arg == "--budget") {
            ok = parseNumber<std::uint32_t>(value, o.config.budget, 1, 100000000);
        } else if (arg == "--jobs") {
            ok = parseNumber(value, o.jobs, 1, kMaxJobs);
        } else if (arg == "--csv") {
            o.csv = value;
        } else if (arg == "--png") {
            o.png = value;
        } else if (arg == "--script") {
            o.script = value;
        } else {
            std::cerr << "quarnel-sim: unknown option " << arg << " (see --help)\n";
            return false;
        }
        // The empty test matters for --csv, --png and --script, which set no ok of their own.
        if (!ok || value.empty()) {
            std::cerr << "quarnel-sim: bad value for " << arg << ": " << value << " (see --help)\n";
            return false;
        }
    }
    // Checked after the loop so that the order of --script and --deal on the command line makes no
    // difference.
    if (!o.script.empty() && o.config.deal == sim::Deal::NewGame) {
        std::cerr << "quarnel-sim: --script needs a deal a launch reaches (tutorial or launch)\n";
        return false;
    }
    return true;
}

// The board as the game ends, row 0 first: tile values, a * after a tile that carries a coin.
void printFinalBoard(std::ostream& out) {
    // Score, coins and board come from the game's globals, so this shows whatever game this
    // process played last.
    out << "final board (values, * = coin), score " << kiv_scoreNew << ", coins " << kiv_coin
        << '\n';
    for (int r = 0; r < PLOMDefine::ROWS; ++r) {
        out << "  ";
        for (int c = 0; c < PLOMDefine::COLS; ++c) {
            // Three places for the value, one for the mark and the terminator: 12 with a coin
            // becomes " 12*". A wider value pushes its row out of line but is cut at the buffer's
            // end.
            char cell[8];
            std::snprintf(cell, sizeof cell, "%3d%c", kiv_arrPlom_current[r][c],
                          kiv_arrPlom_coin[r][c] ? '*' : ' ');
            out << cell;
        }
        out << '\n';
    }
}

// sysconf gives -1 when the count is unknown, and the clamp turns that into one job; 16 processors
// give 8.
int defaultJobs() {
    const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp<long>(cpus, 1, kMaxJobs));
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool stop = false;
    if (!parseOptions(argc, argv, o, stop)) {
        return 2;
    }
    if (stop) {
        return 0;
    }
    const int jobs = o.jobs > 0 ? o.jobs : defaultJobs();

    // A steady clock, so that a change of the system time can't distort the figure. It covers the
    // games only, not the summary or the files.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<sim::GameResult> results = sim::playGames(o.seed, o.games, o.config, jobs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const sim::Summary summary = sim::summarise(results);
    // One title serves both the printed summary and the histogram, so the two can be matched
    // later.
    std::string title = std::string("quarnel-sim: ") + std::to_string(o.games) + " games, bot " +
                        std::string(bots::botKindName(o.config.bot)) + ", seed " +
                        std::to_string(o.seed);
    if (o.config.boosters == sim::BoosterPolicy::WhenLost) {
        title += ", boosters when lost";
    }
    sim::printSummary(std::cout, summary, title, seconds);

    // playGames limits the jobs to the number of games, so one game never goes to a worker,
    // whatever --jobs says. Keep this ahead of anything that could play on the globals again.
    if (o.games == 1) {
        // A single game ran in this process: its last board is still the game's.
        printFinalBoard(std::cout);
    }

    // From here the status can only go up to 1. A refused chain doesn't hold back the files, and a
    // file that fails doesn't hold back the next one.
    int status = summary.illegal > 0 ? 1 : 0;
    // With "-" the first test fails and the writer isn't called, so nothing is created and the
    // status stays as it was.
    if (o.csv != "-" && !sim::writeCsv(o.csv, results)) {
        std::cerr << "quarnel-sim: cannot write " << o.csv << '\n';
        status = 1;
    }
    if (o.png != "-" && !sim::writeHistogram(o.png, results, title)) {
        std::cerr << "quarnel-sim: cannot write " << o.png << '\n';
        status = 1;
    }
    sim::releaseDrawingCaches();
    // The script is made from the seed and the config, not from the results, so it covers the
    // first game however many were played.
    if (!o.script.empty() && !sim::writeScript(o.script, o.seed, o.config)) {
        std::cerr << "quarnel-sim: cannot write " << o.script << '\n';
        status = 1;
    }
    return status;
}
