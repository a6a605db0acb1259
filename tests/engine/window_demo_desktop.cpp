// The desktop conventions of the windowed run, in a real window: resizing keeps the layout
// and scales it with bars, clicks land on the design point under the mouse, F11 toggles
// fullscreen, losing the focus and minimising send the app to the background once.
// Drives itself frame by frame with synthetic SDL events (they pass the renderer's mapping
// as the X server's do), prints what failed, exits 0 when nothing did.
//   window_demo_desktop [--keep-running-unfocused] [--xwd FILE]
// --xwd: capture the letterboxed window with xwd into FILE and check its bars and content.
#include <SDL.h>
#include <SDL_syswm.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/scene.h"

// POSIX leaves it to the program to declare this. It is handed to xwd so that the child sees the
// same environment, including the display to connect to.
extern char** environ;

namespace {

// The size of the design area in design units. The click points, bar widths and capture probes
// below are worked out from 360 x 640 and must be recalculated if it changes.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
// The two fills and the black of the bars lie further apart than the tolerance of near(), so a
// probe cannot take one for another.
constexpr engine::Color kContent{30, 140, 60, 255};
constexpr engine::Color kMarker{220, 40, 40, 255};  // 40 x 40 at (20, 20): which way is up

// The view creates the window, so it is looked up by SDL's ids, which start at 1; the first one
// found under 16 is used. The result is null while no window exists, and the helpers below pass it
// on unchecked, so they are meant for a running demo.
SDL_Window* window() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) {
            return w;
        }
    }
    return nullptr;
}

// Where the design area sits in the window: the largest scaled copy that fits, centred.
struct Letterbox {
    float scale, x, y;
};

// Reads the current window size on each call, so the result follows every resize. For 720 x 800
// the ratios are 2 and 1.25; the smaller one fits, the design becomes 450 x 800 and x is (720 -
// 450) / 2 = 135, with y 0.
Letterbox letterbox() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    const float scale = std::fmin(static_cast<float>(w) / kWidth, static_cast<float>(h) / kHeight);
    return {scale, (static_cast<float>(w) - kWidth * scale) / 2.0f,
            (static_cast<float>(h) - kHeight * scale) / 2.0f};
}

// The window pixel over a design point (y up).
SDL_Point windowPoint(float dx, float dy) {
    const Letterbox b = letterbox();
    // The added half aims at the middle of the design unit, and y is flipped because window pixels
    // count from the top. In a 720 x 800 window the point (60, 80) gives 135 + 60.5 * 1.25 =
    // 210.6, so 211, and 559.5 * 1.25 = 699.4, so 699.
    return {static_cast<int>(std::lround(b.x + (dx + 0.5f) * b.scale)),
            static_cast<int>(std::lround(b.y + (kHeight - dy - 0.5f) * b.scale))};
}

