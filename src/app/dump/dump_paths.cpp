// The dump for a check: only what its paths read. A check is evaluated once a frame while
// an `until` waits, so the registries' entries, the globals and the pictures are looked up
// by name instead of all being built.
#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/dump/dump_parts.h"
#include "app/dump/state_dump.h"
#include "app/scene_base.h"

namespace state_dump {

namespace {

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

// Builds the entry a path of two or more parts names into its section; false for the
// sections that are only ever built whole.
bool addEntry(nlohmann::json& out, const std::vector<std::string>& parts) {
    const std::string& key = parts[0];
    const std::string& name = parts[1];
    const SceneBase* scene = SceneBase::running();
    std::optional<nlohmann::json> entry;
    if (key == "ads") {
        if (name == "requests") {
            return false;
        }
        out[key] = ads(false);
        return true;
    }
    if (key == "fields") {
        entry = scene != nullptr ? scene->inspector().fieldNamed(name) : std::nullopt;
    } else if (key == "globals") {
        entry = global(name);
    } else if (key == "labels") {
        entry = label(scene, name);
    } else if (key == "items") {
        // A second path into the same array of pictures may go on to another entry of it.
        const bool again = out.contains(key) && out[key].contains(name);
        const std::span<const std::string> rest(parts.begin() + 2, parts.end());
        entry = item(scene, name, again ? std::span<const std::string>() : rest);
    } else {
        return false;
    }
    nlohmann::json& section = out[key];
    if (!section.is_object()) {
        section = nlohmann::json::object();
    }
    if (entry) {
        section[name] = std::move(*entry);
    }
    return true;
}

}  // namespace

std::optional<std::size_t> pathIndex(const std::string& part) {
    if (part.empty() || part.size() >= 10 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::stoul(part));
}

nlohmann::json forPaths(const std::vector<std::string>& paths) {
    nlohmann::json out = nlohmann::json::object();
    std::set<std::string> whole;  // the sections `out` holds as take() builds them
    for (const std::string& path : paths) {
        const std::vector<std::string> parts = split(path);
        if (whole.contains(parts.front())) {
            continue;
        }
        if (parts.size() >= 2 && addEntry(out, parts)) {
            continue;
        }
        nlohmann::json section = take({parts.front()});
        for (auto& [key, value] : section.items()) {
            whole.insert(key);
            out[key] = std::move(value);
        }
    }
    return out;
}

}  // namespace state_dump
