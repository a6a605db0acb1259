// The draw list: what one frame shows, as textured or filled quads in world space, handed
// to a renderer. Built by the tree traversal; no pixels are touched here.
// Depends on types.h only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace engine {

class Image;

struct DrawCommand {
    const Image* image = nullptr;  // null: a filled quad in `color`
    Affine transform;              // maps the quad (0,0)-(width,height) into the world
    float width = 0.0f;
    float height = 0.0f;
    Color color = WHITE;  // tint; alpha is the displayed opacity
};

class DrawList {
  public:
    DrawList() { commands_.reserve(1024); }

    void clear() { commands_.clear(); }
    void add(const DrawCommand& command) { commands_.push_back(command); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }

  private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
