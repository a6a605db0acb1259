/*
 * Finds the Java runtime library by trying JAVA_HOME, then the packaged path, then the home of the
 * `java` on PATH, and returns those that exist in that order of preference. The environment is
 * read once into a JvmSearch; the search and the failure message both work from that struct, so
 * passing the same one to both keeps the message true to what was tried.
 */
#include "host/jvm_library.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one read alike; a std::string must not be built from null.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The layout of Java 9 and later.
fs::path libraryOfHome(const fs::path& home) {
    return home / "lib" / "server" / "libjvm.so";
}

// <home>/bin/java of the first `java` on the path, followed to its real file (Debian's
// /usr/bin/java is a chain of alternatives links).
fs::path javaHomeOnPath(const std::string& path) {
    std::size_t start = 0;
    // With <= an empty path still gets one round, whose empty entry is skipped. The last entry
    // sets start past the size, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string dir = path.substr(start, end - start);
        start = end + 1;
        // An empty entry is the current folder, which no game should run its Java from.
        if (dir.empty() || dir.front() != '/') {
            continue;
        }
        const fs::path java = fs::path(dir) / "java";
        std::error_code ec;
        // The file test matters because a folder named java would pass the execute check too.
        if (!fs::is_regular_file(java, ec) || ::access(java.c_str(), X_OK) != 0) {
            continue;
        }
        const fs::path real = fs::canonical(java, ec);
        // The first usable `java` decides, and later entries are not tried. A real file
        // /opt/jdk/bin/java gives /opt/jdk; one outside a bin folder gives no home.
        if (ec || real.parent_path().filename() != "bin") {
            return {};
        }
        return real.parent_path().parent_path();
    }
    return {};
}

}  // namespace

JvmSearch JvmSearch::fromEnvironment() {
    JvmSearch search;
    search.javaHome = env("JAVA_HOME");
    search.packagedLibrary = QUARNEL_JVM_LIBRARY;
    search.path = env("PATH");
    return search;
}

std::vector<std::string> jvmLibraryCandidates(const JvmSearch& search) {
    std::vector<fs::path> tried;
    if (!search.javaHome.empty()) {
        tried.push_back(libraryOfHome(search.javaHome));
    }
    if (!search.packagedLibrary.empty()) {
        tried.emplace_back(search.packagedLibrary);
    }
    if (const fs::path home = javaHomeOnPath(search.path); !home.empty()) {
        tried.push_back(libraryOfHome(home));
    }
    std::vector<std::string> found;
    std::vector<fs::path> seen;
    for (const fs::path& file : tried) {
        std::error_code ec;
        // The error_code overloads turn an unreadable path into a skipped one instead of an
        // exception.
        if (!fs::is_regular_file(file, ec)) {
            continue;
        }
        const fs::path real = fs::canonical(file, ec);
        // Duplicates are judged by real path, so a JAVA_HOME that links to the home found on PATH
        // is listed once, under the path tried first.
        if (ec || std::find(seen.begin(), seen.end(), real) != seen.end()) {
            continue;
        }
        seen.push_back(real);
        found.push_back(file.string());
    }
    return found;
}

std::string noJvmMessage(const JvmSearch& search) {
    std::string where = "under JAVA_HOME (" +
                        (search.javaHome.empty() ? std::string("not set") : search.javaHome) + ")";
    // The packaged place is named only when one is set, matching what the search tried.
    if (!search.packagedLibrary.empty()) {
        where += ", at " + search.packagedLibrary;
    }
    return "no Java runtime for the game's host: no libjvm.so " + where +
           ", nor for a `java` on PATH. Install openjdk-17-jre-headless (or any Java 17 or "
           "later and set JAVA_HOME to it), or run without the host: --host jvm=false";
}

}  // namespace host
