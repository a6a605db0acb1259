// The windowed audio player on SDL_mixer. Effects are chunks, each on its own channel; a track
// (a looping sound or a long file) is streamed through SDL_mixer's one music stream, since a
// chunk decodes its whole file in the frame that loads it. Both share one set of ids, volumes
// and finish call-backs.
// The device stays closed until the first frame is on screen (opening it, or finding there
// is none, takes SDL tens of milliseconds): what is asked before then waits, the device opens
// right after that first frame, the waiting sounds start and the waiting preloads are decoded
// one a frame after it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "audio_backend.h"
#include "engine/log.h"

namespace engine::audio {

namespace {

constexpr int kChannels = 32;

// From this size on a file is streamed: decoding it whole would take tens of milliseconds
// (a 0.8 MB MP3 takes ~0.2 s here). The game's effects are under 0.1 MB, its music ~0.8 MB.
constexpr std::uintmax_t kStreamedBytes = 128 * 1024;

// Written by SDL_mixer's audio thread when a channel ends.
std::array<std::atomic<int>, kChannels> channelIds;
std::mutex finishedMutex;
std::vector<int> finishedIds;

// The id on the music stream, cleared by whichever thread sees it end (SDL_mixer calls the hook
// from its audio thread, or from Mix_HaltMusic on the caller's).
std::atomic<int> musicId{-1};

void pushFinished(int id) {
    if (id >= 0) {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedIds.push_back(id);
    }
}

void onMusicFinished() {
    pushFinished(musicId.exchange(-1));
}

void onChannelFinished(int channel) {
    if (channel < 0 || channel >= kChannels) {
        return;
    }
    pushFinished(channelIds[static_cast<std::size_t>(channel)].exchange(-1));
}

class MixerBackend : public Backend {
  public:
    ~MixerBackend() override { end(); }

    bool play(int id, const std::string& fullPath, bool loop, float volume) override {
        if (waiting()) {
            waitingPlays_.push_back({id, fullPath, loop, volume, false});
            return true;
        }
        return start(id, fullPath, loop, volume);
    }

    void stop(int id) override {
        if (WaitingPlay* w = findWaiting(id)) {
            waitingPlays_.erase(waitingPlays_.begin() + (w - waitingPlays_.data()));
            return;
        }
        if (onMusic(id)) {
            // Cleared first: halting calls the finish hook, and a stopped track does not finish.
            musicId.store(-1);
            Mix_HaltMusic();
            return;
        }
        const int channel = channelOf(id);
        if (channel >= 0) {
            // Cleared first: a stopped sound does not report finishing.
            channelIds[static_cast<std::size_t>(channel)].store(-1);
            Mix_HaltChannel(channel);
        }
    }

    void pause(int id) override {
        if (WaitingPlay* w = findWaiting(id)) {
            w->paused = true;
        } else if (onMusic(id)) {
            Mix_PauseMusic();
        } else if (const int channel = channelOf(id); channel >= 0) {
            Mix_Pause(channel);
        }
    }

    void resume(int id) override {
        if (WaitingPlay* w = findWaiting(id)) {
            w->paused = false;
        } else if (onMusic(id)) {
            Mix_ResumeMusic();
        } else if (const int channel = channelOf(id); channel >= 0) {
            Mix_Resume(channel);
        }
    }

    bool isPlaying(int id) override {
        if (const WaitingPlay* w = findWaiting(id)) {
            return !w->paused;
        }
        if (onMusic(id)) {
            return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
        }
        const int channel = channelOf(id);
        return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
    }

    Load preload(const std::string& fullPath) override {
        if (waiting()) {
            if (std::find(waitingPreloads_.begin(), waitingPreloads_.end(), fullPath) ==
                waitingPreloads_.end()) {
                waitingPreloads_.push_back(fullPath);
            }
            return Load::Later;
        }
        return load(fullPath) ? Load::Done : Load::Failed;
    }

