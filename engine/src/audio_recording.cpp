// The offscreen audio player: no device; sounds last as long as their files say, on the
// virtual clock, so finish call-backs come at the time they would on a phone.
#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "audio_backend.h"
#include "engine/audio.h"
#include "engine/files.h"

namespace engine {

namespace {

// One clock for the whole process, starting at 0 and moving only when setClock writes to it.
double& virtualNow() {
    static double now = 0.0;
    return now;
}

struct LengthOverrides {
    std::map<std::string, double> seconds;
    // Bumped by every change, so a backend knows its cached lengths may be stale.
    unsigned version = 0;
};

// Shared by every backend instance, so overrides outlive any one of them and end() leaves them in
// place.
LengthOverrides& lengthOverrides() {
    static LengthOverrides overrides;
    return overrides;
}

// Sounds at once before the list of playing ones grows (it never shrinks).
constexpr std::size_t kPlayingReserve = 64;

class RecordingBackend : public audio::Backend {
  public:
    RecordingBackend() {
        playing_.reserve(kPlayingReserve);
        ended_.reserve(kPlayingReserve);
    }

    // Only a negative length is refused. A length of zero is accepted and reported by the next
    // collectFinished.
    bool play(int id, const std::string& fullPath, bool loop, float /*volume*/) override {
        const double length = lengthOf(fullPath);
        if (length < 0.0) {
            return false;
        }
        playing_.push_back({id, audio::clock() + length, length, loop, false});
        return true;
    }

    void stop(int id) override {
        if (Sound* s = find(id)) {
            *s = playing_.back();
            playing_.pop_back();
        }
    }

    // A 3 s sound started at 10 ends at 13; paused at 11 it keeps 2 s, and resumed at 20 it ends
    // at 22. The floor of zero covers a sound already past its end but not yet collected.
    void pause(int id) override {
        Sound* s = find(id);
        if (s != nullptr && !s->paused) {
            s->paused = true;
            s->remaining = std::max(0.0, s->endsAt - audio::clock());
        }
    }

    void resume(int id) override {
        Sound* s = find(id);
        // Without the paused test, resuming a running sound would push its end back, since
        // remaining holds the full length until the first pause.
        if (s != nullptr && s->paused) {
            s->paused = false;
            s->endsAt = audio::clock() + s->remaining;
        }
    }

    // A sound past its end still counts as playing until collectFinished removes it.
    bool isPlaying(int id) override {
        const Sound* s = find(id);
        return s != nullptr && !s->paused;
    }

    Load preload(const std::string& fullPath) override {
        return lengthOf(fullPath) >= 0.0 ? Load::Done : Load::Failed;
    }

    void uncache(const std::string& fullPath) override {
        auto it = lengths_.find(fullPath);
        if (it != lengths_.end()) {
            lengths_.erase(it);
        }
    }

    void collectFinished(std::vector<int>& out) override {
        const double now = audio::clock();
        ended_.clear();
        for (std::size_t i = 0; i < playing_.size();) {
            const Sound& s = playing_[i];
            // The tolerance absorbs rounding in a clock built from small steps: 0.1 added ten
            // times falls just short of 1.0.
            if (!s.loop && !s.paused && s.endsAt <= now + 1e-9) {
                // Copied out before the removal below, because s refers to the slot that is about
                // to be overwritten. The index then stays put so the sound moved into that slot is
                // checked too.
                ended_.emplace_back(s.endsAt, s.id);
                playing_[i] = playing_.back();
                playing_.pop_back();
            } else {
                ++i;
            }
        }
        // In the order they ended, then by id, as a device would report them.
        std::sort(ended_.begin(), ended_.end());
        for (const auto& [endsAt, id] : ended_) {
            out.push_back(id);
        }
    }

    void end() override {
        playing_.clear();
        lengths_.clear();
    }

  private:
    struct Sound {
        int id;
        double endsAt;
        // Meaningful only while paused; endsAt is stale during that time and resume computes it
        // again.
        double remaining;
        bool loop;
        bool paused;
    };

    Sound* find(int id) {
        for (Sound& s : playing_) {
            if (s.id == id) {
                return &s;
            }
        }
        return nullptr;
    }

    double lengthOf(const std::string& fullPath) {
        const LengthOverrides& overrides = lengthOverrides();
        if (overridesSeen_ != overrides.version) {
            overridesSeen_ = overrides.version;
            lengths_.clear();
        }
        auto it = lengths_.find(fullPath);
        if (it != lengths_.end()) {
            return it->second;
        }
        double length = -1.0;
        bool overridden = false;
        // Override keys are resolved here, not when they are set. If two keys resolve to the same
        // file, the first in the map's sorted order wins.
        for (const auto& [path, seconds] : overrides.seconds) {
            if (FileUtils::fullPath(path) == fullPath) {
                length = seconds;
                overridden = true;
                break;
            }
        }
        if (!overridden) {
            length = audio::soundLength(fullPath);
        }
        // Failures are cached too: a file that gave a negative length is not read again until
        // uncache, end() or an override change drops the entry.
        lengths_[fullPath] = length;
        return length;
    }

    // Unordered: collectFinished sorts what ended.
    std::vector<Sound> playing_;
    std::vector<std::pair<double, int>> ended_;
    std::unordered_map<std::string, double> lengths_;
    unsigned overridesSeen_ = 0;
};

}  // namespace

namespace audio {
std::unique_ptr<Backend> makeRecordingBackend() {
    return std::make_unique<RecordingBackend>();
}
void setClock(double now) {
    virtualNow() = now;
}
double clock() {
    return virtualNow();
}
}  // namespace audio

// Affects later plays and preloads; a sound already playing keeps the end time it was given. A
// negative value makes both fail for that file.
void AudioPlayer::setLengthOverride(const std::string& path, double seconds) {
    LengthOverrides& overrides = lengthOverrides();
    overrides.seconds[path] = seconds;
    ++overrides.version;
}

}  // namespace engine
