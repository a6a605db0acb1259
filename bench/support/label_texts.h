// The texts of every label on screen (the running scene's and the overlay's), so a benchmark
// can tell the frames that change a label's text (and may allocate its text) from the rest.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
}

namespace bench_support {

class LabelTexts {
  public:
    // Reads the texts now; true when they differ from the last read (a label's text changed,
    // or a label came or went).
    bool changedSinceLastRead();

  private:
    std::vector<std::pair<const engine::Label*, std::string>> last_;
    std::vector<std::pair<const engine::Label*, std::string>> now_;
};

}  // namespace bench_support
