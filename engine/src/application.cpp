/*
 * Takes an application from launch to reset, in a window or offscreen, and through trips to the
 * background. run() leaves the windowed loop to runtime::runWindowed; offscreen it launches and
 * steps the frames itself. The mode and the latest application constructed sit in function
 * statics, ready on first use.
 */
#include "engine/application.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "runtime.h"

namespace engine {

namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}
runtime::Mode& currentMode() {
    static runtime::Mode mode = runtime::Mode::Offscreen;
    return mode;
}
}  // namespace

namespace runtime {
Mode mode() {
    return currentMode();
}
void setMode(Mode m) {
    currentMode() = m;
}
}  // namespace runtime

std::unique_ptr<View> View::create(const std::string& title) {
    return runtime::mode() == runtime::Mode::Windowed ? runtime::makeWindowView(title)
                                                      : runtime::makeOffscreenView(title);
}

Application::Application() {
    current() = this;
}

Application::~Application() {
    // A newer application may have taken the place; it must stay registered.
    if (current() == this) {
        current() = nullptr;
    }
}

Application* Application::instance() {
    return current();
}

void Application::addResetListener(std::function<void()> fn) {
    if (fn) {
        resetListeners_.push_back(std::move(fn));
    }
}

void Application::fireReset() {
    if (resetFired_) {
        return;
    }
    // Set before the walk, so a listener that calls back in here does not start a second round.
    resetFired_ = true;
    // A listener may add listeners; indexes keep the walk valid.
    for (std::size_t i = 0; i < resetListeners_.size(); ++i) {
        // Copied, since a listener that adds another may reallocate the vector under the running
        // function.
        auto fn = resetListeners_[i];
        fn();
    }
}

void Application::enterBackground() {
    onBackground();
    Settings::flush();
    // A second call while away would find nothing playing and overwrite the list, leaving those
    // sounds paused for good.
    if (!away_) {
        away_ = true;
        soundsPausedAway_ = AudioPlayer::pausePlaying();
    }
}

void Application::enterForeground() {
    if (away_) {
        away_ = false;
        // Sounds already paused before leaving are not in the list and stay paused.
        for (int id : soundsPausedAway_) {
            AudioPlayer::resume(id);
        }
        soundsPausedAway_.clear();
    }
    onForeground();
}

bool Application::launch() {
    resetFired_ = false;
    attributes_ = {};
    surfaceAttributes(attributes_);
    return onLaunched();
}

int Application::run(const RunOptions& options) {
    if (!options.offscreen) {
        // The window asks for the surface itself before it launches the game.
        resetFired_ = false;
        attributes_ = {};
        surfaceAttributes(attributes_);
        return runtime::runWindowed(*this, options);
    }
    const Size size{options.width > 0 ? static_cast<float>(options.width) : 720.0f,
                    options.height > 0 ? static_cast<float>(options.height) : 1280.0f};
    if (!Offscreen::launch(*this, size)) {
        Offscreen::stop();
        return 1;
    }
    Director& d = Director::instance();
    // Read after launch, so an interval the game sets while launching counts.
    const double frame = d.animationInterval() > 0.0 ? d.animationInterval() : 1.0 / 60.0;
    Offscreen::setFrameTime(frame);
    // Rounds up to whole frames: 1.01 s at 1/60 gives 61. The 1e-9 keeps rounding error from
    // adding a frame to an exact fit.
    const auto frames = static_cast<long>(std::ceil(options.offscreenSeconds / frame - 1e-9));
    for (long i = 0; !d.isEndRequested() && (options.offscreenSeconds <= 0.0 || i < frames); ++i) {
        Offscreen::step(1);
    }
    Offscreen::stop();
    return 0;
}

}  // namespace engine
