#include "engine/settings.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/files.h"

namespace engine {

namespace {

struct Store {
    std::string loadedFrom;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
};

Store& store() {
    static Store s;
    return s;
}

// The store for the current writable directory, read on first use (and again when the
// directory changed).
Store& current() {
    Store& s = store();
    const std::string path = Settings::filePath();
    if (s.loaded && s.loadedFrom == path) {
        return s;
    }
    s.loaded = true;
    s.loadedFrom = path;
    s.values = nlohmann::json::object();
    std::string text;
    if (!FileUtils::readFile(path, text)) {
        return s;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
    } else {
        // Kept aside rather than overwritten by the next change, so nothing is lost.
        std::rename(path.c_str(), (path + ".damaged").c_str());
    }
    return s;
}

void save(Store& s) {
    FileUtils::writeFileAtomically(s.loadedFrom, s.values.dump(2) + "\n");
}

}  // namespace

std::string Settings::filePath() {
    return FileUtils::writablePath() + "settings.json";
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    const Store& s = current();
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_boolean()) {
        return defaultValue;
    }
    return it->get<bool>();
}

void Settings::setBool(const std::string& key, bool value) {
    Store& s = current();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_boolean() && it->get<bool>() == value) {
        return;
    }
    s.values[key] = value;
    save(s);
}

bool Settings::hasKey(const std::string& key) {
    return current().values.contains(key);
}

void Settings::removeKey(const std::string& key) {
    Store& s = current();
    if (s.values.erase(key) > 0) {
        save(s);
    }
}

std::vector<std::pair<std::string, bool>> Settings::entries() {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [key, value] : current().values.items()) {
        if (value.is_boolean()) {
            out.emplace_back(key, value.get<bool>());
        }
    }
    return out;
}

void Settings::reload() {
    store().loaded = false;
}

}  // namespace engine
