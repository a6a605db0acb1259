// Prints the engine's resource root: the package test copies this program into an
// installed tree's bin/ and elsewhere to see where the engine looks.
#include <cstdio>

#include "engine/files.h"

int main() {
    std::printf("%s\n", engine::FileUtils::resourceRoot().c_str());
    return 0;
}
