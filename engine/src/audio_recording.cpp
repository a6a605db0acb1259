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

double& virtualNow() {
    static double now = 0.0;
    return now;
}

std::map<std::string, double>& lengthOverrides() {
    static std::map<std::string, double> lengths;
    return lengths;
}

class RecordingBackend : public audio::Backend {
  public:
    bool play(int id, const std::string& fullPath, bool loop, float /*volume*/) override {
        const double length = lengthOf(fullPath);
        if (length < 0.0) {
            return false;
        }
        playing_[id] = {audio::clock() + length, length, loop, false};
        return true;
    }

    void stop(int id) override { playing_.erase(id); }

    void pause(int id) override {
        auto it = playing_.find(id);
        if (it != playing_.end() && !it->second.paused) {
            it->second.paused = true;
            it->second.remaining = std::max(0.0, it->second.endsAt - audio::clock());
        }
    }

    void resume(int id) override {
        auto it = playing_.find(id);
        if (it != playing_.end() && it->second.paused) {
            it->second.paused = false;
            it->second.endsAt = audio::clock() + it->second.remaining;
        }
    }

    bool isPlaying(int id) override {
        auto it = playing_.find(id);
        return it != playing_.end() && !it->second.paused;
    }

    bool preload(const std::string& fullPath) override { return lengthOf(fullPath) >= 0.0; }

    void uncache(const std::string& fullPath) override { lengths_.erase(fullPath); }

    void collectFinished(std::vector<int>& out) override {
        const double now = audio::clock();
        ended_.clear();
        for (auto it = playing_.begin(); it != playing_.end();) {
            const Sound& s = it->second;
            if (!s.loop && !s.paused && s.endsAt <= now + 1e-9) {
                ended_.emplace_back(s.endsAt, it->first);
                it = playing_.erase(it);
            } else {
                ++it;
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
        double endsAt;
        double remaining;
        bool loop;
        bool paused;
    };

    double lengthOf(const std::string& fullPath) {
        for (const auto& [path, seconds] : lengthOverrides()) {
            if (FileUtils::fullPath(path) == fullPath) {
                return seconds;
            }
        }
        auto it = lengths_.find(fullPath);
        if (it != lengths_.end()) {
            return it->second;
        }
        const double length = audio::soundLength(fullPath);
        lengths_[fullPath] = length;
        return length;
    }

    std::map<int, Sound> playing_;
    std::vector<std::pair<double, int>> ended_;
    std::unordered_map<std::string, double> lengths_;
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

void AudioPlayer::setLengthOverride(const std::string& path, double seconds) {
    lengthOverrides()[path] = seconds;
}

}  // namespace engine
