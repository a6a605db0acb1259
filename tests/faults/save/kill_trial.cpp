/*
 * Judges a game's save by killing the game and looking at what is left. runReference plays a
 * script to its end and keeps the journal with the bytes of each save; runTrial needs that
 * Reference, replays the same script on a new copy of the fixture and kills it. The killed run's
 * journal must be a prefix of the reference's, and the file on disk must equal a save that the
 * kill point allows. Only then does playsOn launch the game again on the same data folder and
 * compare its dumps with the save.
 */
#include "kill_trial.h"

#include <signal.h>

#include <algorithm>
#include <climits>
#include <thread>
#include <vector>

#include "launch.h"
#include "saved_game.h"

namespace faults {

namespace {

const fs::path kHere = QUARNEL_FAULTS_SAVE_DIR;
// The play's seed and the second launch's: any, as long as every run of a play uses the same.
constexpr const char* kPlaySeed = "11";
constexpr const char* kSecondSeed = "7";
// Applies to each launch by itself, so a trial with its two launches can take up to about 120
// seconds.
constexpr auto kLimit = std::chrono::seconds(60);

// Gives each run its own copy, so the saves of one run reach neither the fixture nor another run.
// The copy does not overwrite: it throws when a file is already there, so `dir` must be new.
fs::path freshData(const TempDir& dir, const Play& play) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    fs::copy(kHere / "data" / play.fixture, data, fs::copy_options::recursive);
    return data;
}

// Saves matter here, not ads: no ad is ever ready, so none opens in the middle of a play.
std::vector<std::string> playArgs(const fs::path& data, const fs::path& script, const char* seed) {
    return {"--host", "jvm=false",  "--ads", "fill-rate=0", "--seed",
            seed,     "--data-dir", data,    "--script",    script};
}

// Keeps the end of the output, where the last messages before a failure stand. Of 1000 bytes it
// returns "..." and bytes 400 to 999.
std::string tail(const std::string& output) {
    constexpr std::size_t kKeep = 600;
    return output.size() <= kKeep ? output : "..." + output.substr(output.size() - kKeep);
}

// The second launch's script: the home screen as loaded, the game (through the game-over
// dialog when the saved board is lost), three moves and a pause.
std::string secondScript(const TempDir& dir, bool lost) {
    // The first dump comes before any tap, so it shows what loading alone produced.
    std::string s = "until scene == GAME2VEXMORHome within 10s\n";
    s += "dump " + (dir / "loaded.json").string() + "\n";
    s += "tap playButton\nuntil scene == GAME2VEXMORGame within 5s\n";
    if (lost) {
        s += "until state == 26 within 10s\ntap continueCloseButton\n";
        s += "until state == 3 within 5s\ntap overNewGameButton\n";
    }
    s += "until state == 1 within 10s\n";
    s += "dump " + (dir / "ready.json").string() + "\n";
    // Waiting for state 1 after each move keeps the next one from starting before the game is back
    // in that state.
    for (int i = 0; i < 3; ++i) {
        s += "move\nuntil state == 1 within 10s\n";
    }
    s += "tap pauseButton\nuntil state == 2 within 5s\n";
    s += "dump " + (dir / "played.json").string() + "\n";
    return s;
}

// Returns an empty string when everything held, otherwise the first thing that did not. Whether
// the board is lost is worked out here from the saved bytes, because the script has to be written
// before the game runs.
std::string playsOn(const TempDir& dir, const fs::path& data, const SavedGame& saved) {
    const bool lost = !hasMove(saved.board);
    const fs::path script = writeFile(dir / "second.txt", secondScript(dir, lost));
    Launch second(playArgs(data, script, kSecondSeed));
    second.limit = kLimit;
    const Exit e = run(second);
    if (!e.ok()) {
        return "the second launch " +
               std::string(e.timedOut ? "hung"
                                      : "failed (" + std::to_string(e.code) + "/" +
                                            std::to_string(e.signal) + ")") +
               ": " + tail(e.output);
    }
    const auto loaded = readDump(dir / "loaded.json");
    const auto ready = readDump(dir / "ready.json");
    const auto played = readDump(dir / "played.json");
    // A launch can end well and still leave a dump missing or unparsable; readDump gives nothing
    // for both, and the lines below dereference all three.
    if (!loaded || !ready || !played) {
        return "the second launch wrote no dumps";
    }
    if (const std::string d = compareWithDump(saved, *loaded, true); !d.empty()) {
        return "the second launch loaded something else:" + d;
    }
    // On a lost board the script has tapped overNewGameButton by the time of this dump, so the
    // saved board is no longer what to expect.
    if (!lost) {
        if (const std::string d = compareWithDump(saved, *ready, false); !d.empty()) {
            return "the game scene shows another board:" + d;
        }
    }
    // The score must rise strictly: 120 before the moves and 120 after them is a failure.
    if ((*played)["globals"]["kiv_scoreNew"].get<std::int64_t>() <=
        (*ready)["globals"]["kiv_scoreNew"].get<std::int64_t>()) {
        return "three moves scored nothing";
    }
    // The new save is read from the text inside the dump, so board and save come from the same
    // instant.
    const auto after = readSavedGame((*played)["saved"]["text"].get<std::string>());
    if (!after) {
        return "the pause after the kill left no whole saved game";
    }
    if (const std::string d = compareWithDump(*after, *played, false); !d.empty()) {
        return "the pause after the kill saved something else:" + d;
    }
    return {};
}

// Yields, for example, "save-step=5" or "frame=120". Every kind but Step becomes a frame, so a
// Moment must not be passed; runTrial checks that first.
std::string killOption(const Kill& kill) {
    return kill.kind == Kill::Kind::Step ? "save-step=" + std::to_string(kill.at)
                                         : "frame=" + std::to_string(kill.at);
}

}  // namespace

