// What a running scene shows to scripts and to the state dump: its number and flag fields
// and its named pictures, menu items and labels, under the names its code uses. A scene
// registers each one once, by reference, in its constructor; the values are read whenever
// a dump is taken, so later assignments (a picture built after registration) are seen.
// Depends on the engine's node types and nlohmann-json. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace inspect {

// A named picture, menu item or label, or an array (or grid) of them; null entries allowed.
struct ItemTree {
    engine::Node* node = nullptr;
    std::vector<ItemTree> children;
    bool isArray = false;
};

class Registry {
  public:
    // A number, flag or enumeration field, or a (nested) std::array / C array of them.
    template <class T>
    void field(const std::string& name, const T& ref) {
        fields_.emplace_back(name, [&ref] { return toJson(ref); });
    }
    // A computed value (a size of a container, a state that is not one field).
    void value(const std::string& name, std::function<nlohmann::json()> read) {
        fields_.emplace_back(name, std::move(read));
    }

    // A picture, menu item or label held in a pointer field; a (nested) array of them
    // appears as an array under its name (a 6 x 6 grid as rows of columns).
    template <class T>
    void item(const std::string& name, const T& ref) {
        items_.emplace_back(name, [&ref] { return toItems(ref); });
    }

    // Drops everything (a scene that rebuilds itself registers again).
    void clear() {
        fields_.clear();
        items_.clear();
    }

    // The fields as one JSON object, by name.
    nlohmann::json fields() const;
    // The items by name, in registration order.
    std::vector<std::pair<std::string, ItemTree>> items() const;

    // One field or computed value, read alone: the one registered last under the name, as
    // fields() shows it; empty when there is none. A check reads this once a frame, so only
    // the value asked for is built.
    std::optional<nlohmann::json> fieldNamed(const std::string& name) const;
    // The items registered under the name, in registration order (one, as a rule).
    std::vector<ItemTree> itemsNamed(const std::string& name) const;

  private:
    template <class T>
    static nlohmann::json toJson(const T& v) {
        if constexpr (std::is_array_v<T>) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : v) {
                out.push_back(toJson(e));
            }
            return out;
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : v) {
                out.push_back(toJson(e));
            }
            return out;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int64_t>(v);
        } else {
            static_assert(std::is_arithmetic_v<T>, "fields are numbers, flags or enumerations");
            return v;
        }
    }

    template <class T>
    static ItemTree toItems(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            return ItemTree{static_cast<engine::Node*>(v), {}, false};
        } else {
            ItemTree tree;
            tree.isArray = true;
            for (const auto& e : v) {
                tree.children.push_back(toItems(e));
            }
            return tree;
        }
    }

    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> fields_;
    std::vector<std::pair<std::string, std::function<ItemTree()>>> items_;
};

}  // namespace inspect
