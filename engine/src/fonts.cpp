/*
 * Turns a font name into a file on the disk, and a file with a point size into an open SDL_ttf
 * font. The result of resolve() is meant for open(), which answers an empty one with null. Both
 * remember their answers until the process ends, failures included, so a bad font is not searched
 * for and logged again for every label. Neither cache has a lock, so calls must not overlap on two
 * threads.
 */
#include "fonts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <utility>

#include "engine/log.h"

namespace engine::fonts {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct Family {
    // Compared with the lowered request, so a capital letter here would never match.
    const char* name;   // lower case
    const char* files;  // candidates, ';'-separated
};

// Metric-compatible stand-ins from fonts-liberation, DejaVu from fonts-dejavu-core.
constexpr Family kFamilies[] = {
    {"arial",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf;"
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"helvetica", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
    {"times new roman", "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"},
    {"courier new", "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"},
};
constexpr const char* kFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// Open for the life of the process (labels keep the pointers); closed at its end.
struct FontCache {
    // The size is part of the key because a font is opened at one size; a null value records a
    // failed opening.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~FontCache() {
        for (auto& [key, font] : fonts) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
        // Comes after the loop, since fonts must be closed while SDL_ttf is still running.
        if (TTF_WasInit() != 0) {
            TTF_Quit();
        }
    }
};

std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
    static FontCache cache;
    return cache.fonts;
}

}  // namespace

namespace {

std::string lookUp(const std::string& fontName) {
    // Only a name with a slash is tried as a path; one that does not exist goes on to the families
    // and fallbacks.
    if (fontName.find('/') != std::string::npos && exists(fontName)) {
        return fontName;
    }
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Family& f : kFamilies) {
        if (lower != f.name) {
            continue;
        }
        std::string files = f.files;
        std::size_t start = 0;
        // For "a;b" the first pass takes "a" and sets start to 2, the second takes "b" and sets it
        // to 4, past the size of 3, which ends the loop.
        while (start <= files.size()) {
            std::size_t end = files.find(';', start);
            if (end == std::string::npos) {
                end = files.size();
            }
            std::string candidate = files.substr(start, end - start);
            if (!candidate.empty() && exists(candidate)) {
                return candidate;
            }
            start = end + 1;
        }
    }
    // Reached by unknown families and by known ones whose files are all absent.
    for (const char* f : kFallbacks) {
        if (exists(f)) {
            return f;
        }
    }
    return {};
}

}  // namespace

std::string resolve(const std::string& fontName) {
    // Each name is looked up on the disk once: the fonts installed do not change under a
    // running game, and a scene makes many labels in one family.
    static std::map<std::string, std::string, std::less<>> resolved;
    auto it = resolved.find(fontName);
    if (it == resolved.end()) {
        it = resolved.emplace(fontName, lookUp(fontName)).first;
        if (it->second.empty()) {
            logProblem("font " + fontName + ": no file of it or of a stand-in is installed, " +
                       "its labels draw nothing");
        }
    }
    return it->second;
}

TTF_Font* open(const std::string& file, int pointSize) {
    if (file.empty() || pointSize <= 0) {
        return nullptr;
    }
    // SDL_ttf starts with the first font wanted. A failed start is not cached, so the next call
    // tries again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return nullptr;
    }
    auto key = std::make_pair(file, pointSize);
    auto& fonts = openFonts();
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
    if (font == nullptr) {
        logProblem("font " + file + ": cannot be read (" + TTF_GetError() +
                   "), its labels draw nothing");
    }
    // A null is stored too, so an unreadable file is tried and logged once per size. The cache
    // owns the font: callers must not close it.
    fonts.emplace(key, font);
    return font;
}

}  // namespace engine::fonts
