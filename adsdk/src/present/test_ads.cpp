/*
 * Draws the simulated network's ads as nodes in the engine's overlay. Each frame update() moves a
 * manual clock on, copies the network's screen state and brings banner strips and the full-screen
 * cover into line with it. Control flows back through one path: a touch on the close button asks
 * the network to close the ad, and the cover goes in a later frame once the state no longer lists
 * it. The node pointers kept here do not own anything, so each frame first checks that the root is
 * still attached before using them.
 */
#include "adsdk/test_ads.h"

#include <algorithm>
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

// May be called repeatedly: there is one presenter, and the check below keeps its update step from
// being scheduled twice.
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

// Harmless without a presenter, since deleting null does nothing. Afterwards instance() returns
// null until the next install().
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

// Compares addresses only and never reads through root, so a pointer to a destroyed node does no
// harm here.
bool TestAdPresenter::rootAttached() const {
    if (root == nullptr) {
        return false;
    }
    // Looked for among the overlay's children rather than asked of root, which an engine
    // reset may have destroyed; walked in place, without a copy of the list.
    bool found = false;
    engine::Director::instance().overlay().forEachChild(
        [&found, this](engine::Node& n) { found = found || &n == root; });
    return found;
}

TestAdPresenter::~TestAdPresenter() {
    engine::Director& director = engine::Director::instance();
    director.scheduler().unscheduleUpdate(this);
    // Modal mode is switched off only if this presenter switched it on; otherwise it belongs to
    // someone else.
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
        // Comes before the screen is read: advance() waits for events that have become due, so
        // their effect is visible in this same frame.
        net.advance(dt);
    }
    if (!rootAttached()) {
        // First frame, or the engine emptied its overlay: every node of ours is gone.
        root = engine::Director::instance().overlay().addChild(engine::Node::create(), 1000);
        // The old pointers are dropped, not removed from a parent, because they may point to
        // destroyed nodes. The sync calls below then build what is needed again under the new
        // root.
        bannerNodes.clear();
        fullScreenNode = nullptr;
        countdown = nullptr;
        madeModal = false;
    }
    // Fills the same member every frame so its storage is reused.
    net.screen(screen);
    syncBanners(screen);
    syncFullScreen(screen);
}

// Matches strips to banners by id in two passes, first removing the stale ones and then creating
// or moving the rest. Needs an attached root.
void TestAdPresenter::syncBanners(const ScreenState& shown) {
    const float screenHeight = engine::Director::instance().visibleSize().height;
    // The strips of banners no longer shown go; the others stay where they are in the map,
    // so a frame that changes nothing allocates nothing.
    for (auto it = bannerNodes.begin(); it != bannerNodes.end();) {
        const bool stays =
            std::any_of(shown.banners.begin(), shown.banners.end(),
                        [&](const ScreenState::Banner& b) { return b.id == it->first; });
        if (stays) {
            ++it;
        } else {
            it->second->removeFromParent();
            // erase() returns the next entry, which is why only the other branch advances the
            // iterator.
            it = bannerNodes.erase(it);
        }
    }
    for (const ScreenState::Banner& b : shown.banners) {
        // A new id gets a null entry here, and since this is a reference, the assignment further
        // down stores the node in the map.
        engine::Node*& node = bannerNodes[b.id];
        if (node == nullptr) {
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
    }
}

// Used both to place the button and to test touches, so the two cannot drift apart. It sits in the
// top right corner, inset by the margin on both sides.
engine::Rect TestAdPresenter::closeButtonRect() const {
    engine::Size s = engine::Director::instance().visibleSize();
    return {s.width - CLOSE_BUTTON_WIDTH - CLOSE_BUTTON_MARGIN,
            s.height - CLOSE_BUTTON_HEIGHT - CLOSE_BUTTON_MARGIN, CLOSE_BUTTON_WIDTH,
            CLOSE_BUTTON_HEIGHT};
}

// Called on every frame without a full-screen ad, so each step has to be harmless when repeated.
void TestAdPresenter::clearFullScreen() {
    if (fullScreenNode != nullptr) {
        fullScreenNode->removeFromParent();
        fullScreenNode = nullptr;
        // The label is a child of the cover and goes with it, so its pointer must not be kept.
        countdown = nullptr;
    }
    if (madeModal) {
        engine::Director::instance().setOverlayModal(false);
        madeModal = false;
    }
    shownUnit.clear();
}

// Builds the cover once, when an ad first appears, and afterwards touches only the countdown.
// Without an ad it takes everything down.
void TestAdPresenter::syncFullScreen(const ScreenState& shown) {
    if (!shown.fullScreen) {
        clearFullScreen();
        return;
    }
    const ScreenState::FullScreen& f = *shown.fullScreen;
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
            // A value the countdown never reaches, so the first comparison below always sets the
            // text.
            countdownSeconds = -1;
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
        // Works out the button's place at the time of the touch. One hit is enough, so the
        // remaining touches are skipped; the call only queues the close and leaves the cover to
        // syncFullScreen().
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
        // If the overlay is modal already, madeModal stays false and clearFullScreen() will leave
        // that mode alone.
        if (!director.isOverlayModal()) {
            director.setOverlayModal(true);
            madeModal = true;
        }
    }
    // Null for an interstitial, which has no reward to count down to.
    if (countdown != nullptr) {
        // Made only when the whole seconds left change: the text is longer than a string
        // keeps without allocating.
        const double left = f.videoDuration - f.shownFor;
        // Rounded up so that 0 appears only when the time is over: a 5 second video shown for 0.8
        // seconds has 4.2 left and reads 5. Past the end the negative rest is held at 0, which
        // selects the reward text.
        const int seconds = left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
        if (seconds != countdownSeconds) {
            countdownSeconds = seconds;
            countdown->setString(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                             : "Reward earned - close the video");
        }
    }
}

}  // namespace adsdk
