#include "script_barrier.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace faults {

namespace {

// Reads what the game writes into `pipe` until it closes it. The pipe is opened without
// blocking, so a game that never comes is noticed; Linux reports a hang-up only once a writer
// has come and gone, so an early poll does not end the wait.
std::optional<std::string> readPipe(const std::filesystem::path& pipe, Process& game,
                                    std::chrono::milliseconds limit) {
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    std::optional<std::string> result;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char buffer[65536];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if ((p.revents & POLLHUP) != 0) {
                result = text;
                break;
            }
        }
        if (!game.running()) {
            break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

ScriptBarrier::ScriptBarrier(const std::filesystem::path& dir, const std::string& name)
    : reached_(dir / (name + "-reached.json")), released_(dir / (name + "-released.json")) {
    ::mkfifo(reached_.c_str(), 0600);
    ::mkfifo(released_.c_str(), 0600);
}

std::string ScriptBarrier::lines() const {
    return "dump " + reached_.string() + "\ndump " + released_.string() + "\n";
}

std::optional<nlohmann::json> ScriptBarrier::reached(Process& game,
                                                     std::chrono::milliseconds limit) {
    const std::optional<std::string> text = readPipe(reached_, game, limit);
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json dump = nlohmann::json::parse(*text, nullptr, false);
    if (dump.is_discarded()) {
        return std::nullopt;
    }
    return dump;
}

bool ScriptBarrier::release(Process& game, std::chrono::milliseconds limit) {
    return readPipe(released_, game, limit).has_value();
}

}  // namespace faults
