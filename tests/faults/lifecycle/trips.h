// Trips to the background at seeded moments: a plan of where in a stretch of frames the app
// leaves and returns (and how: once, several times in a row, twice over, for how long), the
// script lines for it, and the comparison of state dumps that tells whether the game noticed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace faults {

// One trip: the frames of the stretch run before it, then the lines that leave and return.
struct Trip {
    int frame = 0;                   // frames into the stretch
    std::vector<std::string> lines;  // background/foreground and waits (no frames run)
    std::string label;               // for the failure message, e.g. "twice over, 75s"
};

// A seeded plan of 1 to 3 trips over `frames` frames; the same seed gives the same plan.
std::vector<Trip> planTrips(std::uint32_t seed, int frames);

// The script lines of the stretch: waits between the trips, each trip framed by
// `dump pre<k>.json` before it and `dump in<k>.json` while away. Without trips (`withTrips`
// false) only the same waits, for the run to compare with.
std::string stretchScript(const std::vector<Trip>& trips, int frames, bool withTrips);

// A tap on (x, y) in the same frame as a trip: the touch before it, while away or after it
// (seeds that follow one another by a step not divisible by 3 take each order in turn).
std::vector<std::string> tapWithTrip(std::uint32_t seed, double x, double y, bool withTrip);

// The paths (dotted) where two dumps differ, leaving out what runs on while away by design:
// the clock, whether frames run, whether the services are paused, and when an ad request
// reached the network; and the top-level keys in `skip`. At most `limit` paths, each with
// both values.
std::vector<std::string> dumpDifferences(const nlohmann::json& a, const nlohmann::json& b,
                                         const std::vector<std::string>& skip = {},
                                         std::size_t limit = 8);

}  // namespace faults
