// One run of the game as the launcher drives it: the Java host, the application, the
// window or the offscreen screen, and the frames, each preceded by the input queued for it,
// the host's safe-area report when due and the consent platform's frame-time clock.
// Windowed and offscreen runs share this path, so a recorded window session replays
// offscreen frame for frame. Depends on the engine, the game library and the host launcher.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/types.h"
#include "options.h"

class GameApp;

namespace launcher {

// One piece of input for the next frame, as scripts and recordings write it.
struct Input {
    enum class Kind { Touch, KeyDown, KeyUp, Background, Foreground };
    Kind kind = Kind::Touch;
    int phase = 0;  // touches: engine::Director::TOUCH_BEGAN ...
    int touchId = 0;
    engine::Vec2 location;
    int keyCode = 0;
};

class Session {
  public:
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the host, the application and the engine; false (with a message printed)
    // when any of it fails. Windowed, the JVM starts on a thread of its own while the window
    // and its renderer open, and the game's start-up waits for it where it hands the VM on.
    bool start();
    // Why start() failed: no Java runtime to run the host on, or anything else.
    enum class Failure { None, NoJvm, Other };
    Failure failure() const { return failure_; }
    // Ends the run: the engine's reset (the game's exit step), then the window.
    void stop();

    bool offscreen() const { return options_.offscreen; }
    // Runs one frame: `dt` seconds when above 0, else 1/60 s offscreen and the time since
    // the last frame windowed. false once the window is closed or the game asked to end.
    bool frame(double dt = 0.0);
    // Whether frames run now (false in the background).
    bool running() const;
    // The script clock: virtual seconds offscreen, real seconds windowed.
    double now() const;
    // Offscreen seconds a frame.
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Input delivered with the next frame.
    void queue(const Input& input);
    // The app leaves or returns to the screen, at once.
    void background();
    void foreground();

    bool screenshot(const std::string& path);
    engine::Size screenSize() const;

    // Sees every piece of input the game receives (the window's and the queued) and every
    // frame that ran with its time: what --record writes.
    std::function<void(const Input&)> onInput;
    std::function<void(float dt)> onFrame;

  private:
    bool beginHost();
    // Waits for the host's thread (once); whether the host started.
    bool awaitHost();
    void stopEngine();
    void deliver(const Input& input);
    void reportSafeAreaWhenDue();
    void reportSafeArea();

    Options options_;
    GameApp* app_ = nullptr;
    Failure failure_ = Failure::None;
    std::future<bool> hostStart_;
    std::optional<bool> hostStarted_;
    bool started_ = false;
    bool safeAreaReported_ = false;
    // Frame time run so far (the safe-area delay counts on it).
    double frameClock_ = 0.0;
    std::vector<Input> pending_;
    struct Finger {
        int id;
        engine::Vec2 location;
        engine::Vec2 start;
    };
    std::vector<Finger> fingers_;
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace launcher
