#include "adsdk/test_ads.h"

#include <cmath>
#include <string>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"

namespace adsdk {

namespace {

constexpr engine::Color kBannerFill{255, 214, 0, 255};
constexpr engine::Color kBannerText{40, 40, 40, 255};
constexpr engine::Color kCover{24, 28, 40, 240};
constexpr engine::Color kButton{230, 230, 230, 255};
constexpr const char* kFont = "Arial";

// Deleted only by uninstall(): at exit the engine may already be gone.
TestAdPresenter*& slot() {
    static TestAdPresenter* presenter = nullptr;
    return presenter;
}

std::unique_ptr<engine::Label> label(const std::string& text, float size, engine::Color color) {
    auto l = engine::Label::create(text, kFont, size);
    l->setTextColor(color);
    return l;
}

}  // namespace

TestAdPresenter* TestAdPresenter::install() {
    if (slot() == nullptr) {
        slot() = new TestAdPresenter();
    }
    // An engine reset drops every per-frame step; installing again brings ours back.
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    if (!scheduler.isUpdateScheduled(slot())) {
        scheduler.scheduleUpdate(slot(), PRIORITY, false);
    }
    return slot();
}

void TestAdPresenter::uninstall() {
    delete slot();
    slot() = nullptr;
}

TestAdPresenter* TestAdPresenter::instance() {
    return slot();
}

TestAdPresenter::TestAdPresenter() {
    engine::Director::instance().scheduler().scheduleUpdate(this, PRIORITY, false);
}

bool TestAdPresenter::rootAttached() const {
    if (root == nullptr) {
        return false;
    }
    for (engine::Node* n : engine::Director::instance().overlay().getChildren()) {
        if (n == root) {
            return true;
        }
    }
    return false;
}

TestAdPresenter::~TestAdPresenter() {
    engine::Director& director = engine::Director::instance();
    director.scheduler().unscheduleUpdate(this);
    if (madeModal) {
        director.setOverlayModal(false);
    }
    // The overlay may have been emptied by an engine reset already.
    if (rootAttached()) {
        root->removeFromParent();
    }
}

void TestAdPresenter::update(float dt) {
    Network& net = Network::instance();
    if (net.options().manualClock) {
        net.advance(dt);
    }
    if (!rootAttached()) {
        // First frame, or the engine emptied its overlay: every node of ours is gone.
        root = engine::Director::instance().overlay().addChild(engine::Node::create(), 1000);
        bannerNodes.clear();
        fullScreenNode = nullptr;
        countdown = nullptr;
        madeModal = false;
    }
    ScreenState screen = net.screen();
    syncBanners(screen);
    syncFullScreen(screen);
}

void TestAdPresenter::syncBanners(const ScreenState& screen) {
    const float screenHeight = engine::Director::instance().visibleSize().height;
    std::map<std::uint64_t, engine::Node*> kept;
    for (const ScreenState::Banner& b : screen.banners) {
        engine::Node* node = nullptr;
        auto it = bannerNodes.find(b.id);
        if (it != bannerNodes.end()) {
            node = it->second;
            bannerNodes.erase(it);
        } else {
            auto strip = engine::ColorLayer::create(kBannerFill, static_cast<float>(b.width),
                                                    static_cast<float>(b.height));
            const float w = static_cast<float>(b.width);
            const float h = static_cast<float>(b.height);
            auto title = label("Test banner", h * 0.34f, kBannerText);
            title->setPosition(w * 0.5f, h * 0.68f);
            strip->addChild(std::move(title));
            auto unit = label(b.adUnitId, h * 0.22f, kBannerText);
            unit->setPosition(w * 0.5f, h * 0.27f);
            strip->addChild(std::move(unit));
            strip->setName("testBanner");
            node = root->addChild(std::move(strip));
        }
        // MoveTo gives the top left corner from the top of the screen; layers sit by their
        // bottom left corner with y up.
        node->setPosition(static_cast<float>(b.x),
                          screenHeight - static_cast<float>(b.y) - static_cast<float>(b.height));
        kept[b.id] = node;
    }
    for (auto& [id, node] : bannerNodes) {
        node->removeFromParent();
    }
    bannerNodes = std::move(kept);
}

engine::Rect TestAdPresenter::closeButtonRect() const {
    engine::Size s = engine::Director::instance().visibleSize();
    return {s.width - CLOSE_BUTTON_WIDTH - CLOSE_BUTTON_MARGIN,
            s.height - CLOSE_BUTTON_HEIGHT - CLOSE_BUTTON_MARGIN, CLOSE_BUTTON_WIDTH,
            CLOSE_BUTTON_HEIGHT};
}

void TestAdPresenter::clearFullScreen() {
    if (fullScreenNode != nullptr) {
        fullScreenNode->removeFromParent();
        fullScreenNode = nullptr;
        countdown = nullptr;
    }
    if (madeModal) {
        engine::Director::instance().setOverlayModal(false);
        madeModal = false;
    }
    shownUnit.clear();
}

void TestAdPresenter::syncFullScreen(const ScreenState& screen) {
    if (!screen.fullScreen) {
        clearFullScreen();
        return;
    }
    const ScreenState::FullScreen& f = *screen.fullScreen;
    if (fullScreenNode == nullptr) {
        engine::Director& director = engine::Director::instance();
        engine::Size size = director.visibleSize();
        auto cover = engine::ColorLayer::create(kCover, size.width, size.height);
        const bool video = f.kind == AdKind::RewardedVideo;
        auto title = label(video ? "Test rewarded video" : "Test interstitial", size.width * 0.07f,
                           engine::WHITE);
        title->setPosition(size.width * 0.5f, size.height * 0.6f);
        cover->addChild(std::move(title));
        auto unit = label(f.adUnitId, size.width * 0.035f, engine::WHITE);
        unit->setPosition(size.width * 0.5f, size.height * 0.52f);
        cover->addChild(std::move(unit));
        if (video) {
            countdown = cover->addChild(label("", size.width * 0.05f, engine::WHITE));
            countdown->setName("testAdCountdown");
            countdown->setPosition(size.width * 0.5f, size.height * 0.42f);
        }
        engine::Rect r = closeButtonRect();
        auto button = engine::ColorLayer::create(kButton, r.size.width, r.size.height);
        button->setPosition(r.origin.x, r.origin.y);
        auto text = label("Close", r.size.height * 0.45f, kBannerText);
        text->setPosition(r.size.width * 0.5f, r.size.height * 0.5f);
        button->addChild(std::move(text));
        button->setName("testAdClose");
        cover->addChild(std::move(button));
        cover->setName("testAd");

        auto touches = std::make_unique<engine::TouchListener>();
        touches->onTouchesEnded = [this](const std::vector<engine::Touch>& list) {
            engine::Rect close = closeButtonRect();
            for (const engine::Touch& t : list) {
                if (close.contains(t.location)) {
                    Network::instance().closeFullScreen();
                    return;
                }
            }
        };
        cover->addTouchListener(std::move(touches));
        fullScreenNode = root->addChild(std::move(cover));
        shownUnit = f.adUnitId;
        if (!director.isOverlayModal()) {
            director.setOverlayModal(true);
            madeModal = true;
        }
    }
    if (countdown != nullptr) {
        double left = f.videoDuration - f.shownFor;
        countdown->setString(
            left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                       : "Reward earned - close the video");
    }
}

}  // namespace adsdk
