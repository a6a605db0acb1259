#include "session.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "adsdk/network.h"
#include "adsdk/test_ads.h"
#include "app/game_app.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/windowed.h"
#include "host/launcher.h"
#include "platform/jni_host.h"
#include "platform/screen_utils.h"
#include "save_faults.h"

namespace launcher {

namespace {

// How long the launcher waits for the host thread's safe-area report once asked for it.
constexpr auto kSafeAreaTimeout = std::chrono::seconds(30);

Input fromWindow(const engine::WindowInput& w) {
    Input in;
    switch (w.kind) {
        case engine::WindowInput::Kind::Touch:
            in.kind = Input::Kind::Touch;
            break;
        case engine::WindowInput::Kind::Key:
            in.kind = w.pressed ? Input::Kind::KeyDown : Input::Kind::KeyUp;
            break;
        case engine::WindowInput::Kind::Background:
            in.kind = Input::Kind::Background;
            break;
        case engine::WindowInput::Kind::Foreground:
            in.kind = Input::Kind::Foreground;
            break;
    }
    in.phase = w.phase;
    in.touchId = w.touchId;
    in.location = w.location;
    in.keyCode = w.keyCode;
    return in;
}

bool hasProperty(const Options& o, const char* key) {
    return std::any_of(o.consent.begin(), o.consent.end(),
                       [&](const auto& kv) { return kv.first == key; });
}

}  // namespace

Session::Session(const Options& options) : options_(options) {}

Session::~Session() {
    stop();
}

bool Session::start() {
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (!std::filesystem::is_directory(options_.dataDir, ec)) {
            std::fprintf(stderr, "quarnel: --data-dir: '%s' cannot be made a folder\n",
                         options_.dataDir.c_str());
            failure_ = Failure::Other;
            return false;
        }
        engine::FileUtils::setWritablePath(std::filesystem::absolute(options_.dataDir).string());
    }
    if (!options_.resDir.empty()) {
        engine::FileUtils::setResourceRoot(std::filesystem::absolute(options_.resDir).string());
    }
    adsdk::Network::instance().reset(options_.ads);

    if (options_.jvm && !beginHost()) {
        return false;
    }

    quarnel_application_init(nullptr);
    app_ = quarnel_application();
    if (options_.seed) {
        // After GameApp seeded with the time: the script's seed wins.
        std::srand(*options_.seed);
    }
    bool launched = false;
    if (options_.offscreen) {
        const engine::Size size{static_cast<float>(options_.width),
                                static_cast<float>(options_.height)};
        launched = engine::Offscreen::launch(*app_, size, kFrameTime);
        if (!launched) {
            std::fprintf(stderr, "quarnel: the game did not start\n");
            engine::Offscreen::stop();
        }
    } else {
        engine::RunOptions run;
        run.width = options_.width;
        run.height = options_.height;
        run.pauseOnFocusLoss = options_.pauseOnFocusLoss;
        engine::Windowed::setInputObserver([this](const engine::WindowInput& w) {
            if (onInput) {
                onInput(fromWindow(w));
            }
        });
        launched = engine::Windowed::start(*app_, run);
        if (!launched) {
            std::fprintf(stderr, "quarnel: the window could not be opened\n");
        }
    }
    // A game that failed before it asked for the host still waits for the host's thread.
    const bool hostOk = !options_.jvm || awaitHost();
    if (!launched) {
        failure_ = Failure::Other;
        return false;
    }
    if (!hostOk) {
        std::fprintf(stderr, "quarnel: the Java host could not be started\n");
        failure_ = Failure::Other;
        stopEngine();
        return false;
    }
    adsdk::TestAdPresenter::install();
    started_ = true;
    startedAt_ = std::chrono::steady_clock::now();
    lastFrame_ = startedAt_;
    reportSafeAreaWhenDue();
    return true;
}

