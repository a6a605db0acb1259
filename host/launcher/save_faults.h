// Testing aids of the fault runs, off unless their options are given: a SIGKILL the process
// raises itself at a chosen step of saving the game or at the start of a chosen frame, and a
// journal of every save's steps and bytes, so that a test knows which save a kill left in
// place without asking the game. They sit on the saved game's file-operations seam and on the
// session's frames. Depends on the game library's save-file seam and POSIX.
#pragma once

#include <string>

namespace launcher {

struct SaveFaultSettings {
    // Raise SIGKILL at this step of saving (1 = the first), counted over the whole run; 0: never.
    long killAtStep = 0;
    // Raise SIGKILL as this frame (1 = the first) is about to run; 0: never.
    long killAtFrame = 0;
    // Folder of the journal (journal.txt and save-K.dat, one per save); empty: none.
    std::string journal;

    bool active() const { return killAtStep > 0 || killAtFrame > 0 || !journal.empty(); }
};

// Every save passes these steps in order, each counted whether or not it is reached through
// the real call: "create" (the temporary file opened), "half" (half the bytes written and
// flushed: a kill here leaves a torn temporary file), "write" (all written and synced),
// "rename" (the new file in place) and "sync" (the folder synced). A kill at a step happens
// right after it. A save that fails at a step passes no later ones.

// True when arg is one of these options (it then takes a value).
bool isSaveFaultOption(const std::string& arg);
// Applies one of them; false with a one-line error for a bad value.
bool saveFaultOption(SaveFaultSettings& s, const std::string& arg, const std::string& value,
                     std::string& error);
// The lines of --help.
const char* saveFaultHelp();

// Puts the aids in place before the game starts; nothing when none is asked for.
void installSaveFaults(const SaveFaultSettings& s);
// Called as every frame is about to run: counts it and raises the frame kill when due.
void saveFaultsFrameStarting();
// Writes the frames run to the journal and takes the aids out.
void finishSaveFaults();

}  // namespace launcher
