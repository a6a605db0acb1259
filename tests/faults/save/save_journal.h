// The journal the launcher's --save-journal writes: every step of every save with its frame,
// and the bytes of each save. A reference run's journal says which save a kill at a given
// step or frame leaves in place; a killed run's journal must repeat the reference's.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace faults {

struct SaveStep {
    long step = 0;
    long save = 0;
    std::string name;  // create, half, write, rename, sync
    long frame = 0;
    bool ok = false;

    bool operator==(const SaveStep&) const = default;
};

struct SaveJournal {
    std::vector<SaveStep> steps;
    std::map<long, std::string> bytes;  // save number -> what it wrote
    long frames = 0;                    // frames run; 0 when the run was cut short

    // Reads DIR/journal.txt and DIR/save-K.dat; nothing when the journal is missing or garbled.
    static std::optional<SaveJournal> read(const std::filesystem::path& dir);

    // The save whose file is in place after a kill right after `step` (0: none of this run's).
    long inPlaceAfterStep(long step) const;
    // The save in place after a kill as frame `frame` starts.
    long inPlaceBeforeFrame(long frame) const;
    // The frames on which a save put its file in place, in order, once each.
    std::vector<long> saveFrames() const;
    // Saves made in all.
    long saves() const;
};

}  // namespace faults
