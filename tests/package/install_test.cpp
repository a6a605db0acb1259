// The installed tree as a player's machine gets it: `cmake --install` of this build into a
// temporary prefix, then its layout, desktop entry and icons, the engine's resource root
// from the prefix, and the installed launcher run from another folder without the build's
// environment.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The status stays -1 unless the program started and exited by itself, so a failed start or death
// by a signal cannot pass for exit code 0.
struct Result {
    int status = -1;
    std::string output;  // standard output and error
};

// Tries the folders of PATH in order and returns the first match that may be executed, or an empty
// string when there is none. Without a PATH it searches /usr/bin and /bin.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// The environment without what points into the build, plus `extra`.
std::vector<std::string> cleanEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string var(*e);
        // rfind with position 0 can match only at the start, so it serves as a prefix test.
        // "HOME=" carries its equals sign and drops that one variable, while the other three
        // prefixes drop whole families.
        if (var.rfind("QUARNEL_", 0) != 0 && var.rfind("SDL_", 0) != 0 &&
            var.rfind("HOME=", 0) != 0 && var.rfind("XDG_", 0) != 0) {
            env.push_back(var);
        }
    }
    // The extras are added after the filter, so a caller can set a variable such as HOME or
    // SDL_VIDEODRIVER that was just removed.
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts the program in cwd with exactly the given environment, waits for it to end, then reads
// back what it wrote. Output goes to a file instead of a pipe, so a talkative child cannot block
// on a full pipe while the parent waits. The file's name depends only on the process id, so calls
// must not overlap.
Result run(const std::vector<std::string>& args, const fs::path& cwd,
           const std::vector<std::string>& env) {
    const fs::path out =
        fs::temp_directory_path() / ("quarnel-package-run-" + std::to_string(getpid()) + ".txt");
    // posix_spawn wants pointers to writable characters, hence the copies. They must stay
    // unchanged until the call, since argv and envp point into them.
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    for (auto& s : e) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order they were added. Descriptor 2 is copied from 1 only
    // after 1 has been opened on the file; the other way round, errors would go to the parent's
    // output.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Result r;
    pid_t pid = 0;
    // The call returns 0 on success and an error number otherwise. A program name without a slash
    // is looked up on PATH.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            r.status = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    fs::remove(out);
    return r;
}

// A file that cannot be opened gives an empty string, so the content checks of the callers fail
// instead of throwing.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A PNG's size from its header; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    const std::string d = readText(p);
    // 24 bytes cover the 8 byte signature, the length and type of the first chunk (4 each), and
    // width and height (4 each). A missing file reads as empty and ends here too.
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return {0, 0};
    }
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. The casts keep bytes
    // from 0x80 up from turning negative where char is signed, which would spoil the other bits.
    auto be = [&](std::size_t o) {
        return (static_cast<unsigned char>(d[o]) << 24) |
               (static_cast<unsigned char>(d[o + 1]) << 16) |
               (static_cast<unsigned char>(d[o + 2]) << 8) | static_cast<unsigned char>(d[o + 3]);
    };
    return {be(16), be(20)};
}

// The installation runs once and its tree is shared by the tests of this suite, so a test that
// changes the tree has to put it back.
class InstalledTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("quarnel-package-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root_);
        prefix_ = root_ / "prefix";
        // This also creates root_, which has to exist because the install command runs in it.
        fs::create_directories(root_ / "elsewhere");
        const Result r =
            run({QUARNEL_CMAKE, "--install", QUARNEL_BUILD_DIR, "--prefix", prefix_.string()},
                root_, cleanEnvironment({}));
        // The outcome is only stored here. SetUp then fails each test with the install log as its
        // message.
        installed_ = r.status == 0;
        installLog_ = r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

    static fs::path share() { return prefix_ / "share"; }

    // Static because googletest creates a new fixture object for each test, while the suite's
    // set-up and tear-down run without one.
    static inline fs::path root_, prefix_;
    static inline bool installed_ = false;
    static inline std::string installLog_;
};

