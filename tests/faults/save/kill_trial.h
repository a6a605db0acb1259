// One kill trial: a scripted play on a fresh copy of its saved game, killed with SIGKILL at a
// save step, as a frame starts, or at a moment of the clock; then a second launch on the same
// data folder that must show the save left in place (board, coin marks, score, best, coins,
// spins) and play on: three moves and a pause that saves again.
// Which save is in place comes from a reference run of the same play (same seed, so the same
// frames), not from the killed game.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "save_journal.h"

namespace faults {

// A scripted play and the saved game it starts from (scripts/ and data/ of this folder).
struct Play {
    const char* name;
    const char* script;
    const char* fixture;
};

struct Reference {
    SaveJournal journal;
    std::string fixtureBytes;
    std::chrono::microseconds wall{0};

    // The bytes of save k of the run; 0 is the saved game it started from.
    const std::string& bytes(long save) const;
};

// Plays `play` once to its end with the journal on; nothing (and `error`) when it fails.
std::optional<Reference> runReference(const Play& play, std::string& error);

struct Kill {
    enum class Kind { Step, Frame, Moment };
    Kind kind = Kind::Step;
    long at = 0;  // the step, the frame, or microseconds after the start

    std::string text() const;
};

struct TrialResult {
    std::string failure;   // empty when everything held
    bool midSave = false;  // the kill came between a save's first step and its last
};

// Runs one trial.
TrialResult runTrial(const Play& play, const Reference& ref, const Kill& kill);

}  // namespace faults
