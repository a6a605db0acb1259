// The names of the effects preloaded at start-up, in preload order; each is the file
// "mp3/<name>.mp3". Depends on the standard library only.
#pragma once

#include <array>

extern const std::array<const char*, 25> kPreloadedSounds;
