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

// A preload whose answer comes later (the device opens after the first frame).
struct PendingPreload {
    SoundFile* file;
    std::string fullPath;
    std::function<void(bool ok)> done;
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
    std::vector<PendingPreload> pendingPreloads;
    std::vector<audio::LateAnswer> late;
    // A frame of this run is on screen (windowed); a backend made later opens at once.
    bool presented = false;
};

Front& front() {
    static Front f;
    return f;
}

audio::Backend& backend() {
    Front& f = front();
    if (!f.backend) {
        f.backend = f.mixer ? audio::makeMixerBackend() : audio::makeRecordingBackend();
        if (f.presented) {
            f.backend->framePresented();
        }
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
    const bool exists = FileUtils::isFileExist(file.path);
    // Without a device nothing plays and the backend has named it: a file that is there may be
    // sound, so only a missing one is named.
    if (exists && front().backend && front().backend->deviceFailed()) {
        return;
    }
    const char* why = exists ? "cannot be read" : "missing";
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
    front().presented = false;
}
void useRecording() {
    AudioPlayer::end();
    front().mixer = false;
    front().presented = false;
}
void framePresented() {
    Front& f = front();
    f.presented = true;
    if (f.backend) {
        f.backend->framePresented();
    }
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
    Front& f = front();
    SoundFile& file = soundFile(path);
    const audio::Backend::Load load = backend().preload(fullPathOf(file));
    record(AudioEvent::Kind::Preload, &file, INVALID_ID);
    if (load == audio::Backend::Load::Later) {
        f.pendingPreloads.push_back({&file, file.fullPath, std::move(done)});
        return;
    }
    const bool ok = load == audio::Backend::Load::Done;
    if (!ok) {
        reportUnplayable(file);
        forget(file);
    }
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
    // A preload still waiting for the device is called off: it answers "not loaded".
    auto& pending = f.pendingPreloads;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->fullPath == full) {
            if (it->done) {
                Director::instance().runOnMainThread([done = std::move(it->done)] { done(false); });
            }
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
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
    // The device is gone with its work: waiting preloads are not answered.
    f.pendingPreloads.clear();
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

namespace {

// A sound the backend took before its device opened, which could not start then.
void dropUnstarted(int id) {
    Active* a = findActive(id);
    if (a == nullptr) {
        return;
    }
    SoundFile& file = *a->file;
    eraseActive(id);
    reportUnplayable(file);
    forget(file);
}

// Every waiting preload of the file hears the answer. Taken out of the list first: a
// call-back may ask for more meanwhile. Only frames while the device opens get here.
void answerPreloads(const audio::LateAnswer& answer) {
    std::vector<PendingPreload> answering;
    auto& pending = front().pendingPreloads;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->fullPath == answer.fullPath) {
            answering.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingPreload& p : answering) {
        if (!answer.ok) {
            reportUnplayable(*p.file);
            forget(*p.file);
        }
        if (p.done) {
            p.done(answer.ok);
        }
    }
}

}  // namespace

void AudioPlayer::tick() {
    Front& f = front();
    if (!f.backend) {
        return;
    }
    f.late.clear();
    f.backend->collectLate(f.late);
    for (const audio::LateAnswer& answer : f.late) {
        if (answer.id >= 0) {
            dropUnstarted(answer.id);
        } else {
            answerPreloads(answer);
        }
    }
    if (!f.backend) {
        return;  // a call-back ended the player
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
