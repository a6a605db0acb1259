// The windowed run: a resizable SDL window with a vsync'd renderer, the mouse as one finger,
// keys as the phone's back and home keys, F11 for fullscreen, and minimising or losing the
// focus as background and foreground. The game keeps the layout it started with: the
// renderer's logical size scales it to the window with bars and maps the mouse back.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "audio_backend.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/windowed.h"
#include "runtime.h"
#include "sdl_draw.h"

namespace engine::runtime {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDraw> drawer;
    Size size{0.0f, 0.0f};  // the design size: the window's size when it opened
    int views = 0;          // views sharing the window; the last one closes it
    bool pauseOnFocusLoss = true;
    std::string icon;
};

Window& win() {
    static Window w;
    return w;
}

class WindowView : public View {
  public:
    WindowView(const std::string& title, Size size) : View(title, size) { ++win().views; }
    ~WindowView() override {
        Window& w = win();
        if (--w.views > 0) {
            return;
        }
        w.drawer.reset();
        if (w.renderer != nullptr) {
            SDL_DestroyRenderer(w.renderer);
            w.renderer = nullptr;
        }
        if (w.window != nullptr) {
            SDL_DestroyWindow(w.window);
            w.window = nullptr;
        }
    }
};

SDL_Renderer* makeRenderer(SDL_Window* window) {
    // The batching hint matters only when a driver is named, but set it every time so that
    // no driver choice loses it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // OpenGL ES 2 first: SDL's desktop OpenGL renderer compiles a shader program for each
    // of its texture formats as it is made (about 20 ms in Mesa), the ES 2 one only those a
    // frame uses. Both draw the game alike; SDL moves on to the next driver when ES 2
    // cannot be had, and a player's SDL_RENDER_DRIVER still wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_DEFAULT);
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

void setIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) {
        return;
    }
    SDL_Surface* icon = IMG_Load(FileUtils::fullPath(path).c_str());
    if (icon == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Desktop fullscreen keeps the display's mode: no mode switch, and the bars stay black.
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Size defaultSize() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return {450.0f, 800.0f};
    }
    // A 9:16 portrait phone taking most of the screen's height.
    float h = std::floor(static_cast<float>(usable.h) * 0.9f);
    float w = std::floor(h * 9.0f / 16.0f);
    if (w > static_cast<float>(usable.w)) {
        w = static_cast<float>(usable.w);
        h = std::floor(w * 16.0f / 9.0f);
    }
    return {w, h};
}

int keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KEY_BACK;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return KEY_HOME;
        default:
            return -1;
    }
}

struct Mouse {
    bool down = false;
    Touch touch;
};

// What the window's state asks of the app: the background while minimised or, unless
// turned off, while another window has the focus; each change is told to the app once.
struct Lifecycle {
    bool minimized = false;
    bool unfocused = false;
    bool background = false;
};

// With a logical size, SDL hands mouse events over in design units, top-down.
Vec2 designPoint(int x, int y) {
    return {static_cast<float>(x), win().size.height - static_cast<float>(y)};
}

bool onScreen(int x, int y) {
    const Size& s = win().size;
    return x >= 0 && y >= 0 && static_cast<float>(x) < s.width && static_cast<float>(y) < s.height;
}

struct Loop {
    Application* app = nullptr;
    bool started = false;
    Mouse mouse;
    Lifecycle life;
    Uint64 last = 0;
    std::function<void(const WindowInput&)> observer;
};

Loop& loop() {
    static Loop l;
    return l;
}

void observe(const WindowInput& input) {
    if (loop().observer) {
        loop().observer(input);
    }
}

void sendMouse(Mouse& m, int x, int y, int phase) {
    const Vec2 p = designPoint(x, y);
    if (phase == Director::TOUCH_BEGAN) {
        m.touch = {0, p, p, p};
    } else {
        m.touch.previousLocation = m.touch.location;
        m.touch.location = p;
    }
    observe({WindowInput::Kind::Touch, phase, m.touch.id, p, 0, false});
    Director::instance().dispatchTouch(m.touch, phase);
}

