// The launcher script of a simulated game: the way into the game scene, one drag per chain and
// booster touch, a settle after every step, and the final board as expects.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules_support.h"
#include "sim_script.h"

namespace {

using rules_test::RulesTest;

class SimScript : public RulesTest {};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) {
        n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST_F(SimScript, EveryStepBecomesTouchesAndTheEndBecomesExpects) {
    sim::GameConfig config;
    config.boosters = sim::BoosterPolicy::WhenLost;
    std::ostringstream text;
    sim::writeScript(text, 3, config);
    const rules_test::Board board = rules_test::board();
    const std::int64_t score = kiv_scoreNew;
    const sim::GameResult r = sim::playGame(3, config);
    ASSERT_GT(r.removes + r.swaps, 0) << "the seed must use boosters";

    const std::vector<std::string> lines = linesOf(text.str());
    EXPECT_EQ(countStarting(lines, "tap playButton"), 1);
    EXPECT_EQ(countStarting(lines, "tap skipButton"), 1);
    EXPECT_EQ(countStarting(lines, "drag "), r.moves + r.removes + 2 * r.swaps);
    EXPECT_EQ(countStarting(lines, "tap continueRemoveButton"), r.removes);
    EXPECT_EQ(countStarting(lines, "tap continueSwapButton"), r.swaps);
    // One settle for the entry and one after every step.
    EXPECT_EQ(countStarting(lines, "until globals.kiv_score == $globals.kiv_scoreNew"),
              1 + r.moves + r.removes + r.swaps);
    EXPECT_EQ(countStarting(lines, "expect board."), 36);
    EXPECT_EQ(countStarting(lines, "expect coins."), 36);
    const std::string cell = "expect board.5.2 == " + std::to_string(board[5][2]);
    EXPECT_NE(text.str().find(cell + "\n"), std::string::npos);
    EXPECT_NE(text.str().find("expect globals.kiv_scoreNew == " + std::to_string(score) + "\n"),
              std::string::npos);
    // A lost game ends at the continue offer.
    EXPECT_EQ(lines[lines.size() - 80], "until state == 26 within 30s");

    // A chain's drag names its slots in the order drawn, row,col.
    bool sawDrag = false;
    for (const std::string& line : lines) {
        if (line.rfind("drag ", 0) == 0) {
            std::istringstream slots(line.substr(5));
            int count = 0;
            for (std::string s; slots >> s; ++count) {
                ASSERT_EQ(s.size(), 3u) << line;
                EXPECT_EQ(s[1], ',');
                EXPECT_TRUE(s[0] >= '0' && s[0] <= '5' && s[2] >= '0' && s[2] <= '5') << line;
            }
            sawDrag = sawDrag || count >= 3;
        }
    }
    EXPECT_TRUE(sawDrag);
}

}  // namespace
