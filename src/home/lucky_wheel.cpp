#include "home/lucky_wheel.h"

#include <algorithm>
#include <cmath>

namespace lucky_wheel {

const TurnBand* turnBandAt(float spinTime) {
    const double t = static_cast<double>(spinTime);
    for (const TurnBand& band : kTurnSchedule) {
        if (t <= band.upTo) {
            return &band;
        }
    }
    return nullptr;
}

std::int32_t prizeAt(float angle) {
    double a = std::fmod(static_cast<double>(angle), 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    // fmod of a value just below a multiple of 360 stays below 360; the clamp keeps a
    // rounding at the very edge inside the last segment.
    const auto segment =
        std::clamp(static_cast<std::int32_t>(a / kSegmentDegrees), 0, kSegmentCount - 1);
    return kPrizes[static_cast<std::size_t>(segment)];
}

std::string spinLabelText(std::int32_t spins) {
    const std::int32_t shown = std::clamp(spins, 0, kMaxSpins);
    return "Remaining spin: " + std::to_string(shown) + "/" + std::to_string(kMaxSpins);
}

}  // namespace lucky_wheel
