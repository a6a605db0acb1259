// The figures: percentiles, the summary, the CSV, the histogram picture, and the program's
// options.

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rules_support.h"
#include "sim_report.h"

namespace {

using rules_test::RulesTest;

// Checks how finished games are turned into figures, from single numbers up to the program itself.
// The summary, the CSV and the picture are fed by resultsWithScores, so no game is played for
// them. The last test runs the built simulator as a child process through run() and looks at its
// exit code, its text and its files. Output goes under the fixture's dir_, where a path through a
// directory that was not created provokes a failed write.
class SimReport : public RulesTest {};

// The font caches the pictures leave behind go once every test has run, as the program frees
// them at its exit.
class DrawingCaches : public ::testing::Environment {
  public:
    void TearDown() override { sim::releaseDrawingCaches(); }
};
// GoogleTest owns its environments.
[[maybe_unused]] ::testing::Environment* const kDrawingCaches =
    ::testing::AddGlobalTestEnvironment(new DrawingCaches);

// Builds one made-up result per score, the other fields derived from the index so that totals can
// be worked out by hand. Tiles are exponents of two cycling through 8, 9, 10 and 11, that is 256
// to 2048, and each even index carries one remove. Fields not set here keep GameResult's defaults,
// which the CSV row expected below relies on.
std::vector<sim::GameResult> resultsWithScores(const std::vector<std::int64_t>& scores) {
    std::vector<sim::GameResult> out;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        sim::GameResult r;
        r.seed = static_cast<std::uint32_t>(i + 1);
        r.score = scores[i];
        r.moves = static_cast<int>(i);
        r.highestTile = static_cast<std::int32_t>(8 + i % 4);
        r.coinsEarned = 10;
        r.removes = i % 2 == 0 ? 1 : 0;
        out.push_back(r);
    }
    return out;
}

TEST_F(SimReport, PercentilesAreNearestRank) {
    std::vector<std::int64_t> v;
    // Filled from 1000 down to 10, so percentile has to order the values itself: the tenth value
    // as given would be 910, not the 100 wanted for p10.
    for (int i = 100; i >= 1; --i) {
        v.push_back(i * 10);
    }
    const struct {
        double p;
        std::int64_t want;
    } cases[] = {{10, 100}, {50, 500}, {90, 900}, {99, 990}, {100, 1000}, {0, 10}};
    // The rank is p percent of the count, rounded up: p90 of 100 values is the 90th, 900. For p0
    // that rank would be 0, before the first value, and the smallest one, 10, is expected.
    for (const auto& c : cases) {
        EXPECT_EQ(sim::percentile(v, c.p), c.want) << "p" << c.p;
    }
    EXPECT_EQ(sim::percentile({}, 50), 0);
    EXPECT_EQ(sim::percentile({7}, 99), 7);
}

TEST_F(SimReport, SummaryTableAndCsv) {
    // Five scores keep the ranks easy to follow: p50 is rank 2.5 rounded up, the third score, and
    // p99 is 4.95 rounded up, the fifth. Indexes 0, 2 and 4 give the three removes, and the moves
    // 0 to 4 average 2.
    const auto results = resultsWithScores({100, 200, 300, 400, 5000});
    const sim::Summary s = sim::summarise(results);
    EXPECT_EQ(s.games, 5);
    EXPECT_EQ(s.scoreP50, 300);
    EXPECT_EQ(s.scoreP99, 5000);
    // Index 3 alone gets 8 + 3 = 11. The summary keeps the exponent, while the CSV below writes
    // the tile's face value.
    EXPECT_EQ(s.highestTileMax, 11);
    EXPECT_EQ(s.reached[2], 1);  // one game reached 2048
    EXPECT_EQ(s.boostersBought, 3);
    EXPECT_DOUBLE_EQ(s.movesMean, 2.0);

    std::ostringstream table;
    sim::printSummary(table, s, "title", 0);
    for (const char* row : {"games", "moves per game", "final score p10", "final score p99",
                            "highest tile", "coins earned", "boosters bought"}) {
        EXPECT_NE(table.str().find(row), std::string::npos) << row;
    }

    const std::string path = (dir_ / "games.csv").string();
    ASSERT_TRUE(sim::writeCsv(path, results));
    std::ifstream in(path);
    std::string header, first;
    std::getline(in, header);
    std::getline(in, first);
    EXPECT_EQ(header,
              "game,seed,moves,score,highest_tile,coins_earned,coins_spent,coins_left,removes,"
              "swaps,end");
    EXPECT_EQ(first, "1,1,0,100,256,10,0,0,1,0,lost");
    EXPECT_FALSE(sim::writeCsv((dir_ / "missing" / "games.csv").string(), results));
}

