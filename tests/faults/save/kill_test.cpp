// kill -9 during play, every save point included: after each kill a second launch on the same
// data shows the save that was last put in place and plays on.
// QUARNEL_FAULT_TRIALS sets the trials of each random case (default 8); QUARNEL_FAULT_STRIDE
// runs every n-th of the planned kills (default 1: all); QUARNEL_FAULT_SEED repeats a run's
// random choices (every failure names the seed). A sanitizer build plays each launch many
// times slower and runs a sample by default: every 9th planned kill, 2 random ones a case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>

#include "kill_trial.h"

namespace faults {
namespace {

#ifdef QUARNEL_FAULTS_SANITIZED
constexpr long kDefaultTrials = 2;
constexpr long kDefaultStride = 9;
#else
constexpr long kDefaultTrials = 8;
constexpr long kDefaultStride = 1;
#endif
constexpr int kShownFailures = 5;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

const Play kPlays[] = {
    {"Play", "play.txt", "play"},
    {"GameOver", "game_over.txt", "lost"},
};

}  // namespace

void PrintTo(const Play& play, std::ostream* os) {
    *os << play.name;
}

namespace {

class KillTrials : public ::testing::TestWithParam<Play> {
  protected:
    void SetUp() override {
        std::string error;
        ref_ = runReference(GetParam(), error);
        ASSERT_TRUE(ref_) << error;
        seed_ = static_cast<std::uint32_t>(envNumber("QUARNEL_FAULT_SEED", std::random_device{}()));
        rng_.seed(seed_);
    }

    long randomTrials() const { return envNumber("QUARNEL_FAULT_TRIALS", kDefaultTrials); }

    // Every stride-th of the planned kills; with a stride prime to the five steps of a save,
    // a sample still kills at each kind of step.
    static std::vector<Kill> sample(const std::vector<Kill>& planned) {
        const long stride = std::max(1L, envNumber("QUARNEL_FAULT_STRIDE", kDefaultStride));
        std::vector<Kill> kills;
        for (std::size_t i = 0; i < planned.size(); i += static_cast<std::size_t>(stride)) {
            kills.push_back(planned[i]);
        }
        return kills;
    }

    void runAll(const std::vector<Kill>& kills, const char* what) {
        int failed = 0;
        int midSave = 0;
        for (const Kill& kill : kills) {
            const TrialResult r = runTrial(GetParam(), *ref_, kill);
            midSave += r.midSave ? 1 : 0;
            if (!r.failure.empty() && ++failed <= kShownFailures) {
                ADD_FAILURE() << GetParam().name << ", " << kill.text() << " (seed " << seed_
                              << "): " << r.failure;
            }
        }
        EXPECT_EQ(failed, 0) << failed << " of " << kills.size() << " trials failed";
        std::printf("%s: %zu kills %s over %ld saves (%d inside a save), %d failed\n",
                    GetParam().name, kills.size(), what, ref_->journal.saves(), midSave, failed);
    }

    std::optional<Reference> ref_;
    std::uint32_t seed_ = 0;
    std::mt19937 rng_;
};

// Every step of every save: before the new file is complete the old one stays, from its
// rename on the new one is there.
TEST_P(KillTrials, AfterEverySaveStep) {
    std::vector<Kill> kills;
    for (const SaveStep& s : ref_->journal.steps) {
        kills.push_back({Kill::Kind::Step, s.step});
    }
    runAll(sample(kills), "after save steps");
}

// The frame of each save and the one after it (the quit's save ends the last frame).
TEST_P(KillTrials, AroundEverySaveFrame) {
    std::vector<Kill> kills;
    for (long frame : ref_->journal.saveFrames()) {
        kills.push_back({Kill::Kind::Frame, frame});
        if (frame < ref_->journal.frames) {
            kills.push_back({Kill::Kind::Frame, frame + 1});
        }
    }
    runAll(sample(kills), "as a save's frame or the next starts");
}

TEST_P(KillTrials, AtRandomFrames) {
    std::uniform_int_distribution<long> frame(1, ref_->journal.frames);
    std::vector<Kill> kills;
    for (long i = 0; i < randomTrials(); ++i) {
        kills.push_back({Kill::Kind::Frame, frame(rng_)});
    }
    runAll(kills, "at random frames");
}

// From outside, at any moment of the clock: inside a system call, between two steps.
TEST_P(KillTrials, AtRandomMoments) {
    std::uniform_int_distribution<long> us(0, ref_->wall.count());
    std::vector<Kill> kills;
    for (long i = 0; i < randomTrials(); ++i) {
        kills.push_back({Kill::Kind::Moment, us(rng_)});
    }
    runAll(kills, "at random moments");
}

INSTANTIATE_TEST_SUITE_P(Plays, KillTrials, ::testing::ValuesIn(kPlays),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace faults
