// Settings: a key-value store of booleans kept in the writable directory (settings.json),
// written atomically on every change. A damaged file (not a JSON object of booleans, or
// over 64 KiB) is read as empty and kept aside next to it (FileUtils::keepAside). A write
// that fails (a full disk) is tried again at the next change and at flush().
// Depends on files.h. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Settings {
  public:
    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value);
    static bool hasKey(const std::string& key);
    static void removeKey(const std::string& key);
    // Every boolean key with its value, in key order.
    static std::vector<std::pair<std::string, bool>> entries();
    // Writes what a failed write left unsaved (the app going to the background may be its
    // last chance).
    static void flush();
    // Forgets what is in memory; the next call reads the file again (as after a restart).
    static void reload();
    // The file the store lives in.
    static std::string filePath();
};

}  // namespace engine
