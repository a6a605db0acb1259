// The launcher script of one simulated game.

#include "sim_script.h"

#include <fstream>
#include <vector>

#include "sim_board.h"

namespace sim {

namespace {

// Plays a whole game first and then writes a script that repeats it: the way in, a wait for the
// board, one block per recorded step, and the checks on the end. Slots are numbered row by row and
// written as row,column. Each block ends by waiting for the state the next one starts from. The
// closing checks read the rules' globals as the played game left them, so nothing may change those
// in between.
void slot(std::ostream& out, int s) {
    out << ' ' << s / kCols << ',' << s % kCols;
}

// After a step: the board settles into play or, lost, into the continue offer; then the score
// pop-ups and coin flights land and the counter catches up before the next touch.
void settle(std::ostream& out, bool lost) {
    out << (lost ? "until state == 26 within 30s\n" : "until state == 1 within 30s\n");
    // The score test alone could pass too early: a pop-up adds its points only when it lands, so
    // until then both scores may still be equal.
    out << "wait 2s\n";
    out << "until globals.kiv_score == $globals.kiv_scoreNew within 10s\n";
}

}  // namespace

void writeScript(std::ostream& out, std::uint32_t seed, const GameConfig& config) {
    std::vector<GameStep> steps;
    // The game runs to its end before the first line is written, because the header needs its
    // totals and the first wait needs its first step.
    const GameResult result =
        playGame(seed, config, [&steps](const GameStep& step) { steps.push_back(step); });

    out << "# One game of quarnel-sim, bot " << bots::botKindName(config.bot) << ", seed " << seed
        << ": " << result.moves << " chains, " << result.removes << " removals, " << result.swaps
        << " swaps.\n";
    out << "# Replay: quarnel --offscreen --seed " << seed
        << " --data-dir EMPTY_DIR --ads fill-rate=0 --script THIS_FILE\n";
    out << "# (no ads, so that no interstitial or video comes between the moves)\n";
    out << "until scene == GAME2VEXMORHome within 60s\n";
    out << "tap playButton\n";
    if (config.deal == Deal::Tutorial) {
        out << "until scene == GAME2TUTORIAL within 30s\n";
        out << "tap skipButton\n";
    } else {
        out << "# The tutorial must be off: the settings store holds kiv_showTuto false.\n";
    }
    out << "until scene == GAME2VEXMORGame within 30s\n";
    // The entry's lost test decides where the game waits first.
    const bool lostAtStart = !steps.empty() ? steps.front().kind != GameStep::Kind::Chain
                                            : result.moves == 0 && !result.capped;
    // A booster as the first step means the dealt board had no move. With no steps at all, zero
    // chains count as lost unless the move cap stopped the game.
    settle(out, lostAtStart);

    for (const GameStep& step : steps) {
        switch (step.kind) {
            case GameStep::Kind::Chain:
                out << "drag";
                for (int k = 0; k < step.chain.length; ++k) {
                    slot(out, step.chain.slot[k]);
                }
                out << '\n';
                break;
            case GameStep::Kind::Remove:
                out << "tap continueRemoveButton\n";
                // The touch must wait for the remove mode, or it would reach the board while the
                // offer is still up.
                out << "until state == 34 within 5s\n";
                out << "drag";
                slot(out, step.first);
                out << '\n';
                break;
            case GameStep::Kind::Swap:
                out << "tap continueSwapButton\n";
                out << "until state == 27 within 5s\n";
                out << "drag";
                slot(out, step.first);
                // slot writes no line end, so the break before this drag closes the first tile's
                // line.
                out << "\ndrag";
                slot(out, step.second);
                out << '\n';
                break;
        }
        settle(out, step.lostAfter);
    }

    out << "# The game ends here: board, coin marks, score and coins as the simulator left them.\n";
    for (int r = 0; r < PLOMDefine::ROWS; ++r) {
        for (int c = 0; c < kCols; ++c) {
            out << "expect board." << r << '.' << c << " == " << kiv_arrPlom_current[r][c] << '\n';
        }
    }
    for (int r = 0; r < PLOMDefine::ROWS; ++r) {
        for (int c = 0; c < kCols; ++c) {
            out << "expect coins." << r << '.' << c
                << " == " << (kiv_arrPlom_coin[r][c] ? "true" : "false") << '\n';
        }
    }
    out << "expect globals.kiv_scoreNew == " << kiv_scoreNew << '\n';
    out << "expect globals.kiv_coin == " << kiv_coin << '\n';
    out << "expect globals.kiv_coinValue1Remove == " << kiv_coinValue1Remove << '\n';
    out << "expect globals.kiv_coinValue3Swap == " << kiv_coinValue3Swap << '\n';
}

bool writeScript(const std::string& path, std::uint32_t seed, const GameConfig& config) {
    // Opening the file comes first, so a bad path returns false before a game is played or the
    // globals change.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        return false;
    }
    writeScript(out, seed, config);
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace sim