TEST_F(SimReport, HistogramIsAPictureWithBars) {
    std::vector<std::int64_t> scores;
    for (int i = 0; i < 400; ++i) {
        scores.push_back(1000 + (i * 37) % 9000);
    }
    scores.push_back(0);  // a game without a point still has a bin
    const std::string path = (dir_ / "scores.png").string();
    ASSERT_TRUE(sim::writeHistogram(path, resultsWithScores(scores), "test"));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns an error surface, not null, when the picture cannot be read, so the status is
    // tested before the size and the pixels.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 960);
    EXPECT_EQ(cairo_image_surface_get_height(png), 540);
    // The bars' blue covers a fair part of the plot.
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int blue = 0;
    for (int y = 0; y < 540; ++y) {
        // The stride counts bytes and may exceed four times the width, so the row is found on the
        // byte pointer and cast afterwards. A pixel is a native-endian 32-bit word, so the shifts
        // hold on either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 960; ++x) {
            const int r = static_cast<int>(row[x] >> 16 & 0xFF);
            const int g = static_cast<int>(row[x] >> 8 & 0xFF);
            const int b = static_cast<int>(row[x] & 0xFF);
            blue += r < 100 && g > 150 && g < 190 && b > 220 ? 1 : 0;
        }
    }
    // The pixel pointer belongs to the surface, so the count must be finished before this.
    cairo_surface_destroy(png);
    EXPECT_GT(blue, 20000);
    EXPECT_FALSE(sim::writeHistogram((dir_ / "missing" / "s.png").string(),
                                     resultsWithScores(scores), "test"));
}

// Runs the simulator through the shell and fills out with its output, stderr folded in so that a
// message on either stream is found. Returns the exit code, or -1 when no pipe opens or the child
// does not exit normally. The shell splits args into words.
int run(const std::string& args, std::string& out) {
    const std::string command = std::string(QUARNEL_SIM_PATH) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    out.clear();
    std::size_t n = 0;
    // Reads to the end of the output before pclose, since a child with more to print than the pipe
    // holds would block.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SimReport, ProgramDocumentsEveryOptionAndRefusesBadOnes) {
    std::string out;
    ASSERT_EQ(run("--help", out), 0);
    for (const char* option : {"--games", "--seed", "--bot", "random", "greedy", "lookahead",
                               "--boosters", "when-lost", "--coins", "--deal", "--max-moves",
                               "--budget", "--jobs", "--csv", "--png", "--help", "--version"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    for (const char* bad : {"--bot clever", "--games 0", "--games x", "--seed -1", "--jobs 9",
                            "--frobnicate 1", "--deal new --script x.txt", "--games"}) {
        EXPECT_EQ(run(bad, out), 2) << bad;
        EXPECT_NE(out.find("quarnel-sim:"), std::string::npos) << bad;
    }

    const std::string csv = (dir_ / "run.csv").string();
    const std::string png = (dir_ / "run.png").string();
    ASSERT_EQ(run("--games 6 --seed 5 --bot lookahead --boosters when-lost --jobs 2 --csv " + csv +
                      " --png " + png,
                  out),
              0)
        << out;
    EXPECT_NE(out.find("final score p50"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(png));
    std::ifstream in(csv);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    // One header and six games; splitting the run over two jobs must not add or lose a line.
    EXPECT_EQ(lines, 7);
}

}  // namespace
