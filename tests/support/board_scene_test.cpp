/*
 * Runs a board scene on the offscreen engine one frame at a time and reads back its ticks and
 * sounds. Set-up only points the engine at its folders; the engine itself starts in startEngine,
 * which runScene calls with the default screen when a test has not done so. Touches are followed
 * by frames so that the scene can react to them, and time is measured through the logic clock that
 * the derived fixture supplies.
 */
#include "board_scene_test.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "app/scene_base.h"
#include "audio/audio.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/board/board_view.h"
#include "kalimo/firebase.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"

namespace scenetest {

void BoardSceneTest::SetUp() {
    RulesTest::SetUp();
    const char* res = std::getenv("QUARNEL_RES_DIR");
    // A fatal assertion returns from this function only, so without the variable none of the
    // engine paths below are set.
    ASSERT_NE(res, nullptr);
    engine::FileUtils::setResourceRoot(res);
    engine::FileUtils::setWritablePath(dir_.string());
    engine::Settings::reload();
}

// Undoes the process-wide state in turn, so that the next test starts without this one's banner
// size or writable folder. The engine is stopped only if a test started it.
void BoardSceneTest::TearDown() {
    if (engine::Offscreen::isStarted()) {
        engine::Offscreen::stop();
    }
    kalimo::Firebase::resetInstance();
    ScreenUtils::_bannerSizeGL = {};
    engine::FileUtils::setWritablePath("");
    RulesTest::TearDown();
}

void BoardSceneTest::startEngine(engine::Size size, float bannerHeight) {
    engine::Offscreen::start(size);
    // What the host reports at density 2: a 320 x 50 dp banner is 640 x 100 units.
    ScreenUtils::_bannerSizeGL = {bannerHeight > 0.0f ? 2.0f * 320.0f : 0.0f, bannerHeight};
    ScreenUtils::takeEngineValues(ScreenUtils::currentEngineValues());
    g_sdFolder = dir_.string();
    setupGameData(size.width, size.height);
    for (std::int32_t i = 0; i < PLOMDefine::BACKGROUND_COUNT; ++i) {
        imgBgKIV[static_cast<std::size_t>(i)] = getImgDefault(i);
    }
    kiv_hasSound = true;
    kiv_hasMusic = false;
}

SceneBase* BoardSceneTest::runScene(std::unique_ptr<engine::Scene> scene) {
    if (!engine::Offscreen::isStarted()) {
        startEngine();
    }
    engine::Director::instance().runWithScene(std::move(scene));
    // Cleared between opening the scene and its first frame: sounds made while opening are
    // dropped, those of the first frame are kept.
    engine::AudioPlayer::clearRecording();
    engine::Offscreen::step(1);
    return SceneBase::running();
}

void BoardSceneTest::frames(int n) {
    engine::Offscreen::step(n);
}

// A frame counts as a tick when it leaves the clock at exactly zero, so one frame adds at most one
// tick. There is no frame limit: the open scene's clock must be running.
int BoardSceneTest::ticks(int n) {
    int framesRun = 0;
    for (int done = 0; done < n;) {
        engine::Offscreen::step(1);
        ++framesRun;
        // A tick starts gathering time again from zero.
        if (sceneLogicTimer() == 0.0f) {
            ++done;
        }
    }
    return framesRun;
}

// The predicate is tested before each frame, so one that already holds gives 0. With a limit of 2
// it is still tested after the second tick, and -1 comes only once a third has run.
int BoardSceneTest::ticksUntil(const std::function<bool()>& pred, int limit) {
    for (int done = 0; done <= limit;) {
        if (pred()) {
            return done;
        }
        engine::Offscreen::step(1);
        if (sceneLogicTimer() == 0.0f) {
            ++done;
        }
    }
    return -1;
}

engine::Vec2 BoardSceneTest::centre(int row, int col) const {
    return sceneBoard().slotCenter(row, col);
}

void BoardSceneTest::down(engine::Vec2 at, int id) {
    engine::Offscreen::touchDown(id, at);
}

void BoardSceneTest::move(engine::Vec2 at, int id) {
    engine::Offscreen::touchMove(id, at);
}

void BoardSceneTest::up(engine::Vec2 at, int id) {
    engine::Offscreen::touchUp(id, at);
}

void BoardSceneTest::tapAt(engine::Vec2 at) {
    down(at);
    frames(1);
    up(at);
    frames(1);
}

// Three slots take 2 + 2 + 2 = 6 frames; drag adds one more for the lift.
void BoardSceneTest::hold(const std::vector<std::pair<int, int>>& slots) {
    if (slots.empty()) {
        return;
    }
    down(centre(slots.front().first, slots.front().second));
    frames(2);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        move(centre(slots[i].first, slots[i].second));
        frames(2);
    }
}

void BoardSceneTest::drag(const std::vector<std::pair<int, int>>& slots) {
    if (slots.empty()) {
        return;
    }
    hold(slots);
    up(centre(slots.back().first, slots.back().second));
    frames(1);
}

std::vector<std::int32_t> BoardSceneTest::sounds() const {
    std::map<std::string, std::int32_t, std::less<>> ids;
    for (const auto& [id, path] : g_soundFiles) {
        // Inverts the id-to-path table; emplace keeps the first id met when two share a path.
        ids.emplace(path, id);
    }
    std::vector<std::int32_t> out;
    for (const engine::AudioEvent& e : engine::AudioPlayer::recording()) {
        // Looped plays are left out, and so are paths missing from the table.
        if (e.kind != engine::AudioEvent::Kind::Play || e.loop) {
            continue;
        }
        const auto it = ids.find(e.path);
        if (it != ids.end()) {
            out.push_back(it->second);
        }
    }
    return out;
}

std::string BoardSceneTest::screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(engine::Offscreen::screenshot(path));
    return path;
}

}  // namespace scenetest