    void uncache(const std::string& fullPath) override {
        waitingPreloads_.erase(
            std::remove(waitingPreloads_.begin(), waitingPreloads_.end(), fullPath),
            waitingPreloads_.end());
        waitingPlays_.erase(
            std::remove_if(waitingPlays_.begin(), waitingPlays_.end(),
                           [&](const WaitingPlay& w) { return w.fullPath == fullPath; }),
            waitingPlays_.end());
        if (auto track = tracks_.find(fullPath); track != tracks_.end()) {
            if (track->second == playingTrack_) {
                musicId.store(-1);
                Mix_HaltMusic();
                playingTrack_ = nullptr;
            }
            Mix_FreeMusic(track->second);
            tracks_.erase(track);
        }
        auto it = chunks_.find(fullPath);
        if (it == chunks_.end()) {
            return;
        }
        for (int c = 0; c < kChannels; ++c) {
            if (Mix_GetChunk(c) == it->second && Mix_Playing(c) != 0) {
                channelIds[static_cast<std::size_t>(c)].store(-1);
                Mix_HaltChannel(c);
            }
        }
        if (it->second != nullptr) {
            Mix_FreeChunk(it->second);
        }
        chunks_.erase(it);
    }

    void collectFinished(std::vector<int>& out) override {
        {
            std::lock_guard<std::mutex> lock(finishedMutex);
            out.insert(out.end(), finishedIds.begin(), finishedIds.end());
            finishedIds.clear();
        }
    }

    void framePresented() override {
        if (!presented_) {
            presented_ = true;
            // Nothing asked yet: the device opens when something is.
            if (waitingPlays_.empty() && waitingPreloads_.empty()) {
                return;
            }
            // The waiting sounds start now, in the order they were asked; the preloads are
            // decoded from the next frame on.
            ensureOpen();
            std::vector<WaitingPlay> plays;
            plays.swap(waitingPlays_);
            for (WaitingPlay& w : plays) {
                if (!start(w.id, w.fullPath, w.loop, w.volume)) {
                    late_.push_back({w.id, std::move(w.fullPath), false});
                } else if (w.paused) {
                    pause(w.id);
                }
            }
            if (failed_) {
                for (std::string& path : waitingPreloads_) {
                    late_.push_back({-1, std::move(path), false});
                }
                waitingPreloads_.clear();
            }
            return;
        }
        if (!waitingPreloads_.empty()) {
            const std::string path = waitingPreloads_.front();
            waitingPreloads_.pop_front();
            const bool ok = static_cast<bool>(load(path));
            late_.push_back({-1, path, ok});
        }
    }

    void collectLate(std::vector<LateAnswer>& out) override {
        for (LateAnswer& a : late_) {
            out.push_back(std::move(a));
        }
        late_.clear();
    }

    bool deviceFailed() const override { return failed_; }

    void end() override {
        waitingPlays_.clear();
        waitingPreloads_.clear();
        late_.clear();
        if (!open_) {
            if (subsystem_) {
                // Kept after a failed open until now: quitting waits for SDL's device watcher.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                subsystem_ = false;
            }
            failed_ = false;
            return;
        }
        for (auto& id : channelIds) {
            id.store(-1);
        }
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        musicId.store(-1);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        for (auto& [path, track] : tracks_) {
            Mix_FreeMusic(track);
        }
        tracks_.clear();
        playingTrack_ = nullptr;
        for (auto& [path, chunk] : chunks_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        open_ = false;
        failed_ = false;
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedIds.clear();
    }

  private:
    // A sound asked for before the device opened.
    struct WaitingPlay {
        int id;
        std::string fullPath;
        bool loop;
        float volume;
        bool paused;
    };

    // Asks are held until the first frame is on screen, unless the device is already open.
    bool waiting() const { return !presented_ && !open_ && !failed_; }

    WaitingPlay* findWaiting(int id) {
        for (WaitingPlay& w : waitingPlays_) {
            if (w.id == id) {
                return &w;
            }
        }
        return nullptr;
    }

    static bool onMusic(int id) { return id >= 0 && musicId.load() == id; }

    bool start(int id, const std::string& fullPath, bool loop, float volume) {
        const Loaded loaded = load(fullPath, loop);
        if (!loaded) {
            return false;
        }
        // The music stream plays one track: a second one while it is busy plays as a chunk.
        if (loaded.track != nullptr) {
            if (musicId.load() < 0) {
                // The stream is idle (a track's id is cleared before any halt), so nothing
                // calls the hook in between. The id is set first: a track that ends at once
                // still reports it.
                Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
                musicId.store(id);
                if (Mix_PlayMusic(loaded.track, loop ? -1 : 1) != 0) {
                    musicId.store(-1);
                    return false;
                }
                playingTrack_ = loaded.track;
                return true;
            }
        }
        Mix_Chunk* chunk = loaded.chunk != nullptr ? loaded.chunk : loadChunk(fullPath);
        if (chunk == nullptr) {
            return false;
        }
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            return false;
        }
        Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
        channelIds[static_cast<std::size_t>(channel)].store(id);
        return true;
    }

