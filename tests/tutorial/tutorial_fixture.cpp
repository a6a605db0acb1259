#include "tutorial_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "kalimo/firebase.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"

namespace tutorialtest {

namespace {

// Carries the game's scene name and nothing more, so a handover can be seen without building the
// real game.
class StandInGame : public SceneBase {
  public:
    const char* sceneName() const override { return "GAME2VEXMORGame"; }
};

}  // namespace

void TutorialTest::SetUp() {
    RulesTest::SetUp();
    const char* res = std::getenv("QUARNEL_RES_DIR");
    ASSERT_NE(res, nullptr);
    engine::FileUtils::setResourceRoot(res);
    engine::FileUtils::setWritablePath(dir_.string());
    engine::Settings::reload();
    // The factory captures this fixture to count its calls, so TearDown has to clear it before the
    // fixture is gone.
    scene_flow::setFactory(scene_flow::SceneId::Game, [this] {
        ++gamesMade;
        auto scene = engine::Scene::create();
        scene->addChild(std::make_unique<StandInGame>());
        return scene;
    });
}

void TutorialTest::TearDown() {
    tutorial = nullptr;
    if (engine::Offscreen::isStarted()) {
        engine::Offscreen::stop();
    }
    scene_flow::setFactory(scene_flow::SceneId::Game, {});
    kalimo::Firebase::resetInstance();
    ScreenUtils::_bannerSizeGL = {};
    engine::FileUtils::setWritablePath("");
    RulesTest::TearDown();
}

void TutorialTest::startEngine(engine::Size size, float bannerHeight) {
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

GAME2TUTORIAL& TutorialTest::open() {
    if (!engine::Offscreen::isStarted()) {
        startEngine();
    }
    engine::Director::instance().runWithScene(GAME2TUTORIAL::scene());
    // Cleared after the scene is handed over but before its first frame, so sounds() still reports
    // what that frame plays.
    engine::AudioPlayer::clearRecording();
    engine::Offscreen::step(1);
    tutorial = dynamic_cast<GAME2TUTORIAL*>(SceneBase::running());
    EXPECT_NE(tutorial, nullptr);
    return *tutorial;
}

void TutorialTest::frames(int n) {
    engine::Offscreen::step(n);
}

// A frame may pass without a logic tick, so n ticks can take more than n engine frames.
void TutorialTest::ticks(int n) {
    for (int done = 0; done < n;) {
        engine::Offscreen::step(1);
        // A tick starts gathering time again from zero.
        if (tutorial->logicTimer == 0.0f) {
            ++done;
        }
    }
}

// The condition is tested before each frame, not only after a tick, so one that already holds
// returns 0.
int TutorialTest::ticksUntil(const std::function<bool()>& pred, int limit) {
    for (int done = 0; done <= limit;) {
        if (pred()) {
            return done;
        }
        engine::Offscreen::step(1);
        if (tutorial->logicTimer == 0.0f) {
            ++done;
        }
    }
    return -1;
}

engine::Vec2 TutorialTest::centre(int row, int col) const {
    return tutorial->board.slotCenter(row, col);
}

void TutorialTest::down(engine::Vec2 at, int id) {
    engine::Offscreen::touchDown(id, at);
}

void TutorialTest::move(engine::Vec2 at, int id) {
    engine::Offscreen::touchMove(id, at);
}

void TutorialTest::up(engine::Vec2 at, int id) {
    engine::Offscreen::touchUp(id, at);
}

// A list with one slot becomes a press and release in place. Only one frame follows the release,
// so the caller sees the start of the merge and not its end.
void TutorialTest::drag(const std::vector<std::pair<int, int>>& slots) {
    if (slots.empty()) {
        return;
    }
    down(centre(slots.front().first, slots.front().second));
    frames(2);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        move(centre(slots[i].first, slots[i].second));
        frames(2);
    }
    up(centre(slots.back().first, slots.back().second));
    frames(1);
}

void TutorialTest::playBothLessons() {
    drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([this] { return tutorial->tutorialStep == kTutorialV; }), 0);
    drag({{2, 1}, {1, 2}, {2, 3}});
    ASSERT_GE(ticksUntil([this] { return tutorial->tutorialStep == kTutorialDone; }), 0);
    // The second lesson's pop-ups end about 49 ticks after its release.
    ticks(30);
}

void TutorialTest::press(engine::MenuItem* button) {
    ASSERT_NE(button, nullptr);
    // Read once, so press and release land on the same point even if the button moves in between.
    const engine::Vec2 at = button->getPosition();
    down(at);
    frames(1);
    up(at);
    frames(1);
}

std::vector<std::int32_t> TutorialTest::sounds() const {
    std::map<std::string, std::int32_t> ids;
    for (const auto& [id, path] : g_soundFiles) {
        // Turns the table round to look ids up by path. emplace keeps the first entry, so a file
        // listed under two ids is reported under the one met first.
        ids.emplace(path, id);
    }
    std::vector<std::int32_t> out;
    for (const engine::AudioEvent& e : engine::AudioPlayer::recording()) {
        // Looping plays are left out, and so are files that are not in the sound table.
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

std::string TutorialTest::screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(engine::Offscreen::screenshot(path));
    return path;
}

}  // namespace tutorialtest
