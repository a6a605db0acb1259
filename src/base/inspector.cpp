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

}  // namespace inspect
