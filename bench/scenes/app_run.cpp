/*
 * Starts the whole game offscreen on a throwaway data folder, then lets a benchmark step it, tap
 * it and look things up in the running scene. The constructor puts its own counting pieces into
 * process-wide hooks (save file steps, scene factories, the scheduler slot of the test ads) and
 * the destructor takes them out again. The lookups ask for the running scene afresh on each call,
 * so they follow scene changes and must cope with no scene. Since the hooks and the folder belong
 * to the process, one run has to be destroyed before the next is made.
 */
#include "app_run.h"

#include <unistd.h>

#include <cstdlib>

#include "adsdk/network.h"
#include "adsdk/test_ads.h"
#include "app/game_app.h"
#include "app/game_controller.h"
#include "app/scene_base.h"
#include "base/scene_flow.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/offscreen.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "game/game_scene.h"
#include "home/home_scene.h"
#include "kalimo/admob.h"
#include "kalimo/ads/ads_manager.h"
#include "kalimo/banner_view.h"
#include "kalimo/firebase.h"
#include "kalimo/interstitial_view.h"
#include "kalimo/video_view.h"
#include "platform/game_center.h"
#include "platform/screen_utils.h"
#include "rules/save_file_ops.h"
#include "support/alloc_counter.h"
#include "tutorial/tutorial_scene.h"

namespace scenes {

// Runs the presenter's per-frame step in its place (same priority, so before the game's
// steps, as installed) and counts what it allocates.
class AppRun::PresenterProbe : public engine::Updatable {
  public:
    explicit PresenterProbe(adsdk::TestAdPresenter& presenter) : presenter_(presenter) {
        engine::Scheduler& s = engine::Director::instance().scheduler();
        // Without this the presenter would be stepped twice a frame, once by the scheduler and
        // once through update() below.
        s.unscheduleUpdate(&presenter_);
        s.scheduleUpdate(this, adsdk::TestAdPresenter::PRIORITY, false);
    }
    // The scheduler holds a plain pointer to this probe, so it has to be withdrawn while the
    // scheduler still runs. The presenter is not scheduled again.
    ~PresenterProbe() override { engine::Director::instance().scheduler().unscheduleUpdate(this); }
    void update(float dt) override {
        const std::uint64_t before = alloc_counter::threadCount();
        presenter_.update(dt);
        allocations += alloc_counter::threadCount() - before;
    }
    std::uint64_t allocations = 0;

  private:
    adsdk::TestAdPresenter& presenter_;
};

// The real file steps of a save, counting the saves begun.
class AppRun::CountingSaveOps : public SaveFileOps {
  public:
    SaveFileHandle create(const std::string& path) override {
        // Counted before the file is created, so a save whose creation fails counts too.
        ++saves;
        return SaveFileOps::create(path);
    }
    int saves = 0;
};

namespace {

constexpr engine::Size kScreen{800.0f, 1280.0f};

// Makes an empty folder named after the process id, so benchmark processes running side by side do
// not share saves. An empty dataName leaves it empty.
std::filesystem::path freshDataDir(const std::string& dataName) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quarnel-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!dataName.empty()) {
        // Copying a folder onto an existing one copies its contents, so the saved files land
        // directly in dir and not in a subfolder.
        std::filesystem::copy(std::filesystem::path(QUARNEL_SCENARIO_DIR) / dataName, dir,
                              std::filesystem::copy_options::recursive);
    }
    return dir;
}

}  // namespace

// The paths, the ad network, the factories and the random seed are all in place before launch,
// because the game may use them from its first step on.
AppRun::AppRun(const std::string& dataName, unsigned seed)
    : dataDir_(freshDataDir(dataName)), saveOps_(std::make_unique<CountingSaveOps>()) {
    // Only a raw pointer is handed over. saveOps_ keeps the ownership and must outlive its
    // registration.
    setSaveFileOps(saveOps_.get());
    engine::FileUtils::setResourceRoot(QUARNEL_RES_DIR);
    engine::FileUtils::setWritablePath(dataDir_.string());
    engine::Settings::reload();
    // Drops pictures an earlier run in this process left behind, so that each run starts with the
    // same cache.
    engine::ImageCache::clear();
    adsdk::NetworkOptions ads;
    ads.manualClock = true;
    ads.seed = seed;
    adsdk::Network::instance().reset(ads);
    app_ = std::make_unique<GameApp>();
    // The application's own factories, counted.
    scene_flow::setFactory(scene_flow::SceneId::Home, [this] {
        ++scenesMade_;
        return GAME2VEXMORHome::scene();
    });
    scene_flow::setFactory(scene_flow::SceneId::Game, [this] {
        ++scenesMade_;
        return GAME2VEXMORGame::scene();
    });
    scene_flow::setFactory(scene_flow::SceneId::Tutorial, [this] {
        ++scenesMade_;
        return GAME2TUTORIAL::scene();
    });
    // Seeded right before launch, so that what an earlier run drew from std::rand does not shift
    // this run's numbers.
    std::srand(seed);
    engine::Offscreen::launch(*app_, kScreen);
    // Install comes first, since the probe takes over the scheduler slot of an installed
    // presenter.
    presenter_ = std::make_unique<PresenterProbe>(*adsdk::TestAdPresenter::install());
    ScreenUtils::setSafeAreaByAndroidDevice(0, 0, static_cast<int>(kScreen.width),
                                            static_cast<int>(kScreen.height));
}

