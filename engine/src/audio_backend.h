// The contract an audio backend implements, and the switch between them. Engine-internal.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class Backend {
  public:
    virtual ~Backend() = default;
    // id chosen by the front end; false when the sound cannot play.
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual bool isPlaying(int id) = 0;
    virtual bool preload(const std::string& fullPath) = 0;
    virtual void uncache(const std::string& fullPath) = 0;
    // Appends the ids that ended by themselves since the last call.
    virtual void collectFinished(std::vector<int>& out) = 0;
    virtual void end() = 0;
};

std::unique_ptr<Backend> makeMixerBackend();
std::unique_ptr<Backend> makeRecordingBackend();

// Chooses the backend for the next run (stops the current one).
void useMixer();
void useRecording();
// The recording backend's clock (virtual seconds), set by the offscreen driver.
void setClock(double now);
double clock();

// Length in seconds of an MP3 (frame headers) or WAV file; negative when unreadable.
double soundLength(const std::string& fullPath);

}  // namespace engine::audio
