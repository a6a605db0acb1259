#include "engine/audio.h"

#include <deque>
#include <unordered_map>

#include "audio_backend.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

// A sound file the player has been asked about, kept for the life of the process (a game has
// a few dozen), so events and call-backs can hand out its path without copying it.
struct SoundFile {
    explicit SoundFile(const std::string& p) : path(p) {}
    std::string path;
    // Under the resource root, worked out when the file is first played after the player
    // starts; kept while the backend holds the file.
    std::string fullPath;
    bool resolved = false;
    // A file that would not play is named in the log once, not at every try.
    bool reported = false;
};

// A started sound that may still finish.
struct Active {
    int id;
    SoundFile* file;
    AudioPlayer::FinishCallback finish;
};

// Room for more sounds at once than the mixer has channels: a sound never allocates.
constexpr std::size_t kActiveReserve = 64;

struct Front {
    Front() {
        active.reserve(kActiveReserve);
        finished.reserve(kActiveReserve);
        scratch.reserve(kActiveReserve);
    }

    std::unique_ptr<audio::Backend> backend;
    bool mixer = false;
    int nextId = 0;
    std::deque<SoundFile> files;  // a deque: its elements never move
    std::unordered_map<std::string_view, SoundFile*> byPath;
    std::vector<Active> active;  // in the order they started
    AudioRecording recording;
    std::vector<int> finished;
    std::vector<int> scratch;
    std::string uncaching;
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

SoundFile& soundFile(const std::string& path) {
    Front& f = front();
    auto it = f.byPath.find(path);
    if (it != f.byPath.end()) {
        return *it->second;
    }
    SoundFile& file = f.files.emplace_back(path);
    f.byPath.emplace(file.path, &file);
    return file;
}

const std::string& fullPathOf(SoundFile& file) {
    if (!file.resolved) {
        file.fullPath = FileUtils::fullPath(file.path);
        file.resolved = true;
    }
    return file.fullPath;
}

// The next play works the path out again (the resource root may have changed meanwhile).
void forget(SoundFile& file) {
    file.resolved = false;
}

// The backend would not take the file: the game goes on without the sound.
void reportUnplayable(SoundFile& file) {
    if (file.reported) {
        return;
    }
    file.reported = true;
    const char* why = FileUtils::isFileExist(file.path) ? "cannot be read" : "missing";
    logProblem("sound " + file.path + " (" + FileUtils::fullPath(file.path) + "): " + why +
               ", played as silence");
}

Active* findActive(int id) {
    for (Active& a : front().active) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

void eraseActive(int id) {
    auto& active = front().active;
    for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->id == id) {
            active.erase(it);
            return;
        }
    }
}

void record(AudioEvent::Kind kind, const SoundFile* file, int id, bool loop = false,
            float volume = 1.0f) {
    Front& f = front();
    if (f.mixer) {
        return;
    }
    f.recording.push({audio::clock(), kind, file != nullptr ? std::string_view(file->path) : "", id,
                      loop, volume});
}

}  // namespace

AudioRecording::AudioRecording() {
    blocks_.reserve(64);
}

AudioRecording::~AudioRecording() = default;

void AudioRecording::push(const AudioEvent& e) {
    if (size_ == blocks_.size() * kBlock) {
        blocks_.push_back(std::make_unique<AudioEvent[]>(kBlock));
    }
    blocks_[size_ / kBlock][size_ % kBlock] = e;
    ++size_;
}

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
    SoundFile& file = soundFile(path);
    int id = f.nextId;
    if (!backend().play(id, fullPathOf(file), loop, volume)) {
        id = INVALID_ID;
        reportUnplayable(file);
        forget(file);
    } else {
        // Ids count up and wrap before the sign bit; -1 stays free for "none".
        f.nextId = f.nextId == 0x7ffffff0 ? 0 : f.nextId + 1;
        f.active.push_back({id, &file, {}});
    }
    record(AudioEvent::Kind::Play, &file, id, loop, volume);
    return id;
}

