// The windowed run one frame at a time, for a host that runs its own loop around the
// frames (a script played in the window, the player's input recorded as it comes).
// Application::run drives the same frames until the window closes.
// Depends on application.h. Main thread only.
#pragma once

#include <functional>

#include "engine/application.h"
#include "engine/types.h"

namespace engine {

// One piece of the player's input as the window delivered it to the game.
struct WindowInput {
    enum class Kind { Touch, Key, Background, Foreground };
    Kind kind = Kind::Touch;
    int phase = 0;  // Director::TOUCH_BEGAN ... TOUCH_CANCELLED
    int touchId = 0;
    Vec2 location;  // design units, origin bottom left
    int keyCode = 0;
    bool pressed = false;
};

class Windowed {
  public:
    // Opens SDL and the window (options.width x height, else fitted to the display) and
    // launches the application. false, with everything closed again, when any part fails.
    static bool start(Application& app, const RunOptions& options);
    static bool isStarted();

    struct Frame {
        bool open = true;  // false: the window was closed or the game asked to end
        bool ran = false;  // false: in the background, no frame ran
        float dt = 0.0f;   // the frame time the game was given
    };
    // Delivers the window's pending input, then, unless in the background (where it waits
    // up to 0.1 s for input instead), runs one frame of the time since the last one (capped
    // at 0.25 s) or of `dt` seconds when dt > 0, shows it, and keeps to the frame interval.
    static Frame frame(double dt = 0.0);

    // Fires the reset listeners, closes the window and shuts SDL down.
    static void stop();

    // fn sees every piece of input the window delivers, just before the game does.
    static void setInputObserver(std::function<void(const WindowInput&)> fn);
};

}  // namespace engine
