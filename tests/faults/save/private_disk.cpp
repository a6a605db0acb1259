/*
 * Gives the process a size-limited tmpfs and fills it on demand. The first PrivateDisk moves the
 * process into its own mount namespace, and later ones reuse that result, good or bad. The
 * constructor reports failure through mounted() and why() instead of throwing for it, so check
 * mounted() before fill(), which would otherwise fill whatever disk holds the folder.
 */
#include "private_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace faults {

namespace {

// Closes before testing the stream, because the text is buffered and a refused write may show up
// only at the flush.
bool writeText(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Reads errno, so call it directly after the call that failed.
std::string failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Once per process: later mounts of this process and its children stay inside it.
bool enterPrivateMounts(std::string& why) {
    static int entered = 0;  // 0 not yet, 1 done, -1 failed
    static std::string lastWhy;
    if (entered == 0) {
        // Set to failed in advance, so each early return below is remembered and later calls
        // repeat lastWhy without trying again.
        entered = -1;
        // Read before unshare: inside a new user namespace without a mapping, both would come back
        // as the overflow id.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWNS) != 0) {
            // Not allowed to make one: be root inside a user namespace of our own.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                lastWhy = failed("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
                why = lastWhy;
                return false;
            }
            // The order matters: the kernel refuses an unprivileged gid_map until setgroups is
            // denied. For uid 1000 the map is "0 1000 1": root inside is 1000 outside, for one id.
            if (!writeText("/proc/self/setgroups", "deny") ||
                !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
                lastWhy = failed("mapping the user namespace");
                why = lastWhy;
                return false;
            }
        }
        // A new mount namespace can inherit shared propagation, and then the tmpfs would show up
        // in the machine's mounts too.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            lastWhy = failed("making the mounts private");
            why = lastWhy;
            return false;
        }
        entered = 1;
    }
    why = lastWhy;
    return entered == 1;
}

}  // namespace

PrivateDisk::PrivateDisk(const std::filesystem::path& at, std::size_t bytes, std::size_t files)
    : at_(at) {
    if (!enterPrivateMounts(why_)) {
        return;
    }
    const std::string options =
        "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(files) + ",mode=0755";
    if (mount("quarnel-faults", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = failed("mounting a tmpfs");
        return;
    }
    mounted_ = true;
}

PrivateDisk::~PrivateDisk() {
    if (mounted_) {
        // Detaching works even while a file on the disk is still open; a plain unmount would fail
        // as busy.
        umount2(at_.c_str(), MNT_DETACH);
    }
}

bool PrivateDisk::fill(Fill how, const std::filesystem::path& filler) {
    std::filesystem::create_directories(filler);
    if (how == Fill::Files) {
        // Empty files use up entries, not space. O_EXCL makes an existing name an error, so a
        // second call needs another `filler` folder, and only ENOSPC counts as full.
        for (int i = 0;; ++i) {
            // Appended, not "f" + number: GCC 12 at -O3 warns about that concatenation.
            std::string file = "f";
            file += std::to_string(i);
            const std::string name = (filler / file).string();
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                return errno == ENOSPC;
            }
            ::close(fd);
        }
    }
    const std::string name = (filler / "bytes").string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const std::vector<char> block(4096, 'x');
    // The byte pass has the last word: its final error overwrites what the page pass set. A short
    // write is no error, and the loop goes on.
    bool full = false;
    // Page by page, then byte by byte, until not one more byte fits.
    for (std::size_t chunk : {block.size(), std::size_t{1}}) {
        while (true) {
            const ssize_t n = ::write(fd, block.data(), chunk);
            if (n < 0) {
                full = errno == ENOSPC;
                break;
            }
        }
    }
    ::fsync(fd);
    ::close(fd);
    return full;
}

}  // namespace faults
