// A filled rectangle, placed by its bottom-left corner like any layer. Depends on node.h.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class ColorLayer : public Node {
  public:
    // Size 0 (either side) means the visible area's size.
    static std::unique_ptr<ColorLayer> create(Color color, float width = 0.0f, float height = 0.0f);
    ColorLayer(Color color, float width, float height);

    // The fill; its alpha multiplies with the node's opacity.
    void setFillColor(Color c) { fill_ = c; }
    Color fillColor() const { return fill_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

  private:
    Color fill_;
};

}  // namespace engine