// Returns a reference, so the fallback is a static that outlives the call. Looking up with find
// keeps the method const and adds no entry for an unknown save.
const std::string& Reference::bytes(long save) const {
    static const std::string kNone;
    if (save == 0) {
        return fixtureBytes;
    }
    const auto it = journal.bytes.find(save);
    return it != journal.bytes.end() ? it->second : kNone;
}

std::optional<Reference> runReference(const Play& play, std::string& error) {
    TempDir dir("save-ref");
    const fs::path data = freshData(dir, play);
    std::vector<std::string> args = playArgs(data, kHere / "scripts" / play.script, kPlaySeed);
    args.insert(args.end(), {"--save-journal", (dir / "journal").string()});
    Launch launch(args);
    launch.limit = kLimit;
    // Taken before the process is spawned, so `wall` covers start-up as well as the play, in the
    // same microseconds that a Moment kill counts in.
    const auto t0 = std::chrono::steady_clock::now();
    const Exit e = run(launch);
    Reference ref;
    ref.wall = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - t0);
    if (!e.ok()) {
        error = std::string(play.name) + ": the reference run failed: " + tail(e.output);
        return std::nullopt;
    }
    auto journal = SaveJournal::read(dir / "journal");
    // A count of 0 frames marks a run that was cut short, and without a save there is nothing to
    // compare a kill against.
    if (!journal || journal->frames == 0 || journal->saves() == 0) {
        error = std::string(play.name) + ": the reference run wrote no journal";
        return std::nullopt;
    }
    // The journal has to be in `ref` before the loop, since ref.bytes looks the saves up there.
    ref.journal = std::move(*journal);
    ref.fixtureBytes = readFile(kHere / "data" / play.fixture / "initgame.dat").value_or("");
    // Starts at 0 to check the fixture too: with three saves it reads 0, 1, 2 and 3.
    for (long k = 0; k <= ref.journal.saves(); ++k) {
        if (!readSavedGame(ref.bytes(k))) {
            error = std::string(play.name) + ": save " + std::to_string(k) + " is not whole";
            return std::nullopt;
        }
    }
    return ref;
}

std::string Kill::text() const {
    switch (kind) {
        case Kind::Step:
            return "kill after save step " + std::to_string(at);
        case Kind::Frame:
            return "kill as frame " + std::to_string(at) + " starts";
        case Kind::Moment:
            break;
    }
    return "kill " + std::to_string(at) + " us after the start";
}

