#include "engine/audio.h"

#include <map>
#include <unordered_map>

#include "audio_backend.h"
#include "engine/director.h"
#include "engine/files.h"

namespace engine {

namespace {

struct Front {
    std::unique_ptr<audio::Backend> backend;
    bool mixer = false;
    int nextId = 0;
    std::unordered_map<int, std::string> paths;  // ids that may still finish
    std::unordered_map<int, AudioPlayer::FinishCallback> finish;
    std::vector<AudioEvent> recording;
    std::vector<int> finished;
};

Front& front() {
    static Front f;
    return f;
}

audio::Backend& backend() {
    Front& f = front();
    if (!f.backend) {
        f.backend = f.mixer ? audio::makeMixerBackend() : audio::makeRecordingBackend();
    }
    return *f.backend;
}

void record(AudioEvent::Kind kind, const std::string& path, int id, bool loop = false,
            float volume = 1.0f) {
    Front& f = front();
    if (f.mixer) {
        return;
    }
    f.recording.push_back({audio::clock(), kind, path, id, loop, volume});
}

}  // namespace

namespace audio {
void useMixer() {
    AudioPlayer::end();
    front().mixer = true;
}
void useRecording() {
    AudioPlayer::end();
    front().mixer = false;
}
}  // namespace audio

int AudioPlayer::play(const std::string& path, bool loop, float volume) {
    Front& f = front();
    if (volume < 0.0f) {
        volume = 0.0f;
    } else if (volume > 1.0f) {
        volume = 1.0f;
    }
    int id = f.nextId;
    if (!backend().play(id, FileUtils::fullPath(path), loop, volume)) {
        id = INVALID_ID;
    } else {
        // Ids count up and wrap before the sign bit; -1 stays free for "none".
        f.nextId = f.nextId == 0x7ffffff0 ? 0 : f.nextId + 1;
        f.paths[id] = path;
    }
    record(AudioEvent::Kind::Play, path, id, loop, volume);
    return id;
}

void AudioPlayer::stop(int id) {
    Front& f = front();
    auto it = f.paths.find(id);
    if (it == f.paths.end()) {
        return;
    }
    record(AudioEvent::Kind::Stop, it->second, id);
    backend().stop(id);
    f.paths.erase(it);
    f.finish.erase(id);
}

void AudioPlayer::stopAll() {
    std::vector<int> ids;
    for (const auto& [id, path] : front().paths) {
        ids.push_back(id);
    }
    for (int id : ids) {
        stop(id);
    }
}

namespace {
// Pausing and resuming: only a sound still known is recorded and handed to the backend.
void toSound(int id, AudioEvent::Kind kind, void (audio::Backend::*op)(int)) {
    Front& f = front();
    auto it = f.paths.find(id);
    if (it == f.paths.end()) {
        return;
    }
    record(kind, it->second, id);
    (backend().*op)(id);
}
}  // namespace

void AudioPlayer::pause(int id) {
    toSound(id, AudioEvent::Kind::Pause, &audio::Backend::pause);
}

void AudioPlayer::pauseAll() {
    for (const auto& [id, path] : front().paths) {
        pause(id);
    }
}

void AudioPlayer::resume(int id) {
    toSound(id, AudioEvent::Kind::Resume, &audio::Backend::resume);
}

void AudioPlayer::resumeAll() {
    for (const auto& [id, path] : front().paths) {
        resume(id);
    }
}

bool AudioPlayer::isPlaying(int id) {
    return front().paths.contains(id) && backend().isPlaying(id);
}

void AudioPlayer::preload(const std::string& path, std::function<void(bool ok)> done) {
    const bool ok = backend().preload(FileUtils::fullPath(path));
    record(AudioEvent::Kind::Preload, path, INVALID_ID);
    if (done) {
        // As on the phone, the answer comes later, on the main thread.
        Director::instance().runOnMainThread([done = std::move(done), ok] { done(ok); });
    }
}

void AudioPlayer::uncache(const std::string& path) {
    Front& f = front();
    const std::string full = FileUtils::fullPath(path);
    std::vector<int> ids;
    for (const auto& [id, p] : f.paths) {
        if (FileUtils::fullPath(p) == full) {
            ids.push_back(id);
        }
    }
    for (int id : ids) {
        stop(id);
    }
    record(AudioEvent::Kind::Uncache, path, INVALID_ID);
    backend().uncache(full);
}

void AudioPlayer::uncacheAll() {
    stopAll();
    end();
}

void AudioPlayer::setFinishCallback(int id, FinishCallback fn) {
    Front& f = front();
    if (!f.paths.contains(id)) {
        return;
    }
    if (fn) {
        f.finish[id] = std::move(fn);
    } else {
        f.finish.erase(id);
    }
}

void AudioPlayer::end() {
    Front& f = front();
    if (f.backend) {
        record(AudioEvent::Kind::End, {}, INVALID_ID);
        f.backend->end();
        f.backend.reset();
    }
    f.paths.clear();
    f.finish.clear();
}

const std::vector<AudioEvent>& AudioPlayer::recording() {
    return front().recording;
}

void AudioPlayer::clearRecording() {
    front().recording.clear();
}

void AudioPlayer::tick() {
    Front& f = front();
    if (!f.backend) {
        return;
    }
    f.finished.clear();
    f.backend->collectFinished(f.finished);
    for (int id : f.finished) {
        auto it = f.paths.find(id);
        if (it == f.paths.end()) {
            continue;
        }
        const std::string path = it->second;
        f.paths.erase(it);
        record(AudioEvent::Kind::Finish, path, id);
        auto cb = f.finish.find(id);
        if (cb != f.finish.end()) {
            FinishCallback fn = std::move(cb->second);
            f.finish.erase(cb);
            fn(id, path);
        }
    }
}

}  // namespace engine