void updateLifecycle(Lifecycle& life, Application& app, Mouse& mouse) {
    const bool background = life.minimized || (win().pauseOnFocusLoss && life.unfocused);
    if (background == life.background) {
        return;
    }
    life.background = background;
    if (!background) {
        observe({WindowInput::Kind::Foreground, 0, 0, {}, 0, false});
        app.enterForeground();
        return;
    }
    if (mouse.down) {
        // The finger is gone with the window, as when a phone app loses focus.
        mouse.down = false;
        SDL_CaptureMouse(SDL_FALSE);
        observe({WindowInput::Kind::Touch, Director::TOUCH_CANCELLED, mouse.touch.id,
                 mouse.touch.location, 0, false});
        Director::instance().dispatchTouch(mouse.touch, Director::TOUCH_CANCELLED);
    }
    observe({WindowInput::Kind::Background, 0, 0, {}, 0, false});
    app.enterBackground();
}

// While the frames are stopped nothing else draws: a resized or uncovered window gets the
// current tree once.
void repaintStopped() {
    Window& w = win();
    Director& d = Director::instance();
    if (d.isAnimating() || w.drawer == nullptr) {
        return;
    }
    w.drawer->draw(d.buildDrawList(), w.size.height, BLACK);
    SDL_RenderPresent(w.renderer);
}

void handleWindowEvent(const SDL_WindowEvent& e, Application& app, Mouse& mouse, Lifecycle& life) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            life.minimized = true;
            break;
        // Restored is also what un-maximising says: only leaving the minimised state counts.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            life.minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            life.unfocused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            life.unfocused = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            repaintStopped();
            return;
        default:
            return;
    }
    updateLifecycle(life, app, mouse);
}

// Handles one event; false when the window is to close.
bool handle(const SDL_Event& e, Application& app, Mouse& mouse, Lifecycle& life) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window, app, mouse, life);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A finger can only land on the screen, not on the bars around it.
            if (e.button.button == SDL_BUTTON_LEFT && !mouse.down &&
                onScreen(e.button.x, e.button.y)) {
                mouse.down = true;
                // A release outside the window still ends the touch.
                SDL_CaptureMouse(SDL_TRUE);
                sendMouse(mouse, e.button.x, e.button.y, Director::TOUCH_BEGAN);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse.down) {
                sendMouse(mouse, e.motion.x, e.motion.y, Director::TOUCH_MOVED);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouse.down) {
                mouse.down = false;
                SDL_CaptureMouse(SDL_FALSE);
                sendMouse(mouse, e.button.x, e.button.y, Director::TOUCH_ENDED);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && win().window != nullptr) {
                    toggleFullscreen(win().window);
                }
            } else if (e.key.repeat == 0) {
                const int code = keyCodeOf(e.key.keysym.sym);
                if (code >= 0) {
                    const bool pressed = e.type == SDL_KEYDOWN;
                    observe({WindowInput::Kind::Key, 0, 0, {}, code, pressed});
                    Director::instance().dispatchKey(code, pressed);
                }
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

std::unique_ptr<View> makeWindowView(const std::string& title) {
    Window& w = win();
    if (w.window != nullptr) {
        SDL_SetWindowTitle(w.window, title.c_str());
        return std::make_unique<WindowView>(title, w.size);
    }
    const int width = static_cast<int>(w.size.width);
    const int height = static_cast<int>(w.size.height);
    // Made for the OpenGL ES 2 context the renderer asks first: a window made without it
    // would be closed and opened again by the renderer (its time twice, and a flash).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    constexpr Uint32 kFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, kFlags | SDL_WINDOW_OPENGL);
    if (w.window == nullptr) {
        // No OpenGL at all: the renderer falls back to software.
        w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, kFlags);
    }
    if (w.window == nullptr) {
        return nullptr;
    }
    // Smaller than a quarter of the design, nothing could be read or hit.
    SDL_SetWindowMinimumSize(w.window, std::max(1, width / 4), std::max(1, height / 4));
    setIcon(w.window, w.icon);
    // Scaled pictures are filtered rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w.renderer = makeRenderer(w.window);
    if (w.renderer != nullptr && SDL_RenderSetLogicalSize(w.renderer, width, height) == 0) {
        w.drawer = std::make_unique<SdlDraw>(w.renderer);
    }
    return std::make_unique<WindowView>(title, w.size);
}