// Takes the run down in dependency order: the probe leaves the scheduler, the engine stops, the
// services go, and only then the application object that launch was given by reference.
AppRun::~AppRun() {
    presenter_.reset();
    engine::Offscreen::stop();
    // The exit step destroys the services for good; the next run makes them anew.
    GameController::resetInstance();
    kalimo::Firebase::resetInstance();
    AdsManager::resetInstance();
    GameCenter::resetInstance();
    app_.reset();
    for (auto id :
         {scene_flow::SceneId::Home, scene_flow::SceneId::Game, scene_flow::SceneId::Tutorial}) {
        // An empty function replaces each lambda that holds this.
        scene_flow::setFactory(id, {});
    }
    // Must happen before the members are destroyed, or the hook would point at a freed saveOps_.
    setSaveFileOps(nullptr);
    std::error_code ec;
    // The error_code form does not throw on a failed delete; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(dataDir_, ec);
}

int AppRun::saves() const {
    return saveOps_->saves;
}

// Packs the states as two decimal digits per view, with 99 for a view that does not exist: banner
// 2, interstitial 0 and no video view give 20099. Without the service or its Admob module the
// result is -1. Callers compare two readings, so a view's appearance counts as a change as well.
// States must stay below 99 to remain distinct.
std::int64_t AppRun::adViewStates() const {
    kalimo::Firebase* host = kalimo::Firebase::existingInstance();
    const auto* admob =
        host != nullptr
            ? dynamic_cast<const kalimo::Admob*>(host->existingModule(kalimo::ModuleType::Admob))
            : nullptr;
    if (admob == nullptr) {
        return -1;
    }
    const auto code = [](const auto* view) {
        return view != nullptr ? static_cast<std::int64_t>(view->getState()) : 99;
    };
    return code(admob->bannerView()) * 10000 + code(admob->interstitialView()) * 100 +
           code(admob->videoView());
}

std::uint64_t AppRun::adStandInAllocations() const {
    return presenter_->allocations;
}

SceneBase* AppRun::layer() const {
    return SceneBase::running();
}

std::string AppRun::sceneName() const {
    const SceneBase* l = layer();
    return l != nullptr ? l->sceneName() : "";
}

// With no running scene the state is -1.
std::int64_t AppRun::state() const {
    const SceneBase* l = layer();
    return l != nullptr ? l->sceneState() : -1;
}

// Finds the item by the part before the first dot, then goes one level down the tree for each
// number after it. An unknown name or an index past the end gives null.
engine::Node* AppRun::item(const std::string& name) const {
    const SceneBase* l = layer();
    if (l == nullptr) {
        return nullptr;
    }
    std::size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    for (const auto& [itemName, tree] : l->inspector().items()) {
        if (itemName != base) {
            continue;
        }
        // "tileSprites.2.3": row 2, column 3.
        const inspect::ItemTree* at = &tree;
        while (dot != std::string::npos) {
            const std::size_t next = name.find('.', dot + 1);
            // stoul stops at the next dot, so "tileSprites.2.3" yields 2 from "2.3", then 3 from
            // "3", after which dot is npos and the loop ends. A part that does not start with a
            // number throws.
            const auto index = static_cast<std::size_t>(std::stoul(name.substr(dot + 1)));
            if (index >= at->children.size()) {
                return nullptr;
            }
            at = &at->children[index];
            dot = next;
        }
        return at->node;
    }
    return nullptr;
}

// Flags read as 1 or 0. A missing field and one of another type both read as 0, so a caller cannot
// tell them from a real zero.
double AppRun::field(const std::string& name) const {
    const SceneBase* l = layer();
    if (l == nullptr) {
        return 0.0;
    }
    const auto fields = l->inspector().fields();
    const auto it = fields.find(name);
    return it != fields.end() && it->is_number()    ? it->get<double>()
           : it != fields.end() && it->is_boolean() ? (it->get<bool>() ? 1.0 : 0.0)
                                                    : 0.0;
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame: maxFrames 2 means at most two frames and three tests.
bool AppRun::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) {
            return true;
        }
        engine::Offscreen::step(1);
    }
    return pred();
}

bool AppRun::runUntilScene(const std::string& name, int maxFrames) {
    return runUntil([&] { return sceneName() == name; }, maxFrames);
}

bool AppRun::tap(const std::string& name) {
    const engine::Node* node = item(name);
    if (node == nullptr || !node->isVisibleInTree()) {
        return false;
    }
    // Taken once, so the release lands where the press did even if the item moves in between.
    const engine::Vec2 at = worldCentre(*node);
    engine::Offscreen::touchDown(0, at);
    engine::Offscreen::step(1);
    engine::Offscreen::touchUp(0, at);
    engine::Offscreen::step(1);
    return true;
}

// A node's position is given in its parent's space, so the parent converts it; a node without a
// parent uses its position as it is.
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace scenes
