#include "game_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "audio/audio.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "kalimo/firebase.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"

namespace gametest {

void GameSceneTest::SetUp() {
    RulesTest::SetUp();
    const char* res = std::getenv("QUARNEL_RES_DIR");
    ASSERT_NE(res, nullptr);
    engine::FileUtils::setResourceRoot(res);
    engine::FileUtils::setWritablePath(dir_.string());
    engine::Settings::reload();
}

void GameSceneTest::TearDown() {
    game = nullptr;
    if (engine::Offscreen::isStarted()) {
        engine::Offscreen::stop();
    }
    kalimo::Firebase::resetInstance();
    ScreenUtils::_bannerSizeGL = {};
    engine::FileUtils::setWritablePath("");
    RulesTest::TearDown();
}

void GameSceneTest::startEngine(engine::Size size, float bannerHeight) {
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

GAME2VEXMORGame& GameSceneTest::open(const Board& board, const Marks& coins) {
    if (!engine::Offscreen::isStarted()) {
        startEngine();
    }
    rules_test::setBoard(board);
    rules_test::setCoins(coins);
    return open();
}

GAME2VEXMORGame& GameSceneTest::open() {
    if (!engine::Offscreen::isStarted()) {
        startEngine();
    }
    engine::Director::instance().runWithScene(GAME2VEXMORGame::scene());
    engine::AudioPlayer::clearRecording();
    engine::Offscreen::step(1);
    game = dynamic_cast<GAME2VEXMORGame*>(SceneBase::running());
    EXPECT_NE(game, nullptr);
    return *game;
}

void GameSceneTest::frames(int n) {
    engine::Offscreen::step(n);
}

int GameSceneTest::ticks(int n) {
    int framesRun = 0;
    for (int done = 0; done < n;) {
        engine::Offscreen::step(1);
        ++framesRun;
        // A tick starts gathering time again from zero.
        if (game->logicTimer == 0.0f) {
            ++done;
        }
    }
    return framesRun;
}

int GameSceneTest::ticksUntil(const std::function<bool()>& pred, int limit) {
    for (int done = 0; done <= limit;) {
        if (pred()) {
            return done;
        }
        engine::Offscreen::step(1);
        if (game->logicTimer == 0.0f) {
            ++done;
        }
    }
    return -1;
}

engine::Vec2 GameSceneTest::centre(int row, int col) const {
    return game->board.slotCenter(row, col);
}

void GameSceneTest::down(engine::Vec2 at, int id) {
    engine::Offscreen::touchDown(id, at);
}

void GameSceneTest::move(engine::Vec2 at, int id) {
    engine::Offscreen::touchMove(id, at);
}

void GameSceneTest::up(engine::Vec2 at, int id) {
    engine::Offscreen::touchUp(id, at);
}

void GameSceneTest::drag(const std::vector<std::pair<int, int>>& slots) {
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

std::vector<std::int32_t> GameSceneTest::sounds() const {
    std::map<std::string, std::int32_t> ids;
    for (const auto& [id, path] : g_soundFiles) {
        ids.emplace(path, id);
    }
    std::vector<std::int32_t> out;
    for (const engine::AudioEvent& e : engine::AudioPlayer::recording()) {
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

std::string GameSceneTest::screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(engine::Offscreen::screenshot(path));
    return path;
}

Board filled(std::int32_t v) {
    Board b{};
    for (auto& row : b) {
        row.fill(v);
    }
    return b;
}

}  // namespace gametest
