// The lucky wheel's rules without a screen: how far the disc turns on each home tick of a
// spin, which prize the segment under the pointer pays, and the spin label's text. The
// disc's picture is drawn from the same prize order (8 segments of 45 degrees,
// counter-clockwise from the pointer, the disc turned clockwise by the wheel angle).
// Standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lucky_wheel {

// Free spins a player can hold at most (more are kept but shown as this many).
inline constexpr std::int32_t kMaxSpins = 3;
inline constexpr std::int32_t kSegmentCount = 8;
inline constexpr float kSegmentDegrees = 45.0f;
// Prize of segment k, which covers wheel angles [45k, 45k + 45).
inline constexpr std::array<std::int32_t, kSegmentCount> kPrizes = {60, 10, 20, 40, 50, 10, 20, 30};
// The largest prize: the coin burst holds one picture per coin of it.
inline constexpr std::int32_t kMaxPrize = 60;
// Random extra of a jump tick: rand() % kJumpRange degrees.
inline constexpr int kJumpRange = 333;

// One band of the spin schedule: while the spin clock is at most `upTo` seconds, each home
// tick adds `degrees`, plus a random extra when `jump` is set.
struct TurnBand {
    double upTo;
    std::int32_t degrees;
    bool jump;
};

inline constexpr std::array<TurnBand, 14> kTurnSchedule = {{
    {0.25, 19, false},
    {0.35, 33, false},
    {0.45, 43, true},
    {1.05, 36, false},
    {1.25, 29, false},
    {1.45, 24, false},
    {1.65, 18, false},
    {1.8, 13, false},
    {1.95, 10, false},
    {2.1, 7, false},
    {2.25, 4, false},
    {2.6, 3, false},
    {2.8, 2, false},
    {3.1, 1, false},
}};

// The band the spin clock falls in; null once the spin is over (clock above 3.1 s).
const TurnBand* turnBandAt(float spinTime);

// Coins won when the disc stops at `angle` degrees. The angle is taken modulo 360, so a
// disc stopped at 360 pays what it shows: the segment of 0.
std::int32_t prizeAt(float angle);

// "Remaining spin: n/3" with n the spins held, shown as 0 to 3.
const std::string& spinLabelText(std::int32_t spins);

}  // namespace lucky_wheel
