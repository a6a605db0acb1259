// Background and foreground at seeded moments of every scene and dialog, on the real
// launcher. A trip away must be invisible to the game but for the clock: while away the
// state dump does not change, and afterwards every frame matches a run that never left, so
// the logic resumes at the same tick, grants each reward once and plays on.
//
// QUARNEL_FAULT_TRIALS (default 3, 1 in the sanitizer builds): trials per moment, each with
// 1 to 3 trips.
// QUARNEL_FAULT_SEED: replays one trial (the seed a failure prints).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "launch.h"
#include "trips.h"

namespace faults {
namespace {

// One moment to leave the app at: how to get there, the stretch of frames the trips fall
// in, what the player presses as the stretch ends (an item, in the same frame as a trip),
// and the lines that show the scene playable afterwards.
struct Moment {
    const char* name;
    const char* data;  // a folder of data/, or "" for a first launch
    std::vector<std::string> args;
    std::string reach;
    int frames;
    const char* tap;  // an item of the dump, or nullptr
    std::string after;
    // More checks on the dump at the end of the stretch and the last one.
    std::function<void(const nlohmann::json& end, const nlohmann::json& last)> check = {};
};

const std::vector<std::string> kNoHost{"--host", "jvm=false"};

std::vector<std::string> args(std::vector<std::string> a, bool host = false) {
    if (!host) {
        a.insert(a.end(), kNoHost.begin(), kNoHost.end());
    }
    return a;
}

const std::string kHome = "until scene == GAME2VEXMORHome within 10s\n";
const std::string kGame = kHome +
                          "tap playButton\n"
                          "until scene == GAME2VEXMORGame within 5s\n"
                          "wait 2f\n";
// Three 32s along the bottom row; merged they make a 64 and, for seed 1, 103 coins.
const std::string kMergeAndPlayOn =
    "until state == 1 within 10s\n"
    "expect board.5.2 == 6\n"
    "until globals.kiv_score == 96 within 5s\n"
    "wait 2s\n"
    "expect globals.kiv_coin == 103\n";
const std::string kWheel = kHome +
                           "wait 3s\n"
                           "tap wheelButton\n"
                           "tap spinButton\n";
const std::string kTutorial = kHome +
                              "wait 0.5s\n"
                              "tap playButton\n"
                              "until scene == GAME2TUTORIAL within 2s\n"
                              "wait 2f\n";
const std::string kOffer = kHome +
                           "wait 10f\n"
                           "tap playButton\n"
                           "until scene == GAME2VEXMORGame within 5s\n";

void wheelPaysTen(const nlohmann::json&, const nlohmann::json& last) {
    EXPECT_EQ(last["globals"]["kiv_coin"], 110) << "the prize of 10 on 100 coins";
    EXPECT_EQ(last["globals"]["kiv_nSpin"], 0) << "the one spin is used once";
}

const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = {
        {"Splash", "", args({"--seed", "3"}), "wait 1f\n", 175, nullptr,
         kHome + "expect settings.g_isFirstLaunch == false\n"},
        // The host's consent answer arrives while the splash waits for it.
        {"SplashWithHost", "", args({"--seed", "3"}, true), "wait 1f\n", 175, nullptr,
         kHome + "expect consent.initialized == true\n"},
        {"Home", "fives", args({"--seed", "1"}), kHome, 120, "playButton",
         "until scene == GAME2VEXMORGame within 5s\n"},
        {"WheelTurning", "spins_1", args({"--seed", "609"}), kWheel, 540, nullptr,
         "until state == 5 within 15s\nexpect fields.prize == 10\nuntil state == 1 within 10s\n",
         wheelPaysTen},
        {"WheelCoinBurst", "spins_1", args({"--seed", "609"}),
         kWheel + "until state == 5 within 12s\n", 90, nullptr, "until state == 1 within 10s\n",
         wheelPaysTen},
        {"TutorialFirstLesson", "", args({"--seed", "7"}), kTutorial, 60, nullptr,
         "drag 2,1 2,2 2,3\nuntil state == 2 within 3s\nexpect board.2.3 == 2\n"},
        {"TutorialFirstMerge", "", args({"--seed", "7"}), kTutorial + "drag 2,1 2,2 2,3\n", 40,
         nullptr,
         "until state == 3 within 5s\ndrag 2,1 1,2 2,3\nuntil state == 4 within 3s\n"
         "expect board.2.3 == 2\n"},
        {"TutorialSecondLesson", "", args({"--seed", "7"}),
         kTutorial + "drag 2,1 2,2 2,3\nuntil state == 3 within 5s\n", 60, nullptr,
         "drag 2,1 1,2 2,3\nuntil state == 5 within 5s\ntap playButton\n"
         "until scene == GAME2VEXMORGame within 2s\n"},
        // With the music on: a track that would end while away plays on from where it was.
        {"HomeWithMusic", "music", args({"--seed", "1"}), kHome, 120, nullptr,
         "expect musicPlaying == true\ntap playButton\nuntil scene == GAME2VEXMORGame within 5s\n"
         "expect music == \"mp3/game.mp3\"\n"},
        {"GameWithMusic", "music", args({"--seed", "1"}), kGame, 60, "pauseButton",
         "until state == 2 within 3s\ntap pauseResumeButton\nuntil state == 1 within 3s\n"
         "expect musicPlaying == true\ndrag 5,0 5,1 5,2\n" +
             kMergeAndPlayOn},
        {"GameInPlay", "fives", args({"--seed", "1"}), kGame, 60, nullptr,
         "drag 5,0 5,1 5,2\n" + kMergeAndPlayOn},
        {"GameMerge", "fives", args({"--seed", "1"}), kGame + "drag 5,0 5,1 5,2\n", 50, nullptr,
         kMergeAndPlayOn},
        {"GameRefill", "fives", args({"--seed", "1"}), kGame + "drag 5,0 5,1 5,2\nwait 50f\n", 46,
         nullptr, kMergeAndPlayOn},
        {"PauseDialog", "fives", args({"--seed", "1"}), kGame + "tap pauseButton\n", 60,
         "pauseResumeButton", "until state == 1 within 3s\ndrag 5,0 5,1 5,2\n" + kMergeAndPlayOn},
        {"LostBoardShake", "lost", args({"--seed", "11"}), kOffer, 40, nullptr,
         "until state == 26 within 5s\n"},
        // The remove bought from the offer costs its 20 coins once.
        {"ContinueOffer", "lost", args({"--seed", "11"}), kOffer + "until state == 26 within 5s\n",
         60, "continueRemoveButton",
         "expect state == 34\ntap tileSprites.5.0\nexpect globals.kiv_coin == 130\n"
         "until state == 26 within 5s\n"},
        {"GameOverDialog", "lost", args({"--seed", "11", "--ads", "fill-rate=0"}),
         kOffer + "until state == 26 within 5s\ntap continueCloseButton\n", 60, "overNewGameButton",
         "until state == 1 within 5s\nexpect globals.kiv_score == 0\n"
         "expect globals.kiv_best == 350\n"},
        {"ConsentForm", "fives",
         args({"--seed", "1", "--consent", "geography=eea,answer=ask"}, true),
         kHome + "until items.consentForm.visible == true within 5s\n", 60, "consentReject",
         "wait 2f\nexpect items.consentForm == null\nexpect consent.personalAllowed == false\n"
         "tap playButton\nuntil scene == GAME2VEXMORGame within 5s\n"},
    };
    return all;
}

// The name of a moment as Google Test prints a parameter.
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

// A hash of the moment's name that every build and machine agree on (FNV-1a).
std::uint32_t nameSeed(const char* name) {
    std::uint32_t h = 2166136261u;
    for (const char* c = name; *c != '\0'; ++c) {
        h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
    }
    return h;
}

constexpr int kDefaultTrials = kSanitized ? 1 : 3;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += l + "\n";
    }
    return s;
}

