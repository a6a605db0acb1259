/*
 * Writes a line to SDL's log as an application warning, passing it through "%s" so percent signs
 * print as they are.
 */
#include "engine/log.h"

#include <SDL_log.h>

namespace engine {

void logProblem(const std::string& line) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
}

}  // namespace engine
