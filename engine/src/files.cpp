/*
 * Works out which folders the program reads resources from and writes its data to, and does small
 * whole-file jobs through POSIX calls and streams. For both folders a path set by the program wins
 * over the environment, and a built-in default comes last. Relative resource names reach their
 * root through fullPath(), as isFileExist() does, while the reading, writing, sizing and set-aside
 * methods take a path as it stands. Failed file calls are reported as false, -1 or an empty
 * string.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#ifndef QUARNEL_DEFAULT_RES_DIR
#define QUARNEL_DEFAULT_RES_DIR "res"
#endif

namespace engine {

namespace {

std::string& writableOverride() {
    static std::string dir;
    return dir;
}

std::string& resourceOverride() {
    static std::string dir;
    return dir;
}

// An empty string stays empty: a slash added to it would turn "not set" into the root folder.
// "res" becomes "res/", and "res/" is unchanged.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        // Copied into a string at once, since a later getpwuid() may overwrite the record.
        return pw->pw_dir;
    }
    return "/tmp";
}

// <prefix>/share/quarnel/res/ when the running program is <prefix>/bin/<name> (or
// games/, where Debian puts a game) and that folder exists (an installed game), else "".
std::string installedResources() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = exe.parent_path().filename();
    if (ec || (folder != "bin" && folder != "games")) {
        return {};
    }
    const std::filesystem::path res = exe.parent_path().parent_path() / "share/quarnel/res";
    // The overload with an error code gives false instead of throwing when the folder cannot be
    // examined.
    return std::filesystem::is_directory(res, ec) ? withSlash(res.string()) : std::string();
}

}  // namespace

std::string FileUtils::writablePath() {
    std::string dir = writableOverride();
    if (dir.empty()) {
        // SDL of Debian 12 takes an empty or relative XDG_DATA_HOME as it stands; the XDG
        // rules say to ignore it then.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const std::string base =
            (xdg != nullptr && xdg[0] == '/') ? std::string(xdg) : homeDir() + "/.local/share";
        dir = withSlash(base) + "quarnel/";
    }
    // Done on each call, for an overriding folder too, so a folder deleted during the run comes
    // back.
    createDirectories(dir);
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty dir brings the default location back.
    writableOverride() = withSlash(dir);
}

std::string FileUtils::resourceRoot() {
    if (!resourceOverride().empty()) {
        return resourceOverride();
    }
    const char* env = std::getenv("QUARNEL_RES_DIR");
    if (env != nullptr && env[0] != '\0') {
        return withSlash(env);
    }
    // Where the program lives does not change while it runs.
    static const std::string installed = installedResources();
    return installed.empty() ? withSlash(QUARNEL_DEFAULT_RES_DIR) : installed;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceOverride() = withSlash(dir);
}

std::string FileUtils::fullPath(const std::string& path) {
    // An empty path stays empty, so it never turns into the resource folder itself.
    if (path.empty() || path.front() == '/') {
        return path;
    }
    return resourceRoot() + path;
}

bool FileUtils::isFileExist(const std::string& path) {
    struct stat st {};
    return ::stat(fullPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::createDirectories(const std::string& dir) {
    if (dir.empty()) {
        return false;
    }
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash: "/a/b" makes "/a", then "/a/b" when no
        // further slash is found.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (!partial.empty()) {
            ::mkdir(partial.c_str(), 0755);
        }
    }
    // The mkdir results are ignored, since a parent that already exists makes them fail; what
    // counts is whether the folder is there at the end.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    // Beside the target, so the rename stays within one file system and swaps the whole file in at
    // once; until then the old content is untouched.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // A write may take only part: with 60 of 100 bytes written, the next one starts at 60 and
        // asks for 40.
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that after a crash the final name does not stand for data that
    // never reached the disk.
    const bool synced = ::fsync(fd) == 0;
    // close() is tested first so that it runs even after a failed sync; the rename happens only
    // when both succeeded.
    if (::close(fd) != 0 || !synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: inserting an empty file sets the fail bit on ss, yet it is
    // a good read of nothing. On failure out keeps its old content.
    if (in.bad()) {
        return false;
    }
    out = ss.str();
    return true;
}

long long FileUtils::fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

// Tries path.damaged, then path.damaged.1 up to path.damaged.9, and returns the name used, or an
// empty string when none could be had.
std::string FileUtils::keepAside(const std::string& path) {
    constexpr int kSpareNames = 10;
    for (int i = 0; i < kSpareNames; ++i) {
        std::string aside = path;
        aside.append(".damaged");
        if (i > 0) {
            aside.append(".").append(std::to_string(i));
        }
        // A link fails when the name is taken, so an earlier damaged file is never replaced.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        // No hard links here (some file systems): a rename after a look.
        struct stat st {};
        // rename() would replace an existing file, so the name must be seen to be free first.
        if (::stat(aside.c_str(), &st) != 0 && std::rename(path.c_str(), aside.c_str()) == 0) {
            return aside;
        }
    }
    return {};
}

}  // namespace engine
