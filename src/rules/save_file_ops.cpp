// The real file steps: stdio for the data, POSIX for sync, rename and the directory.

#include "rules/save_file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

SaveFileOps g_realOps;
// Never null: setSaveFileOps turns nullptr into g_realOps, so saveFileOps can dereference it
// unchecked.
SaveFileOps* g_ops = &g_realOps;

}  // namespace

SaveFileHandle SaveFileOps::create(const std::string& path) {
    return SaveFileHandle(std::fopen(path.c_str(), "wb"));
}

bool SaveFileOps::writeSynced(SaveFileHandle file, std::string_view bytes) {
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool flushed = written && std::fflush(file.get()) == 0;
    // fsync covers only what the kernel already has, so fflush must empty the stdio buffer first.
    // A failed step skips the later ones, but fclose stands left of && and runs even then;
    // release() keeps the handle's closer from closing the file a second time.
    const bool synced = flushed && ::fsync(::fileno(file.get())) == 0;
    // fclose reports late write errors too, so it decides as well.
    return std::fclose(file.release()) == 0 && synced;
}

bool SaveFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SaveFileOps::syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // EINVAL is how fsync reports a descriptor that cannot be synced. errno is read before close,
    // which may overwrite it.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool SaveFileOps::remove(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

SaveFileOps& saveFileOps() {
    return *g_ops;
}

void setSaveFileOps(SaveFileOps* ops) {
    g_ops = ops != nullptr ? ops : &g_realOps;
}