TEST_F(InstalledTree, HoldsTheLibraryTheResourcesAndTheHostJar) {
    // The literal is split because E is a hex digit: written in one piece, the escape would
    // swallow it. The four bytes are the mark at the start of every ELF file.
    EXPECT_EQ(readText(prefix_ / "lib/quarnel/libquarnel.so").substr(0, 4),
              "\x7f"
              "ELF");
    const fs::path res = share() / "quarnel/res";
    EXPECT_EQ(pngSize(res / "icon.png"), std::make_pair(256, 256));
    EXPECT_GT(pngSize(res / "Logo/circle.png").first, 0);
    int pictures = 0, sounds = 0;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.front(), '.') << "a build stamp was installed: " << entry.path();
        EXPECT_NE(name, "contact_sheet.png");
        pictures += entry.path().extension() == ".png" ? 1 : 0;
        sounds += entry.path().extension() == ".mp3" ? 1 : 0;
    }
    // Lower limits instead of exact counts, so adding a picture or a sound does not break the
    // test.
    EXPECT_GT(pictures, 300);
    EXPECT_GT(sounds, 10);
    // The theme's icons live in the theme, not twice.
    EXPECT_FALSE(fs::exists(res / "Icon"));
    // A jar is a zip archive, and those begin with the letters PK.
    EXPECT_EQ(readText(share() / "quarnel/quarnel-host.jar").substr(0, 2), "PK");
    EXPECT_TRUE(fs::is_regular_file(share() / "doc/quarnel/copyright"));
    EXPECT_TRUE(fs::is_regular_file(share() / "doc/quarnel/changelog.gz"));
    EXPECT_TRUE(fs::is_regular_file(share() / "man/man6/quarnel.6.gz"));
}

