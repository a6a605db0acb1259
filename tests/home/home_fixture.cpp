#include "home_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "home/home_scene.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

namespace hometest {

namespace {

// The game-state globals as a fresh process holds them.
void freshGlobals() {
    kiv_coin = 100;
    kiv_best = 0;
    kiv_score = 0;
    kiv_scoreNew = 0;
    kiv_nSpin = 0;
    kiv_progressBar = 0;
    kiv_dt = 0.0f;
    kiv_hasSound = true;
    kiv_hasMusic = false;
    kiv_style = 9;
    kiv_countLaunch = 1;
    kiv_isHomeScreen = false;
    kiv_showTuto = false;
    g_isFirstLaunch = false;
    kiv_isShowGDPR = false;
    m_countLostAds = 1;
    m_doOnceAds = true;
}

// The scheduler knows the module host's entry by this variable's address; its value is not used.
// TearDown passes the same address to remove the entry.
const int kSchedulerTarget = 0;

}  // namespace

void HomeTest::SetUp() {
    char tmpl[] = "/tmp/home-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    engine::FileUtils::setWritablePath((dir_ / "data").string());
    const char* res = std::getenv("QUARNEL_RES_DIR");
    ASSERT_NE(res, nullptr);
    engine::FileUtils::setResourceRoot(res);
    engine::Settings::reload();
    engine::ImageCache::clear();
    freshGlobals();

    scene_flow::setFactory(scene_flow::SceneId::Home, [] { return GAME2VEXMORHome::scene(); });
    scene_flow::setFactory(scene_flow::SceneId::Game, [this] {
        ++gamesMade;
        auto scene = engine::Scene::create();
        scene->addChild(std::make_unique<StandInScene>("GAME2VEXMORGame"));
        return scene;
    });
    scene_flow::setFactory(scene_flow::SceneId::Tutorial, [this] {
        ++tutorialsMade;
        auto scene = engine::Scene::create();
        scene->addChild(std::make_unique<StandInScene>("GAME2TUTORIAL"));
        return scene;
    });
}

void HomeTest::TearDown() {
    engine::Director::instance().scheduler().unscheduleAllForTarget(&kSchedulerTarget);
    // Some tests stop the screen themselves, for instance to start it again at another height.
    if (engine::Offscreen::isStarted()) {
        engine::Offscreen::stop();
    }
    AdsManager::resetInstance();
    kalimo::Firebase::resetInstance();
    for (auto id :
         {scene_flow::SceneId::Home, scene_flow::SceneId::Game, scene_flow::SceneId::Tutorial}) {
        // An empty function drops the lambdas, which hold a pointer to this fixture and must not
        // outlive it.
        scene_flow::setFactory(id, {});
    }
    engine::ImageCache::clear();
    engine::FileUtils::setWritablePath("");
    engine::FileUtils::setResourceRoot("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void HomeTest::startHome() {
    startHome({800.0f, 1280.0f});
}

void HomeTest::startHome(engine::Size screen) {
    engine::Offscreen::start(screen);
    ScreenUtils::_isInitialized[0] = false;
    ScreenUtils::_isInitialized[1] = false;
    ScreenUtils::takeEngineValues(ScreenUtils::currentEngineValues());
    // The banner height the host reports at density 2.
    ScreenUtils::_bannerSizeGL = {640.0f, 100.0f};

    // The splash's data steps.
    g_sdFolder = (dir_ / "data").string();
    std::filesystem::create_directories(g_sdFolder);
    setupGameData(screen.width, screen.height);
    for (std::int32_t i = 0; i < PLOMDefine::BACKGROUND_COUNT; ++i) {
        imgBgKIV[static_cast<std::size_t>(i)] = getImgDefault(i);
    }

    kalimo::Firebase::resetInstance();
    kalimo::Firebase* host = kalimo::Firebase::getInstance();
    ASSERT_NE(host, nullptr);
    host->init();
    host->consent();
    host->initModules();
    // The frame controller's work: the module host every frame.
    engine::Director::instance().scheduler().schedule(
        [](float dt) {
            // Looked up on each call, not captured: startHome and TearDown both reset the
            // instance, and a stored pointer would then dangle.
            if (kalimo::Firebase* h = kalimo::Firebase::getInstance()) {
                h->update(dt);
            }
        },
        &kSchedulerTarget, "module host", 0.0f, engine::REPEAT_FOREVER, 0.0f, false);

    AdsManager::resetInstance();
    auto network = std::make_unique<ScriptedAds>();
    // The manager takes ownership just below, so the raw pointer is kept before the move. Moving a
    // unique_ptr leaves the object where it is, so ads stays usable while the manager holds the
    // network.
    ads = network.get();
    AdsManager::getInstance()->addNetwork(std::move(network));
    AdsManager::getInstance()->setPeriodInterstitial(60.0f);

    engine::Director::instance().runWithScene(GAME2VEXMORHome::scene());
    // One frame makes the new scene current. Sounds from starting up are then cleared, so the
    // first takeSounds returns what the test itself caused.
    engine::Offscreen::step(1);
    ASSERT_NE(home(), nullptr);
    engine::AudioPlayer::clearRecording();
}

GAME2VEXMORHome* HomeTest::home() const {
    // The cast gives null once another layer runs; ticks, fieldValue, item and homeState rely on
    // that to notice that the home is gone.
    return dynamic_cast<GAME2VEXMORHome*>(SceneBase::running());
}

std::string HomeTest::sceneName() const {
    const SceneBase* layer = SceneBase::running();
    return layer != nullptr ? layer->sceneName() : "";
}

nlohmann::json HomeTest::fields() const {
    const GAME2VEXMORHome* layer = home();
    return layer != nullptr ? layer->inspector().fields() : nlohmann::json::object();
}

nlohmann::json HomeTest::fieldValue(const std::string& name) const {
    const GAME2VEXMORHome* layer = home();
    std::optional<nlohmann::json> value =
        layer != nullptr ? layer->inspector().fieldNamed(name) : std::nullopt;
    if (!value) {
        throw std::out_of_range("no home field " + name);
    }
    return std::move(*value);
}

std::int64_t HomeTest::homeState() const {
    const GAME2VEXMORHome* layer = home();
    return layer != nullptr ? layer->sceneState() : -1;
}

engine::Node* HomeTest::item(const std::string& name) const {
    const GAME2VEXMORHome* layer = home();
    if (layer == nullptr) {
        return nullptr;
    }
    const std::size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::vector<inspect::ItemTree> trees = layer->inspector().itemsNamed(base);
    if (trees.empty()) {
        return nullptr;
    }
    const inspect::ItemTree& tree = trees.front();
    if (dot == std::string::npos) {
        return tree.node;
    }
    // For "burstCoins.7" the base is "burstCoins" and the index 7 picks its eighth child. An index
    // past the end gives null; a suffix that does not start with a number makes stoul throw.
    const auto index = static_cast<std::size_t>(std::stoul(name.substr(dot + 1)));
    return index < tree.children.size() ? tree.children[index].node : nullptr;
}

engine::Vec2 HomeTest::where(const std::string& name) const {
    engine::Node* node = item(name);
    if (node == nullptr) {
        ADD_FAILURE() << "no item " << name;
        return {};
    }
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

std::string HomeTest::image(const std::string& name) const {
    const auto* menuItem = dynamic_cast<const engine::MenuItem*>(item(name));
    return menuItem != nullptr ? menuItem->normalImage() : "";
}

std::string HomeTest::text(const std::string& name) const {
    const auto* label = dynamic_cast<const engine::Label*>(item(name));
    return label != nullptr ? label->getString() : "";
}

bool HomeTest::visible(const std::string& name) const {
    const engine::Node* node = item(name);
    return node != nullptr && node->isVisibleInTree();
}

void HomeTest::tap(const std::string& name) {
    ASSERT_TRUE(visible(name)) << name << " is not on screen";
    tapAt(where(name));
}

void HomeTest::tapAt(engine::Vec2 point) {
    // Down and up get a frame each, so one tap advances the scene by two frames, which count
    // toward home ticks too.
    engine::Offscreen::touchDown(0, point);
    engine::Offscreen::step(1);
    engine::Offscreen::touchUp(0, point);
    engine::Offscreen::step(1);
}

void HomeTest::backKey() {
    // No frame is stepped here; callers check the effect of the key right after this returns.
    engine::Offscreen::key(engine::KEY_BACK);
}

void HomeTest::frames(int n) {
    engine::Offscreen::step(n);
}

void HomeTest::ticks(int n) {
    int seen = 0;
    // A frame counts as a home tick when homeTickTimer reads exactly 0 after it. With a tick on
    // every third frame, 10 ticks take about 30 frames; the guard gives up at 10 x 10 + 10 = 110
    // without reporting a failure.
    for (int guard = 0; seen < n && guard < n * 10 + 10; ++guard) {
        engine::Offscreen::step(1);
        if (home() == nullptr) {
            return;
        }
        if (field("homeTickTimer") == 0.0) {
            ++seen;
        }
    }
}

bool HomeTest::framesUntil(const std::function<bool()>& pred, int limit) {
    for (int i = 0; i < limit; ++i) {
        // Tested before each step, so a condition that already holds costs no frame, and a limit
        // of 30 allows up to 31 tests of pred.
        if (pred()) {
            return true;
        }
        engine::Offscreen::step(1);
    }
    return pred();
}

std::vector<int> HomeTest::takeSounds() {
    std::vector<int> ids;
    for (const engine::AudioEvent& e : engine::AudioPlayer::recording()) {
        if (e.kind != engine::AudioEvent::Kind::Play) {
            continue;
        }
        // The recording holds file paths, so each is turned back into its id, in the order played.
        // A path that is not in g_soundFiles is left out.
        for (const auto& [id, path] : g_soundFiles) {
            if (path == e.path) {
                ids.push_back(id);
            }
        }
    }
    engine::AudioPlayer::clearRecording();
    return ids;
}

std::string HomeTest::savedText() const {
    std::ifstream in(saveFilePath());
    if (!in) {
        return "";
    }
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void HomeTest::seed(unsigned s) {
    std::srand(s);
}

kalimo::Consent* HomeTest::consent() const {
    kalimo::Firebase* host = kalimo::Firebase::getInstance();
    return host != nullptr ? host->consent() : nullptr;
}

void HomeTest::consentRequired(bool formLoads) {
    kalimo::Consent* module = consent();
    ASSERT_NE(module, nullptr);
    module->start();
    // The predicate itself delivers the answer: it is retried each frame until the module accepts
    // it, and framesUntil stops at the first true, so it is accepted once.
    ASSERT_TRUE(framesUntil([&] {
        return module->answerRequest(kalimo::ConsentStatus::REQUIRED, true,
                                     kalimo::ConsentFormErrorCode::ERROR_NONE);
    }));
    ASSERT_TRUE(framesUntil([&] { return module->isFormLoading(); }));
    // With formLoads false the form is left loading, and the test can complete it later with its
    // own answerForm.
    if (formLoads) {
        ASSERT_TRUE(module->answerForm(kalimo::ConsentFormErrorCode::ERROR_NONE));
        ASSERT_TRUE(framesUntil([&] { return module->isFormLoaded(); }));
    }
}

}  // namespace hometest
