#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// The windowed mode opens a window on a virtual X display, draws, handles a click and the
// back key, and closes cleanly.
TEST(WindowDemo, OpensDrawsAndClosesUnderXvfb) {
    const std::string xvfbRun = findOnPath("xvfb-run");
    if (xvfbRun.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string out = std::filesystem::temp_directory_path() /
                            ("engine-demo-" + std::to_string(getpid()) + ".txt");

    // The tests run with SDL's dummy video driver; the demo needs the real one.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string var(*e);
        if (var.rfind("SDL_VIDEODRIVER=", 0) != 0 && var.rfind("ASAN_OPTIONS=", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    env.emplace_back("SDL_VIDEODRIVER=x11");
    // In sanitizer builds: the X11, GL and D-Bus libraries under SDL keep memory to the end
    // by design; the offscreen tests are the ones that check the engine for leaks.
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    std::vector<std::string> args{xvfbRun, "-a", "-s", "-screen 0 800x1000x24", ENGINE_WINDOW_DEMO};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, xvfbRun.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    EXPECT_NE(text.str().find("pressed=1 back=1 reset=1"), std::string::npos) << text.str();
}

}  // namespace