// Takes window pixels, not design units. SDL_Event is a union, so only the member that belongs to
// the type may be filled in. Motion carries the left button in its state, which marks it as a
// drag.
void pushMouse(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window());
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = p.x;
        e.motion.y = p.y;
    } else {
        e.button.windowID = SDL_GetWindowID(window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    SDL_PushEvent(&e);
}

// Only queues the event: the real window is neither minimised nor does it lose the focus, so the
// outcome does not hang on the window manager.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window());
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Queues the press and the release together, so the key never stays down between frames.
void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// SDL calls this from its timer, apart from the frame loop, so it works while the frames are
// stopped. Returning 0 keeps the timer from firing again.
Uint32 pushFocusGained(Uint32, void*) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

bool isFullscreen() {
    // SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen count.
    return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The window system may apply a new size some time after the request, so this is polled by the
// resize steps.
bool hasSize(int w, int h) {
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window(), &cw, &ch);
    return cw == w && ch == h;
}

// An X window dump: a big-endian header, a colour map, then ZPixmap rows.
struct Xwd {
    // A row may be padded, so bytesPerLine is kept separately from the width.
    int width = 0, height = 0, bytesPerLine = 0, bitsPerPixel = 0;
    bool lsbFirst = true;
    // Bit masks for red, green and blue, in that order.
    std::uint32_t masks[3]{};
    std::vector<unsigned char> pixels;

    // Returns false for a missing or short file and for any format other than version 7, ZPixmap,
    // 32 bits per pixel. The size fields may already be filled in when it fails, but the pixels
    // are not, so at() may be used only after true.
    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
        // Reads the header's 32-bit word number i, high byte first: the bytes 00 00 02 D0 give
        // 720. A word past the end of the data reads as 0, so a short file is refused below and
        // not read out of range.
        auto field = [&](std::size_t i) {
            const std::size_t o = i * 4;
            return o + 4 > data.size()
                       ? 0u
                       : (std::uint32_t{data[o]} << 24) | (std::uint32_t{data[o + 1]} << 16) |
                             (std::uint32_t{data[o + 2]} << 8) | std::uint32_t{data[o + 3]};
        };
        const std::uint32_t headerSize = field(0);
        // The fixed part of the header is 25 words, hence 100 bytes.
        if (data.size() < 100 || field(1) != 7 || field(2) != 2) {
            return false;
        }
        width = static_cast<int>(field(4));
        height = static_cast<int>(field(5));
        lsbFirst = field(7) == 0;
        bitsPerPixel = static_cast<int>(field(11));
        bytesPerLine = static_cast<int>(field(12));
        masks[0] = field(14);
        masks[1] = field(15);
        masks[2] = field(16);
        // The header size already includes the window name stored after the fixed part, and each
        // colour map entry takes 12 bytes. With a header of 107 bytes and 256 colours the pixels
        // begin at 107 + 3072 = 3179.
        const std::size_t start = headerSize + std::size_t{field(19)} * 12;
        const std::size_t size = static_cast<std::size_t>(bytesPerLine) * height;
        // Four bytes per pixel are a condition for at(), which steps through a row by 4. The
        // second test refuses a dump whose rows are cut off.
        if (bitsPerPixel != 32 || start + size > data.size()) {
            return false;
        }
        pixels.assign(data.begin() + static_cast<long>(start),
                      data.begin() + static_cast<long>(start + size));
        return true;
    }

    // The pixel's red, green and blue.
    engine::Color at(int x, int y) const {
        // Row 0 is the top of the window, unlike the design's y. The caller must stay inside the
        // width and height.
        const unsigned char* p = &pixels[static_cast<std::size_t>(y) * bytesPerLine + x * 4];
        // The bytes are joined in the dump's own order first, so that the masks apply to the value
        // whichever order the server uses.
        const std::uint32_t v = lsbFirst
                                    ? std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                          std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24
                                    : std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 |
                                          std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 24;
        auto channel = [v](std::uint32_t mask) {
            // A mask is shifted down by its trailing zeros: with v 0x1E8C3C and mask 0xFF0000 the
            // shift is 16 and the result 0x1E, or 30. A zero mask is handled apart because
            // __builtin_ctz has no defined result for 0.
            return mask == 0 ? std::uint8_t{0}
                             : static_cast<std::uint8_t>((v & mask) >> __builtin_ctz(mask));
        };
        return {channel(masks[0]), channel(masks[1]), channel(masks[2]), 255};
    }
};

