// File locations: the per-user writable directory and the resource root.
// Depends on the standard library only.
#pragma once

#include <string>

namespace engine {

class FileUtils {
  public:
    // Where the game may write, ending with '/': $XDG_DATA_HOME/quarnel/ when that is an
    // absolute path, else ~/.local/share/quarnel/; created on first use.
    static std::string writablePath();
    // Overrides the writable directory (a '/' is appended when missing); "" restores it.
    static void setWritablePath(const std::string& dir);

    // Root of the pictures and sounds, ending with '/': the one set below, else
    // $QUARNEL_RES_DIR when set, else <prefix>/share/quarnel/res/ when the program runs as
    // <prefix>/bin/<name> (or games/<name>) and that folder exists (an installed game), else the
    // build's res/.
    static std::string resourceRoot();
    static void setResourceRoot(const std::string& dir);

    // An absolute path is kept; a relative one is taken under the resource root.
    static std::string fullPath(const std::string& path);
    static bool isFileExist(const std::string& path);
    // Creates dir and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);
    // Writes data to path through a temporary file and a rename, so a crash leaves either
    // the old or the new contents.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // Reads a whole file; false when it cannot be read.
    static bool readFile(const std::string& path, std::string& out);
    // Size of the file in bytes; -1 when there is none.
    static long long fileSize(const std::string& path);
    // Moves a damaged file out of the way without replacing anything: to path + ".damaged",
    // or ".damaged.1" .. ".damaged.9" when those are taken. The new name, "" when it stayed.
    static std::string keepAside(const std::string& path);
};

}  // namespace engine
