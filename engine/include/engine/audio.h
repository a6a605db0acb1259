// The audio player: effects and music by file path, played once or looped at a volume, with
// ids, pause and resume, preloading and finish call-backs on the main thread.
// Windowed it plays through SDL_mixer (MP3); offscreen it records what was asked of it and
// finishes sounds on the virtual clock after their length. Depends on the director (for the
// main-thread hand-over). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One thing asked of the offscreen player, with the virtual time it happened at.
struct AudioEvent {
    enum class Kind { Play, Stop, Pause, Resume, Preload, Uncache, Finish, End };
    double time = 0.0;
    Kind kind = Kind::Play;
    std::string path;
    int id = -1;
    bool loop = false;
    float volume = 1.0f;
};

class AudioPlayer {
  public:
    static constexpr int INVALID_ID = -1;

    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Starts a sound; returns its id, or INVALID_ID when it cannot (missing or unreadable
    // file, no free channel). Paths are relative to the resource root unless absolute.
    static int play(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void pauseAll();
    static void resume(int id);
    static void resumeAll();
    static bool isPlaying(int id);
    // Loads the file into the cache; done(ok) runs on the main thread afterwards.
    static void preload(const std::string& path, std::function<void(bool ok)> done = {});
    // Drops the cached file (a sound still playing it is stopped first).
    static void uncache(const std::string& path);
    static void uncacheAll();
    // fn runs on the main thread once when the sound ends by itself (not when stopped).
    static void setFinishCallback(int id, FinishCallback fn);
    // Stops everything and frees the device; the next play starts it again.
    static void end();

    // Offscreen: what was asked of the player so far, oldest first.
    static const std::vector<AudioEvent>& recording();
    static void clearRecording();
    // Offscreen: the length used for a file instead of the one read from it.
    static void setLengthOverride(const std::string& path, double seconds);

    // Backend use: delivers finished sounds; called by the director every frame.
    static void tick();
};

}  // namespace engine
