// One frame of the 60 frames a second the consent tests step the flow by.
#pragma once

inline constexpr float kFrame = 1.0f / 60.0f;
