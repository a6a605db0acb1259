// The named pictures, menu items and labels of the running scene and of the overlay.
#include <cmath>
#include <functional>
#include <string>

#include "app/dump/dump_parts.h"
#include "app/scene_base.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace state_dump {

namespace {

// Resource paths as the picture tables name them ("Game/pause.png").
std::string resourcePath(const std::string& path) {
    const std::string root = engine::FileUtils::resourceRoot();
    if (!root.empty() && path.compare(0, root.size(), root) == 0) {
        return path.substr(root.size());
    }
    return path;
}

std::string imageOf(const engine::Node& node) {
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        return resourcePath(item->normalImage());
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        return resourcePath(sprite->imagePath());
    }
    return "";
}

nlohmann::json itemJson(const engine::Node& node) {
    const engine::Affine world = node.nodeToWorldTransform();
    const engine::Size content = node.getContentSize();
    const engine::Vec2 centre = world.apply({content.width * 0.5f, content.height * 0.5f});
    // The on-screen size: the content scaled by every ancestor, before rotation.
    const float sx = std::hypot(world.a, world.b);
    const float sy = std::hypot(world.c, world.d);
    return {
        {"x", centre.x},
        {"y", centre.y},
        {"w", content.width * sx},
        {"h", content.height * sy},
        {"visible", node.isVisibleInTree() && node.isRunning()},
        {"image", imageOf(node)},
        {"rotation", node.getRotation()},
        {"scale", node.getScale()},
        {"opacity", node.getOpacity()},
    };
}

nlohmann::json labelJson(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        return label->getString();
    }
    return nullptr;
}

// Both trees of one registered entry; `hasLabel` tells whether any label was among them.
void convert(const inspect::ItemTree& tree, nlohmann::json& item, nlohmann::json& label,
             bool& hasLabel) {
    if (tree.isArray) {
        item = nlohmann::json::array();
        label = nlohmann::json::array();
        for (const inspect::ItemTree& child : tree.children) {
            nlohmann::json i, l;
            convert(child, i, l, hasLabel);
            item.push_back(std::move(i));
            label.push_back(std::move(l));
        }
        return;
    }
    item = tree.node != nullptr ? itemJson(*tree.node) : nlohmann::json(nullptr);
    label = labelJson(tree.node);
    hasLabel = hasLabel || !label.is_null();
}

void collectNamed(engine::Node& node, const std::function<void(engine::Node&)>& fn) {
    if (!node.getName().empty()) {
        fn(node);
    }
    for (engine::Node* child : node.getChildren()) {
        collectNamed(*child, fn);
    }
}

}  // namespace

void items(const SceneBase* scene, nlohmann::json& items, nlohmann::json& labels) {
    items = nlohmann::json::object();
    labels = nlohmann::json::object();
    if (scene != nullptr) {
        for (const auto& [name, tree] : scene->inspector().items()) {
            nlohmann::json item, label;
            bool hasLabel = false;
            convert(tree, item, label, hasLabel);
            items[name] = std::move(item);
            if (hasLabel) {
                labels[name] = std::move(label);
            }
        }
    }
    // The overlay's platform pieces (test ads, consent form, leaderboard) by their names.
    collectNamed(engine::Director::instance().overlay(), [&](engine::Node& node) {
        items[node.getName()] = itemJson(node);
        if (nlohmann::json label = labelJson(&node); !label.is_null()) {
            labels[node.getName()] = std::move(label);
        }
    });
}

}  // namespace state_dump
