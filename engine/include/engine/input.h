// Touch and key input: the listeners a node attaches and the key codes the engine sends.
// Depends on types.h only.
#pragma once

#include <functional>
#include <vector>

#include "engine/types.h"

namespace engine {

// Key codes delivered to key listeners.
inline constexpr int KEY_BACK = 6;   // Escape or Backspace on the desktop
inline constexpr int KEY_HOME = 21;  // Home on the desktop

// One finger (the mouse is finger 0). Location in design units.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// Receives every touch of a frame's input batch at once, as lists. Touches claimed by a
// menu (or by the modal overlay) are not in the lists. All fields may be empty.
class TouchListener {
  public:
    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyListener {
  public:
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
};

}  // namespace engine