    bool ensureOpen() {
        if (open_) {
            return true;
        }
        if (failed_) {
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return fail();
        }
        subsystem_ = true;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The subsystem stays up until end(): quitting it waits up to 0.1 s for SDL's
            // device watcher, which would stall the frame.
            Mix_Quit();
            return fail();
        }
        Mix_AllocateChannels(kChannels);
        for (auto& id : channelIds) {
            id.store(-1);
        }
        {
            // Room for every channel to finish a few times between two frames: the mixer's
            // thread then never allocates.
            std::lock_guard<std::mutex> lock(finishedMutex);
            finishedIds.reserve(kChannels * 4);
        }
        Mix_ChannelFinished(onChannelFinished);
        musicId.store(-1);
        Mix_HookMusicFinished(onMusicFinished);
        open_ = true;
        return true;
    }

    // One line for the machine, none for each file: the files are not at fault.
    bool fail() {
        failed_ = true;
        logProblem(std::string("audio device: none could be opened (") + SDL_GetError() +
                   "), sounds play as silence");
        return false;
    }

    // A file ready to play: a track opened for streaming, or a decoded chunk.
    struct Loaded {
        Mix_Music* track = nullptr;
        Mix_Chunk* chunk = nullptr;
        explicit operator bool() const { return track != nullptr || chunk != nullptr; }
    };

    Loaded load(const std::string& fullPath, bool loop = false) {
        if (!ensureOpen()) {
            return {};
        }
        Loaded loaded;
        if (auto it = tracks_.find(fullPath); it != tracks_.end()) {
            loaded.track = it->second;
        } else if (auto c = chunks_.find(fullPath); c != chunks_.end()) {
            loaded.chunk = c->second;
        } else if (loop || isLong(fullPath)) {
            // Opening reads only the headers; the audio thread decodes as it plays.
            loaded.track = Mix_LoadMUS(fullPath.c_str());
            if (loaded.track != nullptr) {
                tracks_.emplace(fullPath, loaded.track);
            }
        } else {
            loaded.chunk = loadChunk(fullPath);
        }
        // Played before its turn to be preloaded: the preload is answered now.
        auto waitingAt = std::find(waitingPreloads_.begin(), waitingPreloads_.end(), fullPath);
        if (waitingAt != waitingPreloads_.end()) {
            waitingPreloads_.erase(waitingAt);
            late_.push_back({-1, fullPath, static_cast<bool>(loaded)});
        }
        return loaded;
    }

    Mix_Chunk* loadChunk(const std::string& fullPath) {
        if (auto it = chunks_.find(fullPath); it != chunks_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (chunk != nullptr) {
            chunks_.emplace(fullPath, chunk);
        }
        return chunk;
    }

    static bool isLong(const std::string& fullPath) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(fullPath, error);
        return !error && bytes >= kStreamedBytes;
    }

    // The channel playing the sound, -1 once it ended or was stopped. A channel's id is
    // cleared by the mixer's thread when it ends, so there is nothing else to keep in step.
    static int channelOf(int id) {
        if (id < 0) {
            return -1;
        }
        for (int c = 0; c < kChannels; ++c) {
            if (channelIds[static_cast<std::size_t>(c)].load() == id) {
                return c;
            }
        }
        return -1;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> tracks_;
    // The track last started on the music stream (main thread only).
    Mix_Music* playingTrack_ = nullptr;
    std::vector<WaitingPlay> waitingPlays_;
    std::deque<std::string> waitingPreloads_;
    std::vector<LateAnswer> late_;
    bool presented_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeMixerBackend() {
    return std::make_unique<MixerBackend>();
}

}  // namespace engine::audio
