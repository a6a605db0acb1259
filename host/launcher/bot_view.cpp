/*
 * Answers the bot's questions about the running game by reading the current scene, the overlay,
 * the rules' globals and the ad network. Nothing is kept between calls: each one looks the scene
 * up again, so a point or state holds only for the moment it was read. Names are resolved to nodes
 * first and then to a point on the visible screen, and an empty result covers each reason why
 * there is nothing to press.
 */
#include "bot_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "adsdk/network.h"
#include "app/scene_base.h"
#include "engine/director.h"
#include "engine/node.h"
#include "rules/plom_define.h"
#include "script/script.h"

namespace launcher::bot_view {

namespace {

// Depth first, testing a node before its children, so with duplicate names the first in that order
// wins.
engine::Node* findNamed(engine::Node& node, const std::string& name) {
    if (node.getName() == name) {
        return &node;
    }
    for (engine::Node* child : node.getChildren()) {
        if (engine::Node* found = findNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The scene's items come before the overlay, so a scene item hides an overlay node of the same
// name. Entries marked as arrays are passed over. A matching item ends the search even if its node
// is null, which pressPoint() tests for.
engine::Node* itemNode(const std::string& name) {
    if (const SceneBase* scene = SceneBase::running()) {
        for (const auto& [itemName, tree] : scene->inspector().items()) {
            if (itemName == name && !tree.isArray) {
                return tree.node;
            }
        }
    }
    return findNamed(engine::Director::instance().overlay(), name);
}

// FNV-1a over the values, one at a time.
struct Hash {
    std::uint64_t h = 1469598103934665603ULL;
    void add(std::int64_t v) {
        // Eight bytes, lowest first. Each step mixes into the last, so the same values added in
        // another order give another hash.
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    }
};

}  // namespace

std::string sceneName() {
    const SceneBase* scene = SceneBase::running();
    return scene != nullptr ? scene->sceneName() : "";
}

// 0 also stands for no scene; sceneName() tells the two apart.
std::int64_t sceneState() {
    const SceneBase* scene = SceneBase::running();
    return scene != nullptr ? scene->sceneState() : 0;
}

std::optional<engine::Vec2> pressPoint(const std::string& name) {
    engine::Node* node = itemNode(name);
    if (node == nullptr || !node->isVisibleInTree() || !node->isRunning()) {
        return std::nullopt;
    }
    // The same measure as the dump's items: the content's centre and size through the
    // world transform.
    const engine::Affine world = node->nodeToWorldTransform();
    const engine::Size content = node->getContentSize();
    const engine::Vec2 c = world.apply({content.width * 0.5f, content.height * 0.5f});
    // The length of the (a, b) pair is the scale along the width whatever the rotation: a = 0, b =
    // 2 turns a width of 50 into 100.
    const float w = content.width * std::hypot(world.a, world.b);
    const float h = content.height * std::hypot(world.c, world.d);
    const engine::Size screen = engine::Director::instance().visibleSize();
    // Clipping to the screen moves the point onto the visible part: a button centred at x = 10 and
    // 100 wide spans -40 to 60, is cut to 0 to 60 and is pressed at 30.
    const float x0 = std::max(0.0f, c.x - w * 0.5f);
    const float x1 = std::min(screen.width, c.x + w * 0.5f);
    const float y0 = std::max(0.0f, c.y - h * 0.5f);
    const float y1 = std::min(screen.height, c.y + h * 0.5f);
    // Crossed edges mean that no part lies on the screen.
    if (x0 > x1 || y0 > y1) {
        return std::nullopt;
    }
    return engine::Vec2{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
}

bool shows(const std::string& name) {
    return pressPoint(name).has_value();
}

std::optional<engine::Vec2> slotCentre(int slot) {
    const SceneBase* scene = SceneBase::running();
    if (scene == nullptr || slot < 0 || slot >= bots::kSlots) {
        return std::nullopt;
    }
    // 6 rows of 6 [x, y], read the way a script's drag reads them (that one value only).
    const std::optional<nlohmann::json> centres = scene->inspector().fieldNamed("slotCenters");
    if (!centres) {
        return std::nullopt;
    }
    // The lookup path is "row.column": with 6 columns slot 15 becomes "2.3".
    const std::optional<nlohmann::json> p =
        script::lookup(*centres, std::to_string(slot / PLOMDefine::COLS) + "." +
                                     std::to_string(slot % PLOMDefine::COLS));
    // The shape is checked first because get() on a value that is not a number throws.
    if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
        return std::nullopt;
    }
    return engine::Vec2{(*p)[0].get<float>(), (*p)[1].get<float>()};
}

std::optional<FullScreenAd> fullScreenAd() {
    const adsdk::ScreenState screen = adsdk::Network::instance().screen();
    if (!screen.fullScreen) {
        return std::nullopt;
    }
    return FullScreenAd{screen.fullScreen->kind == adsdk::AdKind::RewardedVideo,
                        screen.fullScreen->shownFor, screen.fullScreen->videoDuration};
}

std::uint64_t fingerprint() {
    Hash h;
    const SceneBase* scene = SceneBase::running();
    // The address makes a switch between two live scenes in the same state count as a change. It
    // differs from run to run, so compare fingerprints only within one process.
    h.add(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(scene)));
    h.add(sceneState());
    for (int r = 0; r < PLOMDefine::ROWS; ++r) {
        for (int c = 0; c < PLOMDefine::COLS; ++c) {
            // Doubling leaves the lowest bit for the coin mark, so value and mark cannot be
            // confused: 8 gives 16 without a coin and 17 with one.
            h.add(kiv_arrPlom_current[r][c] * 2 + (kiv_arrPlom_coin[r][c] ? 1 : 0));
        }
    }
    h.add(kiv_score);
    h.add(kiv_scoreNew);
    h.add(kiv_coin);
    h.add(kiv_coinValue1Remove);
    h.add(kiv_coinValue3Swap);
    // Only the ad's presence goes in. Its running time would change the fingerprint constantly and
    // hide a stuck ad.
    h.add(fullScreenAd().has_value() ? 1 : 0);
    return h.h;
}

}  // namespace launcher::bot_view
