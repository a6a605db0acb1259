// Running the real launcher from a fault test: one process at a time, started, waited for
// with a limit, or killed at a chosen moment; fresh data folders and the state dump.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace faults {

namespace fs = std::filesystem;

// Sanitizer builds look for memory and thread faults, which a sample of the random trials
// meets as well as all of them, at several times the cost.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// How a launch ended.
struct Exit {
    bool exited = false;  // ended by itself; `code` is its status
    int code = -1;
    int signal = 0;         // the signal that ended it, when it did not exit
    bool timedOut = false;  // still running at the limit (then killed)
    std::string output;     // standard output and error together

    bool ok() const { return exited && code == 0; }
};

// What every launch gets: offscreen, the build's resources, dummy SDL drivers and the
// sanitizers' suppressions for the JVM (ignored by builds without them).
struct Launch {
    Launch() = default;
    explicit Launch(std::vector<std::string> arguments) : args(std::move(arguments)) {}

    std::vector<std::string> args;  // after the launcher's path; --offscreen is added
    std::vector<std::string> env;   // extra VAR=value
    fs::path cwd;                   // empty: the test's own
    std::chrono::milliseconds limit{120'000};
};

// One running launcher. The destructor kills and reaps it if it still runs.
class Process {
  public:
    explicit Process(const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Sends `sig` (SIGKILL by default) if it still runs.
    void kill(int sig = 9);
    // Waits until it ends or the launch's limit passes (then kills it and says so).
    Exit wait();
    // True while it has not ended (reaps it when it has; wait() still reports it).
    bool running();

  private:
    pid_t pid_ = -1;
    fs::path out_;
    std::chrono::steady_clock::time_point deadline_;
    std::optional<int> status_;
};

// Starts the launcher and waits for it.
Exit run(const Launch& launch);

// The launcher's path (this build's).
fs::path launcher();

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
  public:
    explicit TempDir(std::string_view tag = "faults");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& p) const { return path_ / p; }

  private:
    fs::path path_;
};

// Writes `text` to `file` (a script, a damaged file); returns the path.
fs::path writeFile(const fs::path& file, std::string_view text);
// The bytes of `file`, or nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& file);
// A state dump the launcher wrote; nothing when it is missing or not JSON.
std::optional<nlohmann::json> readDump(const fs::path& file);

}  // namespace faults
