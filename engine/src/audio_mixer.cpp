// The windowed audio player on SDL_mixer: every sound is a chunk on its own channel, so
// music and effects share one set of ids, volumes and finish call-backs.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "audio_backend.h"

namespace engine::audio {

namespace {

constexpr int kChannels = 32;

// Written by SDL_mixer's audio thread when a channel ends.
std::array<std::atomic<int>, kChannels> channelIds;
std::mutex finishedMutex;
std::vector<int> finishedIds;

void onChannelFinished(int channel) {
    if (channel < 0 || channel >= kChannels) {
        return;
    }
    const int id = channelIds[static_cast<std::size_t>(channel)].exchange(-1);
    if (id >= 0) {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedIds.push_back(id);
    }
}

class MixerBackend : public Backend {
  public:
    ~MixerBackend() override { end(); }

    bool play(int id, const std::string& fullPath, bool loop, float volume) override {
        Mix_Chunk* chunk = load(fullPath);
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

    void stop(int id) override {
        const int channel = channelOf(id);
        if (channel >= 0) {
            // Cleared first: a stopped sound does not report finishing.
            channelIds[static_cast<std::size_t>(channel)].store(-1);
            Mix_HaltChannel(channel);
        }
    }

    void pause(int id) override {
        if (const int channel = channelOf(id); channel >= 0) {
            Mix_Pause(channel);
        }
    }

    void resume(int id) override {
        if (const int channel = channelOf(id); channel >= 0) {
            Mix_Resume(channel);
        }
    }

    bool isPlaying(int id) override {
        const int channel = channelOf(id);
        return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
    }

    bool preload(const std::string& fullPath) override { return load(fullPath) != nullptr; }

    void uncache(const std::string& fullPath) override {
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

    void end() override {
        if (!open_) {
            return;
        }
        for (auto& id : channelIds) {
            id.store(-1);
        }
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (auto& [path, chunk] : chunks_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
        failed_ = false;
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedIds.clear();
    }

  private:
    bool ensureOpen() {
        if (open_) {
            return true;
        }
        if (failed_) {
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            failed_ = true;
            return false;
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
        open_ = true;
        return true;
    }

    Mix_Chunk* load(const std::string& fullPath) {
        if (!ensureOpen()) {
            return nullptr;
        }
        auto it = chunks_.find(fullPath);
        if (it != chunks_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (chunk != nullptr) {
            chunks_.emplace(fullPath, chunk);
        }
        return chunk;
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
    bool open_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeMixerBackend() {
    return std::make_unique<MixerBackend>();
}

}  // namespace engine::audio