// A run of one script in a fresh folder holding the moment's data: its exit and its dumps.
struct Run {
    Exit exit;
    TempDir dir{"lifecycle"};
    std::optional<nlohmann::json> dump(const std::string& name) const {
        return readDump(dir / name);
    }
};

std::unique_ptr<Run> play(const Moment& m, const std::string& script) {
    auto run = std::make_unique<Run>();
    const fs::path data = run->dir / "data";
    fs::create_directories(data);
    if (*m.data != '\0') {
        fs::copy(fs::path(QUARNEL_LIFECYCLE_DATA) / m.data, data);
    }
    writeFile(run->dir / "script.txt", script);
    Launch launch(m.args);
    launch.args.insert(launch.args.end(), {"--data-dir", "data", "--script", "script.txt"});
    launch.cwd = run->dir.path();
    run->exit = faults::run(launch);
    return run;
}

std::string describe(const std::vector<std::string>& diffs) {
    std::string s;
    for (const auto& d : diffs) {
        s += "\n  " + d;
    }
    return s;
}

class Lifecycle : public ::testing::TestWithParam<Moment> {};

TEST_P(Lifecycle, ATripAwayChangesNothingButTheClock) {
    const Moment& m = GetParam();
    // Where the pressed item is when the stretch ends.
    double tapX = 0, tapY = 0;
    if (m.tap != nullptr) {
        auto probe = play(m, m.reach + "wait " + std::to_string(m.frames) + "f\ndump probe.json\n");
        ASSERT_TRUE(probe->exit.ok()) << probe->exit.output;
        const auto dump = probe->dump("probe.json");
        ASSERT_TRUE(dump.has_value());
        const auto& item = (*dump)["items"][m.tap];
        ASSERT_TRUE(item.is_object() && item["visible"] == true) << m.tap << " is not on screen";
        tapX = item["x"].get<double>();
        tapY = item["y"].get<double>();
    }
    const auto script = [&](const std::vector<Trip>& trips, std::uint32_t seed, bool away) {
        std::string s = m.reach + stretchScript(trips, m.frames, away);
        if (m.tap != nullptr) {
            // The frame that takes the touch, if the trip did not.
            s += join(tapWithTrip(seed, tapX, tapY, away)) + "wait 1f\n";
        }
        return s + "dump end.json\n" + m.after + "dump last.json\n";
    };
    // Trips leave the frames where they are, so every plan compares with the same run.
    const auto still = play(m, script({}, 0, false));
    ASSERT_TRUE(still->exit.ok()) << "without trips:\n" << still->exit.output;
    const auto stillEnd = still->dump("end.json");
    const auto stillLast = still->dump("last.json");
    ASSERT_TRUE(stillEnd && stillLast);
    if (m.check) {
        m.check(*stillEnd, *stillLast);
    }

    const int trials = envInt("QUARNEL_FAULT_TRIALS", kDefaultTrials);
    const int replay = envInt("QUARNEL_FAULT_SEED", 0);
    const std::uint32_t base = nameSeed(m.name);
    for (int t = 0; t < (replay != 0 ? 1 : trials); ++t) {
        const std::uint32_t seed = replay != 0 ? static_cast<std::uint32_t>(replay)
                                               : base + static_cast<std::uint32_t>(t) * 7919u;
        const std::vector<Trip> trips = planTrips(seed, m.frames);
        std::string plan;
        for (const Trip& trip : trips) {
            plan += " frame " + std::to_string(trip.frame) + " (" + trip.label + ");";
        }
        SCOPED_TRACE(std::string(m.name) + " seed " + std::to_string(seed) + ":" + plan +
                     " (QUARNEL_FAULT_SEED=" + std::to_string(seed) + " replays it)");
        const auto away = play(m, script(trips, seed, true));
        ASSERT_FALSE(away->exit.timedOut) << away->exit.output;
        EXPECT_TRUE(away->exit.ok()) << away->exit.output;
        for (std::size_t k = 0; k < trips.size(); ++k) {
            const auto pre = away->dump("pre" + std::to_string(k) + ".json");
            const auto in = away->dump("in" + std::to_string(k) + ".json");
            ASSERT_TRUE(pre && in) << "trip " << k;
            EXPECT_EQ((*in)["running"], false) << "trip " << k;
            EXPECT_EQ((*in)["ads"]["paused"], true) << "trip " << k;
            // Away, the music falls silent; nothing else may move.
            EXPECT_EQ((*in)["musicPlaying"], false) << "trip " << k;
            const auto moved = dumpDifferences(*pre, *in, {"musicPlaying"});
            EXPECT_TRUE(moved.empty()) << "trip " << k << " changed while away:" << describe(moved);
        }
        const auto end = away->dump("end.json");
        const auto last = away->dump("last.json");
        ASSERT_TRUE(end && last);
        EXPECT_EQ((*last)["running"], true);
        EXPECT_EQ((*last)["ads"]["paused"], false);
        const auto atEnd = dumpDifferences(*stillEnd, *end);
        EXPECT_TRUE(atEnd.empty())
            << "at the end of the stretch, against no trip:" << describe(atEnd);
        const auto atLast = dumpDifferences(*stillLast, *last);
        EXPECT_TRUE(atLast.empty()) << "after playing on, against no trip:" << describe(atLast);
        if (m.check) {
            m.check(*end, *last);
        }
        if (HasFailure()) {
            ADD_FAILURE() << "the script with the trips:\n" << script(trips, seed, true);
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Lifecycle, ::testing::ValuesIn(moments()),
                         [](const ::testing::TestParamInfo<Moment>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace faults
