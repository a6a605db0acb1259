// Sprites: a picture from a file, placed by its centre. Depends on node.h and image.h.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"

namespace engine {

class Sprite : public Node {
  public:
    // A missing file gives an empty sprite (size 0, draws nothing).
    static std::unique_ptr<Sprite> create(const std::string& path);
    Sprite() = default;

    // Replaces the picture; the content size follows it.
    void setImage(const std::string& path);
    const std::string& imagePath() const { return path_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

  private:
    std::string path_;
    std::shared_ptr<const Image> image_;
};

}  // namespace engine
