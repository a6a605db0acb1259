/*
 * Starts the launcher as a child process, waits for it under a time limit and collects its output,
 * with helpers for temporary folders, files and JSON dumps. A Process spawns in its constructor
 * and sends stdout and stderr to one temporary file, which wait() reads and the destructor
 * deletes. status_ is the shared state: once it is set the child has been reaped, and its pid must
 * not be signalled or waited for again.
 */
#include "launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace faults {

namespace {

// Precedence runs from `extra` over the settings here to the inherited environment.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.emplace_back("QUARNEL_RES_DIR=" QUARNEL_FAULTS_RES_DIR);
    env.emplace_back("LSAN_OPTIONS=suppressions=" QUARNEL_FAULTS_SUPP_DIR "/jvm.lsan.supp");
    env.emplace_back("TSAN_OPTIONS=suppressions=" QUARNEL_FAULTS_SUPP_DIR "/jvm.tsan.supp");
    // Later entries win: getenv reads the first match, so drop earlier duplicates.
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<std::string> unique;
    // Walking backwards meets the winning entry first. If `extra` sets SDL_VIDEODRIVER, that one
    // is kept and the dummy setting is dropped.
    for (auto it = env.rbegin(); it != env.rend(); ++it) {
        const std::string name = it->substr(0, it->find('='));
        bool seen = false;
        for (const auto& u : unique) {
            // The "=" is part of the comparison, so PATH does not match PATH_EXTRA.
            seen = seen || u.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!seen) {
            unique.push_back(*it);
        }
    }
    return unique;
}

fs::path outputFile() {
    // The pid separates test processes running side by side, the counter the launches within one;
    // it is atomic so that threads can launch too.
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() / ("quarnel-faults-" + std::to_string(getpid()) + "-" +
                                        std::to_string(counter++) + ".out");
}

}  // namespace

fs::path launcher() {
    return QUARNEL_FAULTS_LAUNCHER;
}

Process::Process(const Launch& launch) : out_(outputFile()) {
    std::vector<std::string> args{launcher().string(), "--offscreen"};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env = childEnvironment(launch.env);
    std::vector<char*> argv, envp;
    // argv and envp point into these strings, so both vectors must be complete by now and live
    // until the spawn returns.
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.cwd.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, launch.cwd.c_str());
    }
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open, since it copies descriptor 1. Sharing one descriptor keeps both
    // streams in the order they were written.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The limit runs from the spawn, not from wait(), so time the caller spends in between counts.
    deadline_ = std::chrono::steady_clock::now() + launch.limit;
}

// Kills and reaps a child that is still there, so leaving a scope early leaves neither a running
// game nor a zombie.
Process::~Process() {
    if (started() && !status_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    fs::remove(out_, ignored);
}

void Process::kill(int sig) {
    if (started() && !status_) {
        ::kill(pid_, sig);
    }
}

// More than a query: it reaps a child that has ended and stores its status for wait().
bool Process::running() {
    if (!started() || status_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

Exit Process::wait() {
    Exit e;
    if (!started()) {
        e.output = "the launcher did not start: " + launcher().string();
        return e;
    }
    while (running()) {
        // The blocking waitpid after the kill supplies the status read below. The child may have
        // exited by itself just before, which is why a timed-out run is never marked as exited.
        if (std::chrono::steady_clock::now() >= deadline_) {
            e.timedOut = true;
            ::kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(*status_)) {
        e.exited = !e.timedOut;
        e.code = WEXITSTATUS(*status_);
    } else if (WIFSIGNALED(*status_)) {
        e.signal = WTERMSIG(*status_);
    }
    e.output = readFile(out_).value_or("");
    return e;
}

Exit run(const Launch& launch) {
    Process p(launch);
    return p.wait();
}

// mkdtemp replaces the X's in place. When it fails path_ stays empty, and the destructor then
// removes nothing.
TempDir::TempDir(std::string_view tag) {
    std::string pattern =
        (fs::temp_directory_path() / ("quarnel-" + std::string(tag) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempDir::~TempDir() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

fs::path writeFile(const fs::path& file, std::string_view text) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

// Nothing means that the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<nlohmann::json> readDump(const fs::path& file) {
    const auto text = readFile(file);
    if (!text) {
        return std::nullopt;
    }
    // Parsing without exceptions turns a half-written dump into a discarded value, so callers see
    // it just like a missing file.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        return std::nullopt;
    }
    return j;
}

}  // namespace faults
