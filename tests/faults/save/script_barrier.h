// A point where a running script waits for the test: two `dump` lines whose files are named
// pipes. The game writes the first as soon as the test reads it, then blocks opening the
// second until the test releases it; between the two no frame runs, so the test can change
// the world (fill a disk, free it) at an exact point of the play.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "launch.h"

namespace faults {

class ScriptBarrier {
  public:
    // Makes the two pipes NAME-reached.json and NAME-released.json in `dir`.
    ScriptBarrier(const std::filesystem::path& dir, const std::string& name);

    // The script lines of the barrier.
    std::string lines() const;
    // Waits until the game reached the barrier; its dump there, or nothing when the game ended
    // or the limit passed first.
    std::optional<nlohmann::json> reached(Process& game, std::chrono::milliseconds limit);
    // Lets the game go on; false when it ended or the limit passed first.
    bool release(Process& game, std::chrono::milliseconds limit);

  private:
    std::filesystem::path reached_;
    std::filesystem::path released_;
};

}  // namespace faults
