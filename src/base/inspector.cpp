/*
 * Answers queries by calling the stored readers, so a result holds the values of that moment and
 * the objects registered by reference must still be alive.
 */
#include "base/inspector.h"

namespace inspect {

nlohmann::json Registry::fields() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, read] : fields_) {
        out[name] = read();
    }
    return out;
}

std::vector<std::pair<std::string, ItemTree>> Registry::items() const {
    std::vector<std::pair<std::string, ItemTree>> out;
    out.reserve(items_.size());
    for (const auto& [name, read] : items_) {
        out.emplace_back(name, read());
    }
    return out;
}

std::optional<nlohmann::json> Registry::fieldNamed(const std::string& name) const {
    // Searched backwards because in fields() a later registration overwrites an earlier one of the
    // same name; both then agree.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (it->first == name) {
            return it->second();
        }
    }
    return std::nullopt;
}

std::vector<ItemTree> Registry::itemsNamed(const std::string& name) const {
    std::vector<ItemTree> out;
    for (const auto& [itemName, read] : items_) {
        if (itemName == name) {
            out.push_back(read());
        }
    }
    return out;
}

}  // namespace inspect