TEST_F(InstalledTree, HasAValidDesktopEntryAndThemeIcons) {
    const fs::path entry = share() / "applications/quarnel.desktop";
    const std::string text = readText(entry);
    // The newlines on both sides make this match a whole line, so a command with arguments after
    // the name would not pass.
    EXPECT_NE(text.find("\nExec=quarnel\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=quarnel\n"), std::string::npos) << text;
    const std::string validate = findOnPath("desktop-file-validate");
    ASSERT_FALSE(validate.empty()) << "desktop-file-validate is missing: run tools/setup";
    const Result r = run({validate, entry.string()}, root_, cleanEnvironment({}));
    EXPECT_EQ(r.status, 0) << r.output;
    // Even a warning fails the test, although the validator may still exit with 0.
    EXPECT_EQ(r.output, "");
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const fs::path icon = share() / "icons/hicolor" / (n + "x" + n) / "apps/quarnel.png";
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

// An installed program finds the resources under its prefix; the environment still wins,
// and a program outside a bin/ or games/ folder keeps the build's.
TEST_F(InstalledTree, TheEngineFindsTheResourcesFromThePrefix) {
    // The same program is copied to three places, so a difference in its answer comes from where
    // it stands or from its environment.
    const fs::path inBin = prefix_ / "bin/resource-probe";
    const fs::path inGames = prefix_ / "games/resource-probe";
    const fs::path outside = root_ / "elsewhere/resource-probe";
    for (const fs::path& p : {inBin, inGames, outside}) {
        fs::create_directories(p.parent_path());
        fs::copy_file(QUARNEL_RESOURCE_PROBE, p, fs::copy_options::overwrite_existing);
    }
    // The probe prints the folder with a closing slash, also when the variable was given without
    // one, as in the third case.
    const std::string installedRes = (share() / "quarnel/res").string() + "/";
    const std::string buildRes = std::string(QUARNEL_BUILD_RES_DIR) + "/";
    const struct {
        fs::path program;
        std::vector<std::string> env;
        std::string want;
    } cases[] = {
        {inBin, {}, installedRes},
        {inGames, {}, installedRes},
        {inBin, {"QUARNEL_RES_DIR=/somewhere/else"}, "/somewhere/else/"},
        {outside, {}, buildRes},
    };
    for (const auto& c : cases) {
        const Result r = run({c.program.string()}, root_ / "elsewhere", cleanEnvironment(c.env));
        EXPECT_EQ(r.status, 0) << c.program;
        EXPECT_EQ(r.output, c.want + "\n") << c.program;
    }
    // The copy in bin has to go before the next step, because copy_file without the overwrite
    // option throws when the target exists.
    fs::remove(inBin);
    fs::remove(inGames);
    // Without its resources the prefix is no installed game.
    fs::rename(share() / "quarnel/res", share() / "quarnel/res.away");
    fs::copy_file(QUARNEL_RESOURCE_PROBE, inBin);
    const Result r = run({inBin.string()}, root_, cleanEnvironment({}));
    // The resources go back before the result is checked, since the other tests need them in the
    // shared tree.
    fs::rename(share() / "quarnel/res.away", share() / "quarnel/res");
    fs::remove(inBin);
    EXPECT_EQ(r.output, buildRes + "\n");
}

#if QUARNEL_HAS_LAUNCHER
// The installed launcher runs from any folder with nothing of the build around it: its
// library by its run path, its resources and host jar from its prefix.
TEST_F(InstalledTree, TheInstalledLauncherRunsFromAnotherFolder) {
    const fs::path quarnel = prefix_ / QUARNEL_INSTALL_BINDIR / "quarnel";
    ASSERT_EQ(access(quarnel.c_str(), X_OK), 0) << quarnel;
    const fs::path home = root_ / "home";
    fs::create_directories(home);
    // HOME leads to a folder inside the temporary tree, so the run keeps out of the real one.
    // SDL's dummy drivers let it work without a display or sound device.
    const std::vector<std::string> env = cleanEnvironment(
        {"HOME=" + home.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    const fs::path cwd = root_ / "elsewhere";

    const Result version = run({quarnel.string(), "--version"}, cwd, env);
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output.rfind("quarnel ", 0), 0u) << version.output;

    const Result frames = run(
        {quarnel.string(), "--offscreen", "--frames", "10", "--data-dir", (home / "data").string()},
        cwd, env);
    EXPECT_EQ(frames.status, 0) << frames.output;

    // A scripted run draws the game from the installed pictures.
    {
        // The inner block closes the stream, so the script is completely on disk before the
        // launcher reads it.
        std::ofstream script(cwd / "look.txt");
        script << "wait 3s\nscreenshot look.png\n";
    }
    // The script is named relative to the working folder, and its screenshot is expected in that
    // same folder.
    const Result scripted = run({quarnel.string(), "--offscreen", "--seed", "1", "--data-dir",
                                 (home / "data").string(), "--script", "look.txt"},
                                cwd, env);
    EXPECT_EQ(scripted.status, 0) << scripted.output;
    EXPECT_EQ(scripted.output.find("quarnel host:"), std::string::npos) << scripted.output;
    SDL_Surface* shot = IMG_Load((cwd / "look.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // With four bytes per pixel guaranteed, a row can be read below as 32 bit values whatever
    // format the picture was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    // Missing pictures would leave a nearly empty screen: count the distinct colours.
    std::vector<Uint32> colours;
    // Every eighth pixel in both directions is enough: a picture of 800 by 1280 gives 100 * 160 =
    // 16000 samples.
    for (int y = 0; y < rgba->h; y += 8) {
        // The pitch counts bytes and may include padding at the end of a row, so the offset is
        // added to a byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 8) {
            colours.push_back(row[x]);
        }
    }
    SDL_FreeSurface(rgba);
    // unique removes only equal neighbours, so the colours have to be sorted first for the count
    // to be right.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 200u);
}
#else
// Keeps the test's name in builds without the launcher, where it is reported as skipped instead of
// silently absent.
TEST_F(InstalledTree, TheInstalledLauncherRunsFromAnotherFolder) {
    GTEST_SKIP() << "this build has no launcher target (quarnel_launcher)";
}
#endif

}  // namespace
