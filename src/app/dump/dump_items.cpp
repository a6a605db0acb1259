// The named pictures, menu items and labels of the running scene and of the overlay.
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

nlohmann::json itemTreeJson(const inspect::ItemTree& tree) {
    if (tree.isArray) {
        nlohmann::json out = nlohmann::json::array();
        for (const inspect::ItemTree& child : tree.children) {
            out.push_back(itemTreeJson(child));
        }
        return out;
    }
    return tree.node != nullptr ? itemJson(*tree.node) : nlohmann::json(nullptr);
}

// The labels' texts of one registered entry; `hasLabel` tells whether any label was among them.
nlohmann::json labelTreeJson(const inspect::ItemTree& tree, bool& hasLabel) {
    if (tree.isArray) {
        nlohmann::json out = nlohmann::json::array();
        for (const inspect::ItemTree& child : tree.children) {
            out.push_back(labelTreeJson(child, hasLabel));
        }
        return out;
    }
    nlohmann::json label = labelJson(tree.node);
    hasLabel = hasLabel || !label.is_null();
    return label;
}

// The entry as itemTreeJson has it wherever `rest` (the path inside it) can lead; of an
// array only the entry the path goes on to is built, the others stand as null so that
// indices, `length` and `last` read the same.
nlohmann::json itemAlong(const inspect::ItemTree& tree, std::span<const std::string> rest) {
    if (!tree.isArray || rest.empty()) {
        return itemTreeJson(tree);
    }
    const std::size_t count = tree.children.size();
    std::size_t next = count;  // none
    if (rest.front() == "last") {
        if (count > 0) {
            next = count - 1;
        }
    } else if (const std::optional<std::size_t> index = pathIndex(rest.front())) {
        next = *index;
    }
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(i == next ? itemAlong(tree.children[i], rest.subspan(1))
                                : nlohmann::json(nullptr));
    }
    return out;
}

void collectNamed(engine::Node& node, const std::function<void(engine::Node&)>& fn) {
    if (!node.getName().empty()) {
        fn(node);
    }
    for (engine::Node* child : node.getChildren()) {
        collectNamed(*child, fn);
    }
}

// The overlay's node the dump shows under the name: the last in tree order (of the labels
// only, for the labels' texts).
void lastNamed(engine::Node& node, const std::string& name, bool labelsOnly, engine::Node*& found) {
    if (node.getName() == name &&
        (!labelsOnly || dynamic_cast<const engine::Label*>(&node) != nullptr)) {
        found = &node;
    }
    for (engine::Node* child : node.getChildren()) {
        lastNamed(*child, name, labelsOnly, found);
    }
}

engine::Node* overlayNamed(const std::string& name, bool labelsOnly) {
    engine::Node* found = nullptr;
    if (!name.empty()) {
        lastNamed(engine::Director::instance().overlay(), name, labelsOnly, found);
    }
    return found;
}

}  // namespace

std::optional<nlohmann::json> item(const SceneBase* scene, const std::string& name,
                                   std::span<const std::string> rest) {
    // The overlay's pieces stand over the scene's entries of the same name, as in items().
    if (const engine::Node* node = overlayNamed(name, false)) {
        return itemJson(*node);
    }
    if (scene != nullptr) {
        const std::vector<inspect::ItemTree> trees = scene->inspector().itemsNamed(name);
        if (!trees.empty()) {
            return itemAlong(trees.back(), rest);
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::json> label(const SceneBase* scene, const std::string& name) {
    if (const engine::Node* node = overlayNamed(name, true)) {
        return labelJson(node);
    }
    if (scene != nullptr) {
        const std::vector<inspect::ItemTree> trees = scene->inspector().itemsNamed(name);
        for (auto it = trees.rbegin(); it != trees.rend(); ++it) {
            bool hasLabel = false;
            nlohmann::json text = labelTreeJson(*it, hasLabel);
            if (hasLabel) {
                return text;
            }
        }
    }
    return std::nullopt;
}

void items(const SceneBase* scene, nlohmann::json& items, nlohmann::json& labels) {
    items = nlohmann::json::object();
    labels = nlohmann::json::object();
    if (scene != nullptr) {
        for (const auto& [name, tree] : scene->inspector().items()) {
            bool hasLabel = false;
            nlohmann::json label = labelTreeJson(tree, hasLabel);
            items[name] = itemTreeJson(tree);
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