// Differences up to 11 on each channel pass. Alpha is left out.
bool near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// Runs xwd on the demo's window; true when the dump was written.
bool captureWindow(const std::string& file) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call below, which uses it to tell the
    // layout of the structure.
    SDL_VERSION(&info.version);
    // The window id that xwd needs exists only under X11; on another video system the capture
    // reports failure.
    if (SDL_GetWindowWMInfo(window(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    std::string id = std::to_string(info.info.x11.window);
    std::string xwd = "xwd", silent = "-silent", idFlag = "-id", outFlag = "-out";
    std::string out = file;
    // posix_spawnp wants pointers to writable characters and a closing null. The strings above own
    // that storage and live until the child has been waited for.
    char* argv[] = {xwd.data(),     silent.data(), idFlag.data(), id.data(),
                    outFlag.data(), out.data(),    nullptr};
    pid_t pid = 0;
    // Returns an error number, not -1, when it cannot start the program. If the child starts but
    // cannot run xwd, the exit status checked below is not 0, so both cases end in false.
    if (posix_spawnp(&pid, "xwd", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    // Waiting until xwd exits means that the dump is complete when it is read. The demo's own
    // frames stand still meanwhile.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a list of steps from a callback scheduled on its scene: each step acts once and is then
// polled until it is done. The listeners and the background hooks only record what arrives, and
// the steps compare those records with what they expect. The list must be filled before run(),
// because an empty one ends the demo on its first callback.
class Demo : public engine::Application {
  public:
    struct Step {
        const char* name;
        std::function<void()> act;
        // Checked on each later frame until true, up to kPatience frames; `waited` counts
        // the checks before.
        std::function<bool()> done;
    };
    // About two seconds at the 60 frames per second set below.
    static constexpr int kPatience = 120;

    bool onLaunched() override {
        engine::Director& d = engine::Director::instance();
        if (d.view() == nullptr) {
            d.setView(engine::View::create("Quarnel desktop demo"));
        }
        if (d.view() == nullptr) {
            return false;
        }
        d.setAnimationInterval(1.0 / 60.0);
        auto scene = engine::Scene::create();
        // The content layer fills the whole design area, so what stays black in the window is bar.
        // The marker sits near one corner only, which makes an upside-down picture noticeable.
        scene->addChild(engine::ColorLayer::create(kContent, kWidth, kHeight));
        scene->addChild(engine::ColorLayer::create(kMarker, 40, 40))->setPosition({20, 20});
        auto touches = std::make_unique<engine::TouchListener>();
        // Only the first touch of each call is kept, which is enough for the single mouse pointer
        // used here.
        touches->onTouchesBegan = [this](const std::vector<engine::Touch>& t) {
            began.push_back(t.front().location);
        };
        touches->onTouchesMoved = [this](const std::vector<engine::Touch>& t) {
            moved.push_back(t.front().location);
        };
        touches->onTouchesEnded = [this](const std::vector<engine::Touch>& t) {
            ended.push_back(t.front().location);
        };
        touches->onTouchesCancelled = [this](const std::vector<engine::Touch>&) { ++cancelled; };
        scene->addTouchListener(std::move(touches));
        // An interval of 0 calls it on every frame.
        scene->schedule([this](float) { runSteps(); }, "steps", 0.0f);
        d.runWithScene(std::move(scene));
        return true;
    }

    // Stopping the animation also stops runSteps(), so nothing in the step list can bring the app
    // back; that takes an event from outside the frames.
    void onBackground() override {
        ++backgrounds;
        engine::Director::instance().stopAnimation();
    }
    void onForeground() override {
        ++foregrounds;
        engine::Director::instance().startAnimation();
    }

    // Records the failure and lets the run go on, so one run can report several.
    void expect(bool ok, const std::string& what) {
        if (!ok) {
            failures.push_back(what);
        }
    }

    // A click on a design point must arrive there, within the mapping's rounding.
    void expectTouchAt(const std::vector<engine::Vec2>& list, float x, float y,
                       const std::string& what) {
        // Exactly one touch is wanted, so a doubled one fails as well. The size is tested first
        // because list[0] needs an element. The margin covers whole-pixel rounding: at scale 0.75
        // one window pixel spans 1.33 design units.
        const bool ok = list.size() == 1 && std::fabs(list[0].x - x) <= 1.5f &&
                        std::fabs(list[0].y - y) <= 1.5f;
        char text[160];
        std::snprintf(text, sizeof text,
                      "%s: %zu touches, first at (%.1f, %.1f), want (%.0f, %.0f)", what.c_str(),
                      list.size(), list.empty() ? -1.0f : list[0].x,
                      list.empty() ? -1.0f : list[0].y, x, y);
        expect(ok, text);
    }

    // Called first in the steps that press the mouse, so that their checks see no touches from
    // earlier steps.
    void clearTouches() {
        began.clear();
        moved.clear();
        ended.clear();
        cancelled = 0;
    }

    // A step acts on one frame and is checked from the next one on, which leaves time for its
    // queued events to be handled in between. A click therefore takes two frames: act, then check.
    // The following step starts on the frame after that.
    void runSteps() {
        if (next >= steps.size()) {
            // Reached once all steps are done; this is the normal end of the run.
            engine::Director::instance().end();
            return;
        }
        Step& s = steps[next];
        if (!started) {
            started = true;
            waited = 0;
            s.act();
            return;
        }
        if (s.done()) {
            ++next;
            started = false;
        } else if (++waited > kPatience) {
            // A step that never finishes ends the whole run, since later steps build on the state
            // it should have reached. The index stays on this step, so main() adds its own line
            // about where the run stopped.
            failures.push_back(std::string(s.name) + ": timed out");
            engine::Director::instance().end();
        }
    }

    // A click on a design point once the window has settled.
    void addClick(const char* name, float x, float y) {
        // The window pixel is worked out when the step runs, not when it is added: the window does
        // not exist yet at that time, and its size changes between steps. The check always returns
        // true, so it runs once and a wrong position is recorded instead of waited for.
        steps.push_back({name,
                         [this, x, y] {
                             clearTouches();
                             pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(x, y));
                             pushMouse(SDL_MOUSEBUTTONUP, windowPoint(x, y));
                         },
                         [this, name, x, y] {
                             expectTouchAt(began, x, y, std::string(name) + " began");
                             expectTouchAt(ended, x, y, std::string(name) + " ended");
                             return true;
                         }});
    }

    // Besides the right size, the step waits until three checks have failed, so that a few frames
    // are drawn at the new size before the next step clicks.
    void addResize(const char* name, int w, int h) {
        steps.push_back({name,
                         [w, h] {
                             // At the screen's corner, so that a capture sees all of it.
                             SDL_SetWindowPosition(window(), 0, 0);
                             SDL_SetWindowSize(window(), w, h);
                         },
                         [this, w, h] { return hasSize(w, h) && waited >= 3; }});
    }

    // The order matters: clicks and the capture use the window size left by the resize before
    // them, and the capture expects 720 x 800.
    void buildSteps(const std::string& xwdFile) {
        // Wider than the design: bars left and right (scale 1.25, 135 pixels a side).
        addResize("resize to 720x800", 720, 800);
        addClick("click near the bottom left", 60, 80);
        addClick("click near the top right", 330, 600);
        steps.push_back({"click on a bar",
                         [this] {
                             clearTouches();
                             // A raw window pixel: x 40 lies left of 135, where the design area
                             // starts.
                             pushMouse(SDL_MOUSEBUTTONDOWN, {40, 400});
                             pushMouse(SDL_MOUSEBUTTONUP, {40, 400});
                         },
                         [this] {
                             expect(began.empty() && ended.empty(), "a click on a bar touched");
                             return true;
                         }});
        steps.push_back({"drag",
                         [this] {
                             clearTouches();
                             pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(100, 300));
                             pushMouse(SDL_MOUSEMOTION, windowPoint(150, 310));
                             // Leaving the screen while pressed is still the same finger.
                             pushMouse(SDL_MOUSEMOTION, {700, 100});
                             pushMouse(SDL_MOUSEBUTTONUP, windowPoint(200, 320));
                         },
                         [this] {
                             expectTouchAt(began, 100, 300, "drag began");
                             // The pixel (700, 100) maps to x (700 - 135) / 1.25 = 452, beyond the
                             // design width of 360. The move must arrive with that value, not
                             // clamped to the edge or dropped.
                             expect(moved.size() == 2 && std::fabs(moved[0].x - 150) <= 1.5f &&
                                        std::fabs(moved[0].y - 310) <= 1.5f && moved[1].x > kWidth,
                                    "drag moved off the mapping");
                             expectTouchAt(ended, 200, 320, "drag ended");
                             return true;
                         }});
        if (!xwdFile.empty()) {
            steps.push_back({"capture the letterboxed window", [] {},
                             [this, xwdFile] {
                                 // The action is empty and the work is done in the check, so the
                                 // capture happens a frame after the step begins.
                                 checkCapture(xwdFile);
                                 return true;
                             }});
        }
        // Taller than the design: bars above and below.
        addResize("resize to 400x1000", 400, 1000);
        // Here the scale is 400 / 360 = 1.11 and the upper bar is (1000 - 711) / 2 = 144 pixels
        // high, so the click goes to about (334, 188).
        addClick("click in the tall window", 300, 600);
        // Smaller than the design: scaled down.
        addResize("resize to 270x480", 270, 480);
        // The scale is 0.75 without bars, so the click goes to pixel (15, 15), which maps back to
        // (20, 620).
        addClick("click in the small window", 20, 620);

        steps.push_back(
            {"F11 to fullscreen", [] { pushKey(SDLK_F11); }, [] { return isFullscreen(); }});
        // The fullscreen flag can change before the window has its final size, so a few more
        // frames pass before the click is aimed.
        steps.push_back({"fullscreen settles", [] {}, [this] { return waited >= 10; }});
        addClick("click in fullscreen", 180, 320);
        steps.push_back(
            {"F11 back to the window", [] { pushKey(SDLK_F11); }, [] { return !isFullscreen(); }});
        steps.push_back({"window settles", [] {}, [this] { return waited >= 10; }});
        addClick("click after fullscreen", 350, 10);

        buildFocusSteps();
    }

    void buildFocusSteps() {
        // The frames stop in the background; a timer brings the focus back from there.
        steps.push_back(
            {"focus lost",
             [this] {
                 // Remembered so that the check can tell whether frames kept running in the
                 // background.
                 framesAtLoss = engine::Director::instance().frameCount();
                 pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                 // At 60 frames per second 300 ms would be about 18 frames, far more than the 2
                 // the check allows.
                 SDL_AddTimer(300, pushFocusGained, nullptr);
             },
             [this] {
                 // With pausing on, the frames have stopped, so this check first runs once the
                 // timer has brought the app back; both counters should then stand at 1. With
                 // pausing off, neither hook may have been called.
                 if (!keepRunningUnfocused) {
                     expect(backgrounds == 1 && foregrounds == 1,
                            "focus loss: " + std::to_string(backgrounds) + " backgrounds, " +
                                std::to_string(foregrounds) + " foregrounds, want 1 and 1");
                     expect(engine::Director::instance().frameCount() <= framesAtLoss + 2,
                            "frames ran while in the background");
                 } else {
                     expect(backgrounds == 0 && foregrounds == 0,
                            "the focus moved the app with pausing on focus loss off");
                 }
                 return true;
             }});
        // With pausing off, the previous step can finish before the timer fires. Thirty frames are
        // about half a second, so its focus event arrives before the next step resets the
        // counters.
        steps.push_back({"wait for the focus", [] {}, [this] { return waited >= 30; }});
        // Minimising an unfocused window, then restoring it and focusing it, is one trip to
        // the background; un-maximising is none.
        steps.push_back({"minimise and restore",
                         [this] {
                             // The counters start afresh for this step. Losing the focus and being
                             // minimised overlap, and the app may return only when both are over.
                             // The expected count is the same with pausing off, where minimising
                             // alone causes the trip.
                             backgrounds = foregrounds = 0;
                             pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                             pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                             pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                             pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                             pushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
                             pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                         },
                         [this] {
                             expect(backgrounds == 1 && foregrounds == 1,
                                    "minimise and restore: " + std::to_string(backgrounds) +
                                        " backgrounds, " + std::to_string(foregrounds) +
                                        " foregrounds, want 1 and 1");
                             return true;
                         }});
        // A finger down when the window goes away is cancelled, not left pressed.
        steps.push_back({"focus lost while pressed",
                         [this] {
                             clearTouches();
                             backgrounds = foregrounds = 0;
                             pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(50, 50));
                             // With pausing off a lost focus does not send the app to the
                             // background, so minimising takes its place in that mode.
                             pushWindowEvent(keepRunningUnfocused ? SDL_WINDOWEVENT_MINIMIZED
                                                                  : SDL_WINDOWEVENT_FOCUS_LOST);
                             pushWindowEvent(keepRunningUnfocused ? SDL_WINDOWEVENT_RESTORED
                                                                  : SDL_WINDOWEVENT_FOCUS_GAINED);
                             // This release comes after the cancellation, so it must not be
                             // reported as an end of the touch.
                             pushMouse(SDL_MOUSEBUTTONUP, windowPoint(50, 50));
                         },
                         [this] {
                             expect(began.size() == 1 && cancelled == 1 && ended.empty(),
                                    "pressed: the touch was not cancelled (" +
                                        std::to_string(cancelled) + " cancelled, " +
                                        std::to_string(ended.size()) + " ended)");
                             expect(backgrounds == 1 && foregrounds == 1,
                                    "pressed: not one trip to the background");
                             return true;
                         }});
    }

    // Needs the window at 720 x 800. An early return records a failure and leaves letterboxChecked
    // false.
    void checkCapture(const std::string& file) {
        if (!captureWindow(file)) {
            failures.push_back("xwd could not capture the window");
            return;
        }
        Xwd shot;
        if (!shot.load(file) || shot.width != 720 || shot.height != 800) {
            failures.push_back("the capture is not a 720x800 window dump");
            return;
        }
        // Bars of 135 pixels each side, the design area's fill between them.
        const engine::Color black{0, 0, 0, 255};
        // Window pixels counted from the top. The bars cover x 0 to 134 and 585 to 719, so 130 and
        // 590 fall just outside the design and 140 and 580 just inside. The marker spans x 160 to
        // 210 and y 725 to 775. (185, 750) is its centre, and (185, 50) is the mirrored spot,
        // which would show the marker if the picture were upside down.
        const struct {
            int x, y;
            engine::Color want;
        } probes[] = {{10, 10, black},     {130, 400, black},    {590, 400, black},
                      {710, 790, black},   {140, 10, kContent},  {140, 790, kContent},
                      {580, 10, kContent}, {580, 790, kContent}, {200, 400, kContent},
                      {185, 750, kMarker}, {185, 50, kContent}};
        for (const auto& p : probes) {
            const engine::Color c = shot.at(p.x, p.y);
            if (!near(c, p.want)) {
                char text[120];
                std::snprintf(text, sizeof text, "capture: pixel (%d, %d) is %d,%d,%d", p.x, p.y,
                              c.r, c.g, c.b);
                failures.push_back(text);
            }
        }
        // Says that the probes were compared, not that they matched; mismatches are in the failure
        // list.
        letterboxChecked = true;
    }

    std::vector<Step> steps;
    // Index of the current step. It reaches steps.size() only when every step has finished, which
    // main() uses to notice a run that stopped early.
    std::size_t next = 0;
    bool started = false;
    // Number of checks of the current step that came out false; some steps use it as a plain delay
    // in frames.
    int waited = 0;
    // Must agree with the run option pauseOnFocusLoss, being its opposite; main() sets both
    // together.
    bool keepRunningUnfocused = false;
    std::uint64_t framesAtLoss = 0;

    // Touch locations in design units, in order of arrival since the last clearTouches().
    std::vector<engine::Vec2> began, moved, ended;
    int cancelled = 0;
    int backgrounds = 0, foregrounds = 0;
    bool letterboxChecked = false;
    std::vector<std::string> failures;
};

}  // namespace

int main(int argc, char** argv) {
    Demo demo;
    engine::RunOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.maxFrames = 3000;  // a safety net: the steps end the run themselves
    std::string xwdFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep-running-unfocused") {
            demo.keepRunningUnfocused = true;
            options.pauseOnFocusLoss = false;
        } else if (arg == "--xwd" && i + 1 < argc) {
            // Takes the next argument as the file name and skips it. Without one, the flag is
            // ignored like any unknown argument.
            xwdFile = argv[++i];
        }
    }
    demo.buildSteps(xwdFile);
    const int code = demo.run(options);
    // Catches runs that ended before the list did, for instance at the frame limit or after a
    // timeout.
    if (demo.next < demo.steps.size()) {
        demo.failures.push_back("stopped at step " + std::string(demo.steps[demo.next].name));
    }
    for (const std::string& f : demo.failures) {
        std::printf("FAILED %s\n", f.c_str());
    }
    std::printf("exit=%d steps=%zu/%zu letterbox=%s failures=%zu\n", code, demo.next,
                demo.steps.size(), demo.letterboxChecked ? "checked" : "unchecked",
                demo.failures.size());
    // The exit code is 0 only if the engine's run returned 0 and no failure was recorded. A
    // capture that was not asked for does not count as one.
    return code == 0 && demo.failures.empty() ? 0 : 2;
}
