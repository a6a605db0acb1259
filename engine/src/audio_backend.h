// The contract an audio backend implements, and the switch between them. Engine-internal.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// An answer a backend gives after the call that asked: a preload decoded once the device
// opened (id -1), or a sound it took before then that could not start (ok false).
struct LateAnswer {
    int id = -1;
    std::string fullPath;
    bool ok = false;
};

class Backend {
  public:
    // How a preload went: at once, or answered later through collectLate.
    enum class Load { Done, Failed, Later };

    virtual ~Backend() = default;
    // id chosen by the front end; false when the sound cannot play.
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual bool isPlaying(int id) = 0;
    virtual Load preload(const std::string& fullPath) = 0;
    virtual void uncache(const std::string& fullPath) = 0;
    // Appends the ids that ended by themselves since the last call.
    virtual void collectFinished(std::vector<int>& out) = 0;
    virtual void end() = 0;
    // A frame was just shown. A backend that keeps its device closed until the first one is
    // on screen opens it here, and may finish waiting work a little each frame.
    virtual void framePresented() {}
    // Appends the answers given since the last call (see LateAnswer).
    virtual void collectLate(std::vector<LateAnswer>& /*out*/) {}
    // True once the device could not open: what fails then is not the files' fault.
    virtual bool deviceFailed() const { return false; }
};

std::unique_ptr<Backend> makeMixerBackend();
std::unique_ptr<Backend> makeRecordingBackend();

// Chooses the backend for the next run (stops the current one).
void useMixer();
void useRecording();
// The windowed loop calls this after every frame it shows: preloads and sounds asked before
// the first frame are held until it is on screen, so opening the device never delays it.
void framePresented();
// The recording backend's clock (virtual seconds), set by the offscreen driver.
void setClock(double now);
double clock();

// Length in seconds of an MP3 (frame headers) or WAV file; negative when unreadable.
double soundLength(const std::string& fullPath);

}  // namespace engine::audio
