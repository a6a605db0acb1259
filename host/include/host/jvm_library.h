// Where the launcher finds the JVM it runs the host on: libjvm.so of a Java runtime found
// when the game starts, so the program itself names no JRE folder (no run path into it),
// and a run without the host needs no Java at all.
// Depends on the standard library only.
#pragma once

#include <string>
#include <vector>

namespace host {

struct JvmSearch {
    // $JAVA_HOME: <home>/lib/server/libjvm.so.
    std::string javaHome;
    // The JVM library of the runtime the game was built and packaged for.
    std::string packagedLibrary;
    // $PATH: the runtime of the first `java` on it, through its real path.
    std::string path;

    // This process's environment and the build's runtime.
    static JvmSearch fromEnvironment();
};

// The libjvm.so files that exist, in the order they are tried: JAVA_HOME's, the packaged
// runtime's, then that of `java` on PATH; each file once.
std::vector<std::string> jvmLibraryCandidates(const JvmSearch& search);

// What the player reads when no candidate exists: where the game looked, and what to do.
std::string noJvmMessage(const JvmSearch& search);

}  // namespace host
