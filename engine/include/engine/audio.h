// The audio player: effects and music by file path, played once or looped at a volume, with
// ids, pause and resume, preloading and finish call-backs on the main thread.
// Windowed it plays through SDL_mixer (MP3): effects are decoded when loaded, a track (looped,
// or a file of 128 KiB or more, as music is) is streamed while it plays. Its device opens only once
// the first frame is on screen, so what is asked before then waits: a sound gets its id and starts
// right after that frame, a preload is decoded over the next frames. Without a device, one log line
// says so and nothing plays. Offscreen it records what was asked of it and finishes sounds on the
// virtual clock after their length. Depends on the director (for the main-thread hand-over). Main
// thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One thing asked of the offscreen player, with the virtual time it happened at.
struct AudioEvent {
    enum class Kind { Play, Stop, Pause, Resume, Preload, Uncache, Finish, End };
    double time = 0.0;
    Kind kind = Kind::Play;
    // The path as it was asked for ("" for End); the player keeps every path it has met for
    // the life of the process, so this stays valid.
    std::string_view path;
    int id = -1;
    bool loop = false;
    float volume = 1.0f;
};

// The offscreen player's record, oldest first. It grows in fixed blocks, so recording an
// event never moves the earlier ones and allocates once per block, not per event.
class AudioRecording {
  public:
    AudioRecording();
    ~AudioRecording();
    AudioRecording(const AudioRecording&) = delete;
    AudioRecording& operator=(const AudioRecording&) = delete;

    class Iterator {
      public:
        using value_type = AudioEvent;
        using difference_type = std::ptrdiff_t;
        using reference = const AudioEvent&;
        using pointer = const AudioEvent*;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        reference operator*() const { return (*owner_)[index_]; }
        pointer operator->() const { return &(*owner_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        friend class AudioRecording;
        Iterator(const AudioRecording* owner, std::size_t index) : owner_(owner), index_(index) {}
        const AudioRecording* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const AudioEvent& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    const AudioEvent& back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

    void push(const AudioEvent& e);
    // Forgets the events and keeps the blocks for the next ones.
    void clear() { size_ = 0; }

    static constexpr std::size_t kBlock = 1024;

  private:
    std::vector<std::unique_ptr<AudioEvent[]>> blocks_;
    std::size_t size_ = 0;
};

class AudioPlayer {
  public:
    static constexpr int INVALID_ID = -1;

    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Starts a sound; returns its id, or INVALID_ID when it cannot (missing or unreadable
    // file, no free channel). Paths are relative to the resource root unless absolute; a
    // file that played is found where it was until it is uncached or the player ends, so
    // starting and finishing a sound allocates nothing.
    static int play(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void pauseAll();
    static void resume(int id);
    static void resumeAll();
    static bool isPlaying(int id);
    // Pauses every sound now playing (not those already paused) and returns their ids, so
    // that just these can be resumed.
    static std::vector<int> pausePlaying();
    // Loads the file into the cache; done(ok) runs on the main thread afterwards (windowed,
    // before the first frame is shown: once the file is decoded after it).
    static void preload(const std::string& path, std::function<void(bool ok)> done = {});
    // Drops the cached file (a sound still playing it is stopped first).
    static void uncache(const std::string& path);
    static void uncacheAll();
    // fn runs on the main thread once when the sound ends by itself (not when stopped).
    static void setFinishCallback(int id, FinishCallback fn);
    // Stops everything and frees the device; the next play starts it again.
    static void end();

    // Offscreen: what was asked of the player so far, oldest first.
    static const AudioRecording& recording();
    static void clearRecording();
    // Offscreen: the length used for a file instead of the one read from it.
    static void setLengthOverride(const std::string& path, double seconds);

    // Backend use: delivers finished sounds; called by the director every frame.
    static void tick();
};

}  // namespace engine
