#include "engine/settings.h"

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

struct Store {
    std::string loadedFrom;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    // A damaged file that could not be moved aside: it is kept as it is, unsaved over.
    bool keepFile = false;
    // The last write failed: memory holds more than the file.
    bool unsaved = false;
};

Store& store() {
    static Store s;
    return s;
}

// A few booleans take well under a kilobyte; anything this large is not ours.
constexpr long long kMaxFileBytes = 64 * 1024;

// Why the file's text is not a store of booleans, or nullptr when it is one.
const char* damage(const std::string& text, nlohmann::json& parsed) {
    parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return "not JSON";
    }
    if (!parsed.is_object()) {
        return "not a JSON object";
    }
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_boolean()) {
            return "a value that is not true or false";
        }
    }
    return nullptr;
}

// The store for the current writable directory, read on first use (and again when the
// directory changed). A damaged file reads as empty and is kept aside, never overwritten.
Store& currentStore() {
    Store& s = store();
    const std::string path = Settings::filePath();
    if (s.loaded && s.loadedFrom == path) {
        return s;
    }
    s.loaded = true;
    s.loadedFrom = path;
    s.values = nlohmann::json::object();
    s.keepFile = false;
    const long long size = FileUtils::fileSize(path);
    if (size < 0) {
        return s;
    }
    std::string text;
    nlohmann::json parsed;
    const char* why = "too large";
    if (size <= kMaxFileBytes) {
        why = FileUtils::readFile(path, text) ? damage(text, parsed) : "unreadable";
    }
    if (why == nullptr) {
        s.values = std::move(parsed);
        return s;
    }
    const std::string aside = FileUtils::keepAside(path);
    s.keepFile = aside.empty();
    logProblem("settings " + path + ": " + why + ", read as empty; " +
               (aside.empty() ? "left in place, not saved over" : "kept as " + aside));
    return s;
}

void save(Store& s) {
    if (s.keepFile) {
        return;
    }
    const bool written = FileUtils::writeFileAtomically(s.loadedFrom, s.values.dump(2) + "\n");
    if (!written && !s.unsaved) {
        logProblem("settings " + s.loadedFrom +
                   ": cannot be written, tried again at the next change");
    }
    s.unsaved = !written;
}

}  // namespace

std::string Settings::filePath() {
    return FileUtils::writablePath() + "settings.json";
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    const Store& s = currentStore();
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_boolean()) {
        return defaultValue;
    }
    return it->get<bool>();
}

void Settings::setBool(const std::string& key, bool value) {
    Store& s = currentStore();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->is_boolean() && it->get<bool>() == value && !s.unsaved) {
        return;
    }
    s.values[key] = value;
    save(s);
}

void Settings::flush() {
    Store& s = store();
    if (s.loaded && s.unsaved) {
        save(s);
    }
}

bool Settings::hasKey(const std::string& key) {
    return currentStore().values.contains(key);
}

void Settings::removeKey(const std::string& key) {
    Store& s = currentStore();
    if (s.values.erase(key) > 0) {
        save(s);
    }
}

std::vector<std::pair<std::string, bool>> Settings::entries() {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [key, value] : currentStore().values.items()) {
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
