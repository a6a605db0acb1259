// The offscreen driver that tests and scripts use: no video or audio device, a virtual
// clock advanced a fixed frame time per step, injected input, and PNG screenshots drawn by
// an SDL software renderer with the same drawing code as the window.
// Depends on application.h and director.h. Main thread only.
#pragma once

#include <string>

#include "engine/application.h"
#include "engine/types.h"

namespace engine {

class Offscreen {
  public:
    // Starts the engine offscreen with a screen of `size` design units. Resets the director,
    // the audio recording and the virtual clock.
    static void start(Size size, double frameTime = 1.0 / 60.0);
    // Starts and launches an application (surface attributes, then onLaunched).
    static bool launch(Application& app, Size size, double frameTime = 1.0 / 60.0);
    // Ends: fires the application's reset listeners, drops scenes, shuts the audio down.
    static void stop();
    static bool isStarted();

    static void setFrameTime(double seconds);
    static double frameTime();
    // Runs n frames of frameTime each.
    static void step(int frames = 1);
    // Runs as many frames as fit in `seconds` (at least one when seconds > 0).
    static void advance(double seconds);
    // Virtual seconds since start.
    static double now();

    // Touch injection; each call is one input batch delivered at once.
    static void touchDown(int id, Vec2 location);
    static void touchMove(int id, Vec2 location);
    static void touchUp(int id, Vec2 location);
    static void touchCancel(int id, Vec2 location);
    // Press and release of a key.
    static void key(int keyCode);
    static void background();
    static void foreground();

    // Writes the current frame as a PNG; false on failure.
    static bool screenshot(const std::string& pngPath);
};

}  // namespace engine
