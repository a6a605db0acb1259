// Places pictures and labels on an engine scene the way the screens do: every picture by
// its centre at a scale, every label in the system font by its centre. Depends on the
// engine layer and the picture tables.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/types.h"

namespace mockups {

class Composer {
  public:
    explicit Composer(engine::Node& root) : root_(root) {}

    // A picture at (x, y), scaled; later pictures draw above earlier ones.
    engine::Sprite* pic(const char* path, float x, float y, float scale);
    // A label in "Arial" of the given size and colour, centred on (x, y).
    engine::Label* text(const std::string& s, float size, engine::Color colour, float x, float y);

    // Pictures asked for that are not under the resource root.
    int missing() const { return missing_; }

  private:
    engine::Node& root_;
    int missing_ = 0;
};

}  // namespace mockups
