/*
 * Runs an application without a window, on a clock that moves only when asked. One process-wide
 * state holds that clock, the frame length, the attached application and the fingers now down.
 * start() or launch() comes first: it sets the offscreen mode, clears the recordings and resets
 * the director. After that step() and advance() run whole frames, while touches and keys go to the
 * director at once, outside the frames. screenshot() draws the director's current list into a
 * memory surface and runs no frame.
 */
#include "engine/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "audio_backend.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/url.h"
#include "runtime.h"
#include "sdl_draw.h"

namespace engine {

namespace {

struct State {
    bool started = false;
    double frameTime = 1.0 / 60.0;
    double now = 0.0;
    Application* app = nullptr;
    std::vector<Touch> touches;  // fingers down, for previous and start locations
};

State& state() {
    static State s;
    return s;
}

class OffscreenView : public View {
  public:
    OffscreenView(const std::string& title, Size size) : View(title, size) {}
};

// Builds the touch to hand on and updates the list of fingers. A finger going down at (10,10),
// then moving to (20,10) and (30,10), ends with previous (20,10) and start (10,10). An unknown id
// takes the given location for all three, and is remembered unless the touch ends here.
Touch makeTouch(int id, Vec2 location, bool begin, bool end) {
    auto& fingers = state().touches;
    for (auto it = fingers.begin(); it != fingers.end(); ++it) {
        if (it->id == id) {
            Touch t = *it;
            t.previousLocation = t.location;
            t.location = location;
            if (begin) {
                t.startLocation = location;
                t.previousLocation = location;
            }
            if (end) {
                // The copy in t is what gets returned, so erasing the entry is harmless to the
                // caller; the iterator is not used after this.
                fingers.erase(it);
            } else {
                *it = t;
            }
            return t;
        }
    }
    Touch t{id, location, location, location};
    if (!end) {
        fingers.push_back(t);
    }
    return t;
}

void send(int id, Vec2 location, int phase) {
    const bool begin = phase == Director::TOUCH_BEGAN;
    // A cancelled finger leaves the list just as a lifted one does, or its id would carry old
    // locations into the next touch.
    const bool end = phase == Director::TOUCH_ENDED || phase == Director::TOUCH_CANCELLED;
    Director::instance().dispatchTouch(makeTouch(id, location, begin, end), phase);
}

}  // namespace

namespace runtime {
// The size is read once, when the view is made, so the screen size has to be set before; start()
// does that.
std::unique_ptr<View> makeOffscreenView(const std::string& title) {
    return std::make_unique<OffscreenView>(title, Director::instance().visibleSize());
}
}  // namespace runtime

void Offscreen::start(Size size, double frameTime) {
    // A second start first ends the run before it, so that the old application still gets its
    // reset while the state knows it.
    if (state().started) {
        stop();
    }
    runtime::setMode(runtime::Mode::Offscreen);
    audio::useRecording();
    AudioPlayer::clearRecording();
    clearOpenedUrls();
    Director& d = Director::instance();
    d.reset();
    d.setScreenSize(size);
    State& s = state();
    // Puts the clock back to zero and drops the old list of fingers with its storage, so the
    // reserve has to follow.
    s = State{};
    // As a device's event source: the first finger of a run grows no list.
    s.touches.reserve(10);
    s.started = true;
    s.frameTime = frameTime > 0.0 ? frameTime : 1.0 / 60.0;
    audio::setClock(0.0);
}

bool Offscreen::launch(Application& app, Size size, double frameTime) {
    start(size, frameTime);
    // Attached after start(), which would wipe it, and before app.launch(), so that calls made
    // during the launch already find it. It stays attached when the launch returns false.
    state().app = &app;
    return app.launch();
}

// Does nothing when no run is on. The application is reset before the director, while the
// director's state is still there. The clock and the frame time keep their last values until the
// next start.
void Offscreen::stop() {
    State& s = state();
    if (!s.started) {
        return;
    }
    if (s.app != nullptr) {
        s.app->fireReset();
    }
    Director::instance().reset();
    AudioPlayer::end();
    s.started = false;
    s.app = nullptr;
    s.touches.clear();
}

bool Offscreen::isStarted() {
    return state().started;
}

void Offscreen::setFrameTime(double seconds) {
    if (seconds > 0.0) {
        state().frameTime = seconds;
    }
}

double Offscreen::frameTime() {
    return state().frameTime;
}

void Offscreen::step(int frames) {
    State& s = state();
    Director& d = Director::instance();
    for (int i = 0; i < frames; ++i) {
        // The clock runs while in the background too; only frames stop.
        s.now += s.frameTime;
        // Set before the frame runs, so that audio calls made within the frame see the frame's new
        // time.
        audio::setClock(s.now);
        d.mainLoop(static_cast<float>(s.frameTime));
    }
}

void Offscreen::advance(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    // Whole frames only, at least one; the rest of the time is dropped. At a frame time of 0.1,
    // 0.3 seconds divides to just under 3 in floating point, and the slack keeps it from becoming
    // 2 frames.
    const int frames = std::max(1, static_cast<int>(std::floor(seconds / frameTime() + 1e-6)));
    step(frames);
}

double Offscreen::now() {
    return state().now;
}

void Offscreen::touchDown(int id, Vec2 location) {
    send(id, location, Director::TOUCH_BEGAN);
}
void Offscreen::touchMove(int id, Vec2 location) {
    send(id, location, Director::TOUCH_MOVED);
}
void Offscreen::touchUp(int id, Vec2 location) {
    send(id, location, Director::TOUCH_ENDED);
}
void Offscreen::touchCancel(int id, Vec2 location) {
    send(id, location, Director::TOUCH_CANCELLED);
}

// Press and release follow each other with no frame between them.
void Offscreen::key(int keyCode) {
    Director::instance().dispatchKey(keyCode, true);
    Director::instance().dispatchKey(keyCode, false);
}

// As on the phone, the application decides what going to the background stops; with no
// application the frames stop.
void Offscreen::background() {
    if (Application* app = state().app) {
        app->enterBackground();
    } else {
        Director::instance().stopAnimation();
    }
}

void Offscreen::foreground() {
    if (Application* app = state().app) {
        app->enterForeground();
    } else {
        Director::instance().startAnimation();
    }
}

bool Offscreen::screenshot(const std::string& pngPath) {
    Director& d = Director::instance();
    const Size size = d.visibleSize();
    // One unit becomes one pixel, and a size that rounds to zero still gives a surface of one
    // pixel.
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            // The inner block ends the drawer before the renderer: its destructor destroys
            // textures that belong to that renderer.
            SdlDraw drawer(renderer);
            drawer.draw(d.buildDrawList(), size.height, BLACK);
            // SDL may queue drawing; presenting flushes it into the surface, which the PNG is then
            // written from.
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
