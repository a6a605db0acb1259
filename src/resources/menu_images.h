// Swapping a menu item's pictures at run time, e.g. the sound and music switches when they
// are toggled or a booster button shown pressed. Depends on the engine's menu items.
#pragma once

#include <string>

namespace engine {
class MenuItem;
}

// Gives item the picture at path as its normal picture; a null item is left alone.
void setNewImgKIV(engine::MenuItem* item, const std::string& path);
// Gives item normalPath as its normal and selectedPath as its selected (pressed) picture;
// a null item is left alone.
void setNewImgKIV(engine::MenuItem* item, const std::string& normalPath,
                  const std::string& selectedPath);
