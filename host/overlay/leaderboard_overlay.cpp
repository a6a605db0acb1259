/*
 * Puts a text panel over the whole screen through the director's overlay and takes it down again
 * on a touch or the back key. Showing first closes the panel that may be up, builds the new node
 * tree, remembers the overlay's modal state and switches it to modal. Closing finds the panel by
 * its tag, removes it and puts the remembered state back. That state lives in one variable, so it
 * is only right while at most one panel is open.
 */
#include "host/leaderboard_overlay.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"

namespace host {

namespace {

constexpr engine::Color kDim{0, 0, 0, 170};
constexpr engine::Color kPanel{28, 32, 48, 235};
constexpr engine::Color kTitle{255, 214, 90, 255};
constexpr engine::Color kHint{170, 176, 196, 255};
// Monospaced, so that the ranks and scores line up.
constexpr const char* kFont = "Courier New";
// Marks the panel among the overlay's children (test ads and the consent form live there too).
constexpr int kPanelTag = 0x1eade;

// The overlay's modal state before the panel opened (a test ad may be showing).
bool g_wasModal = false;

// A newline at the end of the text adds no empty line, and an empty text gives no lines at all:
// "A\nB\n" yields "A" and "B".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void showLeaderboardOverlay(const std::string& text) {
    // Has to come before the modal state is read below: with an old panel still open, its own
    // modal flag would be remembered and stay set after closing.
    closeLeaderboardOverlay();
    engine::Director& director = engine::Director::instance();
    const engine::Size screen = director.visibleSize();
    std::vector<std::string> lines = linesOf(text);
    lines.emplace_back();
    lines.emplace_back("Tap to close");

    auto dim = engine::ColorLayer::create(kDim, screen.width, screen.height);
    // The tighter of width and height decides, with 12 as the floor: 480 x 800 gives min(20, 20) =
    // 20, and 720 x 1280 gives min(30, 32) = 30.
    const float fontSize = std::max(12.0f, std::min(screen.width / 24.0f, screen.height / 40.0f));
    const float lineHeight = fontSize * 1.5f;
    const float panelWidth = screen.width * 0.9f;
    // One line height more than the lines need, which leaves the first position one line height
    // below the top edge and the last one above the bottom. Five lines of height 30 give 180, with
    // y running 150, 120, 90, 60, 30.
    const float panelHeight = lineHeight * static_cast<float>(lines.size() + 1);
    auto panel = engine::ColorLayer::create(kPanel, panelWidth, panelHeight);
    panel->setPosition((screen.width - panelWidth) * 0.5f, (screen.height - panelHeight) * 0.5f);

    float y = panelHeight - lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto label = engine::Label::create(lines[i], kFont, fontSize);
        label->setTextColor(i == 0 ? kTitle : i + 1 == lines.size() ? kHint : engine::WHITE);
        label->setPosition(panelWidth * 0.5f, y);
        panel->addChild(std::move(label));
        y -= lineHeight;
    }
    dim->addChild(std::move(panel));

    auto touches = std::make_unique<engine::TouchListener>();
    touches->onTouchesEnded = [](const std::vector<engine::Touch>&) { closeLeaderboardOverlay(); };
    dim->addTouchListener(std::move(touches));
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onKeyReleased = [](int keyCode) {
        if (keyCode == engine::KEY_BACK) {
            closeLeaderboardOverlay();
        }
    };
    dim->addKeyListener(std::move(keys));

    // The tag is what closing searches for; the name is the key under which the state dump lists
    // the panel. Both are set before the node is moved into the overlay.
    dim->setTag(kPanelTag);
    dim->setName("leaderboardPanel");
    g_wasModal = director.isOverlayModal();
    director.overlay().addChild(std::move(dim), 1000);
    director.setOverlayModal(true);
}

void closeLeaderboardOverlay() {
    engine::Node* panel = leaderboardOverlay();
    // With no panel there is nothing to restore, so a repeated close leaves the modal state alone.
    if (panel == nullptr) {
        return;
    }
    panel->removeFromParent();
    engine::Director::instance().setOverlayModal(g_wasModal);
}

// Looked up each time rather than kept: an engine reset drops the overlay's children.
engine::Node* leaderboardOverlay() {
    for (engine::Node* child : engine::Director::instance().overlay().getChildren()) {
        if (child->getTag() == kPanelTag) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace host
