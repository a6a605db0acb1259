// The ids of the effects more than one part of the game scene plays (see audio/audio.h's
// playSoundGame); the others are named where they are played. Depends on nothing.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kSoundClick = 1;
inline constexpr std::int32_t kSoundMiss = 20;
inline constexpr std::int32_t kSoundUp = 23;
inline constexpr std::int32_t kSoundDown = 24;