bool Session::beginHost() {
    host::HostSettings settings;
    // The engine's folder, so that the host's files sit beside the game's.
    settings.writableDir = engine::FileUtils::writablePath();
    settings.offscreen = options_.offscreen;
    settings.screenWidth = options_.width;
    settings.screenHeight = options_.height;
    settings.insets = options_.insets;
    settings.density = options_.density;
    settings.useConsentUMP = options_.useConsentUMP;
    for (const auto& [key, value] : options_.consent) {
        settings.properties.emplace_back("quarnel.consent." + key, value);
    }
    // On this thread, before anything opens: no usable runtime is told at once.
    if (!host::HostLauncher::loadJvm(settings.jvm)) {
        failure_ = Failure::NoJvm;
        return false;
    }
    if (options_.offscreen) {
        // Nothing to open beside it: the JVM starts first, on this thread.
        hostStarted_ = host::HostLauncher::start(settings);
        if (!*hostStarted_) {
            std::fprintf(stderr, "quarnel: the Java host could not be started\n");
            failure_ = Failure::Other;
        }
        return *hostStarted_;
    }
    // The JVM sets the process's locale from the environment while it starts, and SDL's X11
    // start sets it and restores it (for its input method). Set to that value first, neither
    // changes what the other reads; the launcher's setlocale keeps the two calls apart
    // (locale_guard.cpp), so the JVM starts at once, beside SDL's video and the window.
    std::setlocale(LC_ALL, "");
    hostStart_ = std::async(std::launch::async, [settings] {
        const bool ok = host::HostLauncher::start(settings);
        // The VM was made on this thread, which ends now: the game calls in from its own.
        if (JavaVM* vm = host::HostLauncher::javaVM()) {
            vm->DetachCurrentThread();
        }
        return ok;
    });
    JniHost::setPending([this] { awaitHost(); });
    return true;
}

bool Session::awaitHost() {
    if (!hostStarted_) {
        // Whoever waits first, the game's start-up or this session, takes the wait away.
        JniHost::setPending(nullptr);
        hostStarted_ = hostStart_.valid() && hostStart_.get();
    }
    return *hostStarted_;
}

void Session::stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    stopEngine();
}

void Session::stopEngine() {
    if (options_.offscreen) {
        engine::Offscreen::stop();
    } else {
        engine::Windowed::stop();
        engine::Windowed::setInputObserver({});
    }
}

bool Session::running() const {
    return engine::Director::instance().isAnimating();
}

double Session::now() const {
    if (options_.offscreen) {
        return engine::Offscreen::now();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

engine::Size Session::screenSize() const {
    return engine::Director::instance().visibleSize();
}

void Session::queue(const Input& input) {
    pending_.push_back(input);
}

void Session::background() {
    deliver({Input::Kind::Background, 0, 0, {}, 0});
}

void Session::foreground() {
    deliver({Input::Kind::Foreground, 0, 0, {}, 0});
}

void Session::deliver(const Input& input) {
    if (onInput) {
        onInput(input);
    }
    engine::Director& d = engine::Director::instance();
    switch (input.kind) {
        case Input::Kind::Touch: {
            // The same finger bookkeeping as the window's mouse: start and previous places.
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == input.touchId; });
            engine::Touch t{input.touchId, input.location, input.location, input.location};
            if (input.phase == engine::Director::TOUCH_BEGAN) {
                if (it != fingers_.end()) {
                    fingers_.erase(it);
                }
                fingers_.push_back({input.touchId, input.location, input.location});
            } else if (it != fingers_.end()) {
                t.previousLocation = it->location;
                t.startLocation = it->start;
                it->location = input.location;
                if (input.phase == engine::Director::TOUCH_ENDED ||
                    input.phase == engine::Director::TOUCH_CANCELLED) {
                    fingers_.erase(it);
                }
            }
            d.dispatchTouch(t, input.phase);
            break;
        }
        case Input::Kind::KeyDown:
            d.dispatchKey(input.keyCode, true);
            break;
        case Input::Kind::KeyUp:
            d.dispatchKey(input.keyCode, false);
            break;
        case Input::Kind::Background:
            app_->enterBackground();
            break;
        case Input::Kind::Foreground:
            app_->enterForeground();
            break;
    }
}

