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

struct DemoRun {
    int status = -1;
    std::string output;
};

// Runs a demo program with args on a virtual X display of 800 x 1000 and returns its exit
// status and standard output.
DemoRun runUnderXvfb(const std::string& xvfbRun, const std::vector<std::string>& program) {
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

    std::vector<std::string> args{xvfbRun, "-a", "-s", "-screen 0 800x1000x24"};
    args.insert(args.end(), program.begin(), program.end());
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    DemoRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, xvfbRun.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::filesystem::remove(out);
    return run;
}

class WindowDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        xvfbRun_ = findOnPath("xvfb-run");
        if (xvfbRun_.empty()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
    }
    std::string xvfbRun_;
};

// The windowed mode opens a window on a virtual X display, draws, handles a click and the
// back key, and closes cleanly.
TEST_F(WindowDemo, OpensDrawsAndClosesUnderXvfb) {
    const DemoRun run = runUnderXvfb(xvfbRun_, {ENGINE_WINDOW_DEMO});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("pressed=1 back=1 reset=1"), std::string::npos) << run.output;
}

// Resizing letterboxes the design and clicks still land on it; F11 toggles fullscreen;
// focus loss and minimising are one trip to the background each. With xwd at hand, a dump
// of the resized window shows the bars and the scaled design between them.
TEST_F(WindowDemo, FollowsTheDesktopConventions) {
    const bool xwd = !findOnPath("xwd").empty();
    const std::string dump = std::filesystem::temp_directory_path() /
                             ("engine-demo-" + std::to_string(getpid()) + ".xwd");
    std::vector<std::string> program{ENGINE_WINDOW_DESKTOP_DEMO};
    if (xwd) {
        program.insert(program.end(), {"--xwd", dump});
    }
    const DemoRun run = runUnderXvfb(xvfbRun_, program);
    std::filesystem::remove(dump);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("failures=0"), std::string::npos) << run.output;
    if (xwd) {
        EXPECT_NE(run.output.find("letterbox=checked"), std::string::npos) << run.output;
    }
}

TEST_F(WindowDemo, KeepsRunningWithoutTheFocusWhenAsked) {
    const DemoRun run =
        runUnderXvfb(xvfbRun_, {ENGINE_WINDOW_DESKTOP_DEMO, "--keep-running-unfocused"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("failures=0"), std::string::npos) << run.output;
}

}  // namespace
