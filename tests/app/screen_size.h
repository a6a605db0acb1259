// The phone screen the shell's tests run the game on.
#pragma once

#include "engine/types.h"

inline constexpr engine::Size kScreen{800.0f, 1280.0f};
