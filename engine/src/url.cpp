#include "engine/url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "runtime.h"

extern char** environ;

namespace engine {

namespace {

bool hasPrefix(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) !=
                                 static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The opener would also run local files and desktop entries; web and mail addresses are
// all the game hands over.
bool isWebAddress(const std::string& url) {
    if (!(hasPrefix(url, "http://") || hasPrefix(url, "https://") || hasPrefix(url, "mailto:"))) {
        return false;
    }
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

struct Opened {
    std::mutex mutex;
    std::vector<std::string> urls;
};

Opened& opened() {
    static Opened o;
    return o;
}

}  // namespace

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        return false;
    }
    {
        std::lock_guard lock(opened().mutex);
        opened().urls.push_back(url);
    }
    // Tests and scripted runs must not start a browser.
    if (runtime::mode() == runtime::Mode::Offscreen) {
        return true;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // Reaped in the background so that no zombie stays and the frame does not wait.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::vector<std::string> openedUrls() {
    std::lock_guard lock(opened().mutex);
    return opened().urls;
}

void clearOpenedUrls() {
    std::lock_guard lock(opened().mutex);
    opened().urls.clear();
}

}  // namespace engine
