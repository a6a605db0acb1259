// Problems the engine absorbs (a missing picture or sound, a damaged settings file): one line
// on the standard error, naming the file, so a player's report or a test can tell what went.
// Depends on the standard library only (SDL's log underneath). Any thread.
#pragma once

#include <string>

namespace engine {

// Writes `line` as a warning.
void logProblem(const std::string& line);

}  // namespace engine