int runWindowed(Application& app, const RunOptions& options) {
    if (!Windowed::start(app, options)) {
        return 1;
    }
    long frames = 0;
    while (Windowed::frame().open) {
        if (options.maxFrames > 0 && ++frames >= options.maxFrames) {
            break;
        }
    }
    Windowed::stop();
    return 0;
}

}  // namespace engine::runtime

namespace engine {

bool Windowed::start(Application& app, const RunOptions& options) {
    using namespace runtime;
    Loop& l = loop();
    if (l.started) {
        stop();
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        return false;
    }
    setMode(Mode::Windowed);
    audio::useMixer();
    Director& d = Director::instance();
    d.reset();
    Window& w = win();
    w.size = (options.width > 0 && options.height > 0)
                 ? Size{static_cast<float>(options.width), static_cast<float>(options.height)}
                 : defaultSize();
    d.setScreenSize(w.size);
    w.pauseOnFocusLoss = options.pauseOnFocusLoss;
    w.icon = options.windowIcon;

    const SurfaceAttributes& attrs = app.requestedAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);

    l.app = &app;
    l.started = true;
    l.mouse = {};
    l.life = {};
    bool ok = app.onLaunched();
    if (ok && d.view() == nullptr) {
        d.setView(View::create(""));
    }
    if (!ok || w.window == nullptr || w.drawer == nullptr) {
        stop();
        return false;
    }
    l.last = SDL_GetPerformanceCounter();
    return true;
}

bool Windowed::isStarted() {
    return runtime::loop().started;
}

Windowed::Frame Windowed::frame(double fixedDt) {
    using namespace runtime;
    Loop& l = loop();
    Frame out;
    Director& d = Director::instance();
    if (!l.started || d.isEndRequested()) {
        out.open = false;
        return out;
    }
    Window& w = win();
    SDL_Event e;
    if (!d.isAnimating()) {
        // In the background: nothing runs, wait for the window to come back.
        if (SDL_WaitEventTimeout(&e, 100) != 0) {
            out.open = handle(e, *l.app, l.mouse, l.life);
        }
        l.last = SDL_GetPerformanceCounter();
        return out;
    }
    while (out.open && SDL_PollEvent(&e) != 0) {
        out.open = handle(e, *l.app, l.mouse, l.life);
    }
    if (!out.open) {
        return out;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (a debugger, a slow disk) must not turn into one giant step.
    const double measured =
        std::clamp(static_cast<double>(now - l.last) / static_cast<double>(freq), 0.0, 0.25);
    l.last = now;
    out.dt = static_cast<float>(fixedDt > 0.0 ? fixedDt : measured);
    out.ran = d.isAnimating();
    d.mainLoop(out.dt);
    w.drawer->draw(d.drawList(), w.size.height, BLACK);
    SDL_RenderPresent(w.renderer);
    // The audio device opens once the first frame is shown; its time counts in this frame's.
    audio::framePresented();
    // Vsync may be missing (Xvfb) or faster than the frame interval asked for.
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    const double wait = d.animationInterval() - spent;
    if (wait > 0.001) {
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    out.open = !d.isEndRequested();
    return out;
}

void Windowed::stop() {
    using namespace runtime;
    Loop& l = loop();
    if (!l.started) {
        return;
    }
    Director& d = Director::instance();
    l.app->fireReset();
    d.reset();  // drops the view, which closes the window
    AudioPlayer::end();
    ImageCache::clear();
    IMG_Quit();
    SDL_Quit();
    setMode(Mode::Offscreen);
    audio::useRecording();
    l.started = false;
    l.app = nullptr;
}

void Windowed::setInputObserver(std::function<void(const WindowInput&)> fn) {
    runtime::loop().observer = std::move(fn);
}

}  // namespace engine
