/*
 * Wraps the game's save-file operations to count and journal each step, and raises SIGKILL at a
 * chosen step or frame. The options fill a SaveFaultSettings; installSaveFaults() builds the
 * wrapper from it and hands it to the game, saveFaultsFrameStarting() counts the frames, and
 * finishSaveFaults() writes the total and takes the wrapper out. When no option was given there is
 * no wrapper, and the last two do nothing.
 */
#include "save_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "rules/save_file_ops.h"

namespace launcher {

namespace {

// Takes digits alone, so the signs and leading spaces that strtol would allow are refused. Twelve
// digits at most keep the value within a 64-bit long. Zero is refused because steps and frames
// count from 1.
bool toCount(const std::string& text, long& out) {
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    out = std::strtol(text.c_str(), nullptr, 10);
    return out > 0;
}

// The real file steps, counted and journalled, with the kill raised where asked.
class FaultingSaveOps final : public SaveFileOps {
  public:
    explicit FaultingSaveOps(const SaveFaultSettings& s) : settings_(s) {
        if (!s.journal.empty()) {
            // The error is not looked at here: if the folder is missing, opening the journal fails
            // and prints the message.
            std::error_code ec;
            std::filesystem::create_directories(s.journal, ec);
            const std::string path = s.journal + "/journal.txt";
            // O_TRUNC drops the journal of an earlier run. If the open fails, journal_ stays
            // negative, which turns journalling off while the kills still work.
            journal_ =
                ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
            if (journal_ < 0) {
                std::fprintf(stderr, "quarnel: --save-journal: '%s' cannot be written\n",
                             path.c_str());
            }
        }
    }
    ~FaultingSaveOps() override {
        if (journal_ >= 0) {
            ::close(journal_);
        }
    }
    FaultingSaveOps(const FaultingSaveOps&) = delete;
    FaultingSaveOps& operator=(const FaultingSaveOps&) = delete;

    SaveFileHandle create(const std::string& path) override {
        // Counted before the call, so a save whose file can't be created still has a number in the
        // journal.
        ++save_;
        SaveFileHandle file = SaveFileOps::create(path);
        step("create", file != nullptr);
        return file;
    }

    bool writeSynced(SaveFileHandle file, std::string_view bytes) override {
        // Kept before anything is written, so save-K.dat holds the full bytes even when the kill
        // tears the real file.
        keepBytes(bytes);
        // Looks ahead to the number that step("half") is about to take. With killAtStep = 2, the
        // first save's create was step 1, so 1 + 1 matches. In other cases nothing is written
        // here, as the real write below would then follow half of the data.
        if (file && step_ + 1 == settings_.killAtStep) {
            // Torn on purpose: part of the bytes reach the file, the rest never will.
            std::fwrite(bytes.data(), 1, bytes.size() / 2, file.get());
            // SIGKILL discards what is still in the stdio buffer, so without the flush the torn
            // half might not reach the file.
            std::fflush(file.get());
        }
        step("half", true);
        const bool ok = SaveFileOps::writeSynced(std::move(file), bytes);
        step("write", ok);
        return ok;
    }

    bool rename(const std::string& from, const std::string& to) override {
        const bool ok = SaveFileOps::rename(from, to);
        step("rename", ok);
        return ok;
    }

    bool syncDirectory(const std::string& dir) override {
        const bool ok = SaveFileOps::syncDirectory(dir);
        step("sync", ok);
        return ok;
    }

    void frameStarting() {
        // Counted before the test, so killAtFrame = 1 kills before the first frame has run.
        ++frame_;
        if (frame_ == settings_.killAtFrame) {
            ::raise(SIGKILL);
        }
    }

    // A run that is killed doesn't get here, so its journal lacks this line.
    void finish() { line("frames " + std::to_string(frame_) + "\n"); }

  private:
    void step(const char* name, bool ok) {
        ++step_;
        // Written before the kill, so the journal includes the step at which the process died.
        // With five steps to a complete save, step 8 is the "write" of the second one.
        line("step " + std::to_string(step_) + " save " + std::to_string(save_) + " " + name +
             " frame " + std::to_string(frame_) + (ok ? " ok\n" : " failed\n"));
        if (step_ == settings_.killAtStep) {
            ::raise(SIGKILL);
        }
    }

    // Unbuffered, so that what a kill cuts short is still in the journal.
    void line(const std::string& text) const {
        if (journal_ >= 0 && ::write(journal_, text.data(), text.size()) < 0) {
            std::perror("quarnel: --save-journal");
        }
    }

    void keepBytes(std::string_view bytes) const {
        if (journal_ < 0) {
            return;
        }
        std::ofstream out(settings_.journal + "/save-" + std::to_string(save_) + ".dat",
                          std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    SaveFaultSettings settings_;
    int journal_ = -1;
    long save_ = 0;
    long step_ = 0;
    long frame_ = 0;
};

// Owns the wrapper, while the game is given a plain pointer to it.
std::unique_ptr<FaultingSaveOps> g_ops;

}  // namespace

bool isSaveFaultOption(const std::string& arg) {
    return arg == "--kill-at" || arg == "--save-journal";
}

bool saveFaultOption(SaveFaultSettings& s, const std::string& arg, const std::string& value,
                     std::string& error) {
    if (arg == "--save-journal") {
        if (value.empty()) {
            error = "--save-journal needs a folder";
            return false;
        }
        s.journal = value;
        return true;
    }
    // Any option but --save-journal is handled as --kill-at, so callers check isSaveFaultOption()
    // first. "save-step=3" splits into the key "save-step" and the count "3".
    const std::size_t eq = value.find('=');
    const std::string key = value.substr(0, eq);
    long n = 0;
    if (eq == std::string::npos || (key != "save-step" && key != "frame") ||
        !toCount(value.substr(eq + 1), n)) {
        error = "--kill-at: '" + value + "' is not save-step=N or frame=N (N from 1)";
        return false;
    }
    (key == "frame" ? s.killAtFrame : s.killAtStep) = n;
    return true;
}

const char* saveFaultHelp() {
    return R"(Testing aids of the fault runs (never needed to play):
  --kill-at save-step=N|frame=N  the process kills itself (SIGKILL) right after the N-th step
                           of saving (create, half written, written, renamed, folder synced:
                           up to five a save, counted over the run) or as the N-th frame starts
  --save-journal DIR       write DIR/journal.txt (every save step: number, save, step, frame,
                           ok or failed; at the end the frames run) and DIR/save-K.dat (the
                           bytes of the K-th save)
)";
}

void installSaveFaults(const SaveFaultSettings& s) {
    if (!s.active()) {
        return;
    }
    g_ops = std::make_unique<FaultingSaveOps>(s);
    setSaveFileOps(g_ops.get());
}

void saveFaultsFrameStarting() {
    if (g_ops) {
        g_ops->frameStarting();
    }
}

void finishSaveFaults() {
    if (g_ops) {
        g_ops->finish();
        // The game must let go of the pointer before reset() destroys the object behind it.
        setSaveFileOps(nullptr);
        g_ops.reset();
    }
}

}  // namespace launcher