void AudioPlayer::stop(int id) {
    const Active* a = findActive(id);
    if (a == nullptr) {
        return;
    }
    record(AudioEvent::Kind::Stop, a->file, id);
    backend().stop(id);
    eraseActive(id);
}

void AudioPlayer::stopAll() {
    Front& f = front();
    f.scratch.clear();
    for (const Active& a : f.active) {
        f.scratch.push_back(a.id);
    }
    for (int id : f.scratch) {
        stop(id);
    }
}

namespace {
// Pausing and resuming: only a sound still known is recorded and handed to the backend.
void toSound(int id, AudioEvent::Kind kind, void (audio::Backend::*op)(int)) {
    const Active* a = findActive(id);
    if (a == nullptr) {
        return;
    }
    record(kind, a->file, id);
    (backend().*op)(id);
}
}  // namespace

void AudioPlayer::pause(int id) {
    toSound(id, AudioEvent::Kind::Pause, &audio::Backend::pause);
}

void AudioPlayer::pauseAll() {
    for (const Active& a : front().active) {
        pause(a.id);
    }
}

void AudioPlayer::resume(int id) {
    toSound(id, AudioEvent::Kind::Resume, &audio::Backend::resume);
}

void AudioPlayer::resumeAll() {
    for (const Active& a : front().active) {
        resume(a.id);
    }
}

std::vector<int> AudioPlayer::pausePlaying() {
    std::vector<int> paused;
    for (const Active& a : front().active) {
        if (backend().isPlaying(a.id)) {
            paused.push_back(a.id);
        }
    }
    for (int id : paused) {
        pause(id);
    }
    return paused;
}

bool AudioPlayer::isPlaying(int id) {
    return findActive(id) != nullptr && backend().isPlaying(id);
}

void AudioPlayer::preload(const std::string& path, std::function<void(bool ok)> done) {
    SoundFile& file = soundFile(path);
    const bool ok = backend().preload(fullPathOf(file));
    if (!ok) {
        reportUnplayable(file);
        forget(file);
    }
    record(AudioEvent::Kind::Preload, &file, INVALID_ID);
    if (done) {
        // As on the phone, the answer comes later, on the main thread.
        Director::instance().runOnMainThread([done = std::move(done), ok] { done(ok); });
    }
}

void AudioPlayer::uncache(const std::string& path) {
    Front& f = front();
    SoundFile& file = soundFile(path);
    // Every spelling of the same file goes: "a.mp3" and the absolute path to it.
    std::string& full = f.uncaching;
    if (file.resolved) {
        full.assign(file.fullPath);
    } else {
        full = FileUtils::fullPath(path);
    }
    f.scratch.clear();
    for (const Active& a : f.active) {
        if (a.file == &file || (a.file->resolved && a.file->fullPath == full)) {
            f.scratch.push_back(a.id);
        }
    }
    for (int id : f.scratch) {
        stop(id);
    }
    for (SoundFile& s : f.files) {
        if (s.resolved && s.fullPath == full) {
            forget(s);
        }
    }
    forget(file);
    record(AudioEvent::Kind::Uncache, &file, INVALID_ID);
    backend().uncache(full);
}

void AudioPlayer::uncacheAll() {
    stopAll();
    end();
}

void AudioPlayer::setFinishCallback(int id, FinishCallback fn) {
    if (Active* a = findActive(id)) {
        a->finish = std::move(fn);
    }
}

void AudioPlayer::end() {
    Front& f = front();
    if (f.backend) {
        record(AudioEvent::Kind::End, nullptr, INVALID_ID);
        f.backend->end();
        f.backend.reset();
    }
    f.active.clear();
    for (SoundFile& s : f.files) {
        forget(s);
    }
}

const AudioRecording& AudioPlayer::recording() {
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
        Active* a = findActive(id);
        if (a == nullptr) {
            continue;
        }
        const SoundFile* file = a->file;
        FinishCallback fn = std::move(a->finish);
        eraseActive(id);
        record(AudioEvent::Kind::Finish, file, id);
        if (fn) {
            fn(id, file->path);
        }
    }
}

}  // namespace engine
