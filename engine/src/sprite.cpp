/*
 * Draws one picture from the image cache, at the picture's own size.
 */
#include "engine/sprite.h"

#include "engine/draw_list.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& path) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setImage(path);
    return sprite;
}

void Sprite::setImage(const std::string& path) {
    // The same path again keeps the picture and the content size as they are.
    if (image_ && path == path_) {
        return;
    }
    path_ = path;
    image_ = ImageCache::get(path);
    setContentSize(image_->size());
}

void Sprite::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!image_ || image_->empty() || opacity == 0) {
        return;
    }
    Color c = getColor();
    c.a = opacity;
    const Size s = image_->size();
    // The list gets a plain pointer, so the image has to live until the list is drawn.
    list.add({image_.get(), world, s.width, s.height, c});
}

}  // namespace engine
