// The application: the game's entry callbacks (launched, background, foreground, reset)
// and the run of the engine, windowed (an SDL window) or offscreen.
// Depends on director.h. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"

namespace engine {

// What the game asks of the drawing surface before it is made.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

struct RunOptions {
    bool offscreen = false;
    // Window (or offscreen screen) size in pixels; 0: a portrait phone shape fitted to the
    // screen (offscreen: 720 x 1280).
    int width = 0;
    int height = 0;
    // Offscreen: seconds of virtual time to run before ending (0: until end() is called).
    double offscreenSeconds = 0.0;
    // Windowed: stop after this many frames (0: until the window closes or end()).
    long maxFrames = 0;
    // Windowed: losing the keyboard focus sends the app to the background, as minimising
    // does; false keeps it running behind other windows.
    bool pauseOnFocusLoss = true;
    // Windowed: the window's icon, a picture under the resource root (or an absolute
    // path); a missing one leaves the window manager's default.
    std::string windowIcon = "icon.png";
};

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null.
    static Application* instance();

    // The engine is ready; create the view, run the first scene. false ends the run.
    virtual bool onLaunched() = 0;
    // The app went to the background / came back (the desktop: minimise / restore).
    virtual void onBackground() {}
    virtual void onForeground() {}
    // What the platform (the window, the offscreen runner, a host) calls when the app leaves
    // and returns: the hooks above, and the engine's own part, as a phone's engine does it:
    // the sounds playing fall silent while away and just those play on when it is back.
    // A repeated call (away twice) only repeats the hook.
    void enterBackground();
    void enterForeground();
    // Asked before the surface is made.
    virtual void surfaceAttributes(SurfaceAttributes& attributes) { (void)attributes; }

    // fn runs when the engine is reset at shutdown (after the last frame).
    void addResetListener(std::function<void()> fn);
    // Runs the reset listeners once (the engine does this when it ends).
    void fireReset();

    // Runs until the application ends; returns the process exit code.
    int run(const RunOptions& options = {});

    const SurfaceAttributes& requestedAttributes() const { return attributes_; }

  private:
    friend class Offscreen;
    bool launch();

    std::vector<std::function<void()>> resetListeners_;
    std::vector<int> soundsPausedAway_;
    bool away_ = false;
    SurfaceAttributes attributes_;
    bool resetFired_ = false;
};

}  // namespace engine