// Returns at the first failed check; an empty `failure` means the trial held. The checks go from
// how the play ended, through its journal and the file on disk, to the second launch.
TrialResult runTrial(const Play& play, const Reference& ref, const Kill& kill) {
    TempDir dir("save-kill");
    const fs::path data = freshData(dir, play);
    std::vector<std::string> args = playArgs(data, kHere / "scripts" / play.script, kPlaySeed);
    args.insert(args.end(), {"--save-journal", (dir / "journal").string()});
    // Step and frame kills are handed to the launcher as an option; for a Moment the signal is
    // sent from here.
    if (kill.kind != Kill::Kind::Moment) {
        args.insert(args.end(), {"--kill-at", killOption(kill)});
    }
    Launch launch(args);
    launch.limit = kLimit;
    Exit e;
    {
        Process p(launch);
        if (kill.kind == Kill::Kind::Moment) {
            // The time counts from the return of the spawn. If the play has already ended it is
            // not yet reaped, so the signal still goes to its own pid and changes nothing.
            std::this_thread::sleep_for(std::chrono::microseconds(kill.at));
            p.kill(SIGKILL);
        }
        e = p.wait();
    }
    // Process::wait also sends SIGKILL when the limit passes, so the signal alone does not prove
    // the planned kill; timedOut tells the two apart.
    const bool killed = !e.exited && !e.timedOut && e.signal == SIGKILL;
    if (e.timedOut) {
        return {"the play hung: " + tail(e.output)};
    }
    // A Moment may fall after the end of the play, so a good exit is accepted there. For a step or
    // a frame it means that the kill never came.
    if (!killed && !(kill.kind == Kill::Kind::Moment && e.ok())) {
        return {"the play was not killed as planned (exit " + std::to_string(e.code) + ", signal " +
                std::to_string(e.signal) + "): " + tail(e.output)};
    }

    // Up to the kill the play ran as the reference did, step for step.
    const SaveJournal journal = SaveJournal::read(dir / "journal").value_or(SaveJournal{});
    TrialResult result;
    // A journal ending in "half" gives true, one ending in "sync" or holding no step gives false.
    result.midSave = !journal.steps.empty() && journal.steps.back().name != "sync";
    // The size is compared first because std::equal reads as many steps from the reference as the
    // killed run has, and would run past its end. Steps must agree in every field, the frame and
    // the result included.
    if (journal.steps.size() > ref.journal.steps.size() ||
        !std::equal(journal.steps.begin(), journal.steps.end(), ref.journal.steps.begin())) {
        result.failure = "the killed play saved otherwise than the reference run";
        return result;
    }
    // Which saves may be in place: one for a planned kill; for a kill at a moment, the last
    // one the journal saw in place or the one whose rename the kill may have cut off from it.
    std::vector<long> candidates;
    switch (kill.kind) {
        case Kill::Kind::Step:
            candidates = {ref.journal.inPlaceAfterStep(kill.at)};
            break;
        case Kill::Kind::Frame:
            candidates = {ref.journal.inPlaceBeforeFrame(kill.at)};
            break;
        case Kill::Kind::Moment:
            // LONG_MAX lets every journaled step count. If save 2 was renamed and save 3 got as
            // far as "write", the candidates are 2 and 3.
            candidates = {journal.inPlaceAfterStep(LONG_MAX), journal.saves()};
            break;
    }
    const std::optional<std::string> onDisk = readFile(data / "initgame.dat");
    if (!onDisk) {
        result.failure = "the saved game is gone";
        return result;
    }
    // Starts at -1 because 0 is a real answer: the fixture, untouched.
    long inPlace = -1;
    for (long k : candidates) {
        if (*onDisk == ref.bytes(k)) {
            inPlace = k;
        }
    }
    if (inPlace < 0) {
        std::string want;
        for (long k : candidates) {
            want += " " + std::to_string(k);
        }
        // Saying whether the file still parses separates a wrong but complete save from a torn
        // one.
        result.failure = "the saved game is not save" + want + " of the run (" +
                         (readSavedGame(*onDisk) ? "another whole game" : "not whole") + ")";
        return result;
    }
    const std::optional<SavedGame> saved = readSavedGame(*onDisk);
    if (!saved) {
        result.failure = "save " + std::to_string(inPlace) + " is not whole";
        return result;
    }
    // Uses the folder the killed play left behind, with neither the journal nor the kill option,
    // so this launch runs to its end.
    if (std::string d = playsOn(dir, data, *saved); !d.empty()) {
        result.failure = "save " + std::to_string(inPlace) + " in place; " + d;
    }
    return result;
}

}  // namespace faults
