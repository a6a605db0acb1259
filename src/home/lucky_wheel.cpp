#include "home/lucky_wheel.h"

#include <algorithm>
#include <array>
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

const std::string& spinLabelText(std::int32_t spins) {
    // Made once, when the wheel is built: a spin's press then makes no string in its frame.
    static const std::array<std::string, kMaxSpins + 1> texts = [] {
        std::array<std::string, kMaxSpins + 1> made;
        for (std::int32_t n = 0; n <= kMaxSpins; ++n) {
            made[static_cast<std::size_t>(n)] =
                "Remaining spin: " + std::to_string(n) + "/" + std::to_string(kMaxSpins);
        }
        return made;
    }();
    return texts[static_cast<std::size_t>(std::clamp(spins, 0, kMaxSpins))];
}

}  // namespace lucky_wheel
