/*
 * Parses the journal folder into steps and save bytes, then answers questions by scanning the
 * steps in file order. A save counts as in place from its successful "rename" on; the steps before
 * it leave the earlier save standing.
 */
#include "save_journal.h"

#include <sstream>

#include "launch.h"

namespace faults {

std::optional<SaveJournal> SaveJournal::read(const std::filesystem::path& dir) {
    const std::optional<std::string> text = readFile(dir / "journal.txt");
    if (!text) {
        return std::nullopt;
    }
    SaveJournal journal;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string word, saveWord, frameWord, result;
        in >> word;
        if (word == "frames") {
            in >> journal.frames;
            continue;
        }
        SaveStep s;
        // Accepts lines such as "step 4 save 1 rename frame 12 ok"; one line of another form
        // rejects the whole journal.
        if (word != "step" ||
            !(in >> s.step >> saveWord >> s.save >> s.name >> frameWord >> s.frame >> result) ||
            saveWord != "save" || frameWord != "frame" || (result != "ok" && result != "failed")) {
            return std::nullopt;
        }
        s.ok = result == "ok";
        journal.steps.push_back(s);
        // The bytes are loaded at the first step of a save. A missing file is no error and just
        // leaves no entry.
        if (journal.bytes.count(s.save) == 0) {
            const auto bytes = readFile(dir / ("save-" + std::to_string(s.save) + ".dat"));
            if (bytes) {
                journal.bytes[s.save] = *bytes;
            }
        }
    }
    return journal;
}

// The last match wins. If save 1 is renamed at step 4, step 3 gives 0 and step 4 gives 1.
long SaveJournal::inPlaceAfterStep(long step) const {
    long save = 0;
    for (const SaveStep& s : steps) {
        if (s.step <= step && s.name == "rename" && s.ok) {
            save = s.save;
        }
    }
    return save;
}

// The comparison is strict because the kill comes before that frame can save.
long SaveJournal::inPlaceBeforeFrame(long frame) const {
    long save = 0;
    for (const SaveStep& s : steps) {
        if (s.frame < frame && s.name == "rename" && s.ok) {
            save = s.save;
        }
    }
    return save;
}

std::vector<long> SaveJournal::saveFrames() const {
    std::vector<long> out;
    for (const SaveStep& s : steps) {
        // Looks only at the last frame added, which is enough as long as the steps are in frame
        // order.
        if (s.name == "rename" && s.ok && (out.empty() || out.back() != s.frame)) {
            out.push_back(s.frame);
        }
    }
    return out;
}

// The number of the last save begun, whether or not it was renamed.
long SaveJournal::saves() const {
    return steps.empty() ? 0 : steps.back().save;
}

}  // namespace faults