void Session::reportSafeArea() {
    safeAreaReported_ = true;
    const engine::Size size = screenSize();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    if (!options_.jvm) {
        const host::SafeInsets& in = options_.insets;
        ScreenUtils::setSafeAreaByAndroidDevice(in.left, in.top, std::max(in.left, w - in.right),
                                                std::max(in.top, h - in.bottom));
        return;
    }
    host::HostLauncher::windowCreated(w, h);
    // The report comes from a host thread; the next frame must see it, whatever the threads
    // do, so that a run repeats frame for frame.
    const auto deadline = std::chrono::steady_clock::now() + kSafeAreaTimeout;
    while (!ScreenUtils::isInitialized() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!ScreenUtils::isInitialized()) {
        // The run goes on as a phone would, waiting; but it no longer repeats frame for frame.
        std::fprintf(stderr, "quarnel: the host did not report the safe area within %lld s\n",
                     static_cast<long long>(kSafeAreaTimeout.count()));
    }
}

void Session::reportSafeAreaWhenDue() {
    if (!safeAreaReported_ && options_.safeAreaDelay >= 0.0 &&
        frameClock_ + 1e-9 >= options_.safeAreaDelay) {
        reportSafeArea();
    }
}

bool Session::frame(double dt) {
    if (!started_) {
        return false;
    }
    saveFaultsFrameStarting();
    const bool consentClock = options_.jvm && hasProperty(options_, "manualClock");
    double seconds = dt;
    if (seconds <= 0.0) {
        seconds = kFrameTime;
    }
    if (!running()) {
        // In the background no frame runs; offscreen the clock goes on. Touches and keys wait
        // for the first frame back, as a phone's event queue holds them while the app is
        // away: handled now, they would run game logic (and answer the host) while away.
        if (options_.offscreen) {
            engine::Offscreen::setFrameTime(seconds);
            engine::Offscreen::step(1);
            engine::Offscreen::setFrameTime(kFrameTime);
            return true;
        }
        const bool open = engine::Windowed::frame().open;
        // The first frame back is timed from here: timed from the last frame before the trip
        // away, it would come as one long step and push every animation and timer on.
        lastFrame_ = std::chrono::steady_clock::now();
        return open;
    }
    if (!options_.offscreen && dt <= 0.0) {
        const auto t = std::chrono::steady_clock::now();
        seconds = std::clamp(std::chrono::duration<double>(t - lastFrame_).count(), 0.0, 0.25);
        lastFrame_ = t;
        if (seconds <= 0.0) {
            seconds = 1e-6;
        }
    }
    // Every clock sees the frame time the game gets (a float), in both modes.
    const float frameDt = static_cast<float>(seconds);
    reportSafeAreaWhenDue();
    if (consentClock) {
        host::HostLauncher::advanceConsentClock(static_cast<double>(frameDt));
    }
    std::vector<Input> batch;
    batch.swap(pending_);
    for (const Input& in : batch) {
        deliver(in);
    }
    bool open = true;
    bool ran = true;
    if (options_.offscreen) {
        engine::Offscreen::setFrameTime(dt > 0.0 ? static_cast<double>(frameDt) : kFrameTime);
        ran = running();
        engine::Offscreen::step(1);
        engine::Offscreen::setFrameTime(kFrameTime);
        open = !engine::Director::instance().isEndRequested();
    } else {
        const engine::Windowed::Frame f = engine::Windowed::frame(static_cast<double>(frameDt));
        open = f.open;
        ran = f.ran;
    }
    if (ran) {
        frameClock_ += static_cast<double>(frameDt);
        if (onFrame) {
            onFrame(frameDt);
        }
    }
    return open;
}

bool Session::screenshot(const std::string& path) {
    return engine::Offscreen::screenshot(path);
}

}  // namespace launcher
