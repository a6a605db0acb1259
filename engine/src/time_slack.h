// Float frame times summed over minutes drift; a hair of slack keeps 60 frames of 1/60 s
// equal to one second. The actions and the scheduler compare their clocks with the same one.
#pragma once

namespace engine {

inline constexpr double kTimeSlack = 1e-6;

}  // namespace engine
