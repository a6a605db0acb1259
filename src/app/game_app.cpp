/*
 * Carries the process from launch to exit. The constructor registers the scene factories,
 * onLaunched() prepares the view, the bridge and the services before running the splash, and the
 * background and foreground calls stop and restart the loop. Services are reached through their
 * singletons, so creation and destruction order is decided by the order of calls here. The
 * application object itself sits in one file-local slot that the native entry fills.
 */
#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

#include "app/game_controller.h"
#include "app/logo.h"
#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "game/game_scene.h"
#include "home/home_scene.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/firebase.h"
#include "platform/game_center.h"
#include "platform/jni_host.h"
#include "platform/native_bridge.h"
#include "tutorial/tutorial_scene.h"

GameApp::GameApp() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Only the ways to make the scenes are stored here; no scene is built until one is asked for.
    scene_flow::setFactory(scene_flow::SceneId::Home, [] { return GAME2VEXMORHome::scene(); });
    scene_flow::setFactory(scene_flow::SceneId::Game, [] { return GAME2VEXMORGame::scene(); });
    scene_flow::setFactory(scene_flow::SceneId::Tutorial, [] { return GAME2TUTORIAL::scene(); });
}

GameApp::~GameApp() = default;

void GameApp::surfaceAttributes(engine::SurfaceAttributes& attributes) {
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
}

bool GameApp::onLaunched() {
    // Decoded beside the window's opening (the longest step here), not in the first frame.
    Logo::preloadPictures();
    engine::Director& director = engine::Director::instance();
    // A view that is already set is kept, so a window is created only when there is none.
    if (director.view() == nullptr) {
        director.setView(engine::View::create(WINDOW_TITLE));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(FRAME_INTERVAL);
    addResetListener(&GameApp::onAppExit);
    // The bridge gets its VM and activity before the controller is made, because the controller's
    // constructor obtains the module host, and the splash scene uses it too.
    NativeBridge::setJavaVM(JniHost::javaVM());
    NativeBridge::setActivity(JniHost::activity());
    GameController::getInstance();
    director.runWithScene(Logo::scene());
    return true;
}

void GameApp::onBackground() {
    engine::Director::instance().stopAnimation();
    // getInstance() returns null once the exit step has destroyed the host, so a late visibility
    // change passes it by.
    if (kalimo::Firebase* firebase = kalimo::Firebase::getInstance()) {
        firebase->pause();
    }
}

void GameApp::onForeground() {
    engine::Director::instance().startAnimation();
    resumeMusicGame();
    if (kalimo::Firebase* firebase = kalimo::Firebase::getInstance()) {
        firebase->resume();
    }
}

void GameApp::onAppExit() {
    // Goes first because its destructor takes the per-frame step off the scheduler before the
    // module host goes. That destructor also destroys the host, so the next call finds an empty
    // slot and does nothing more.
    GameController::destroyInstance();
    kalimo::Firebase::destroyInstance();
    AdsManager::destroyInstance();
    GameCenter::destroyInstance();
    engine::AudioPlayer::end();
}

namespace {
// A function-local static is built on first use, so the slot does not depend on the initialisation
// order of other files' globals.
std::unique_ptr<GameApp>& applicationSlot() {
    static std::unique_ptr<GameApp> app;
    return app;
}
}  // namespace

extern "C" void quarnel_application_init(void* /*jniEnv*/) {
    // Debug level: shown only when asked for, as the phone's log filters debug lines.
    if (const char* level = std::getenv("QUARNEL_LOG");
        level != nullptr && std::string_view(level) == "debug") {
        std::fprintf(stderr, "quarnel: native part started\n");
    }
    // Assigning alone would construct the new application while the old one still lived; emptying
    // the slot first means two never exist at once.
    applicationSlot().reset();
    applicationSlot() = std::make_unique<GameApp>();
}

GameApp* quarnel_application() {
    return applicationSlot().get();
}
