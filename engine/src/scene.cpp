/*
 * Gives scenes, layers and colour layers their default size, the director's visible size at the
 * moment they are made; a later change of screen size is not followed here.
 */
#include "engine/scene.h"

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

Scene::Scene() {
    ignoreAnchorForPosition();
    setContentSize(Director::instance().visibleSize());
}

Layer::Layer() {
    ignoreAnchorForPosition();
    setContentSize(Director::instance().visibleSize());
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color color, float width, float height) {
    return std::make_unique<ColorLayer>(color, width, height);
}

ColorLayer::ColorLayer(Color color, float width, float height) : fill_(color) {
    ignoreAnchorForPosition();
    const Size screen = Director::instance().visibleSize();
    // Each side falls back on its own: a zero or negative width takes the screen's and leaves the
    // height as given.
    setContentSize({width > 0.0f ? width : screen.width, height > 0.0f ? height : screen.height});
}

void ColorLayer::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    const Size s = getContentSize();
    Color c = fill_;
    // Adding 127 rounds to nearest: alpha 128 at opacity 127 gives 64, where plain division gives
    // 63.
    c.a = static_cast<std::uint8_t>((fill_.a * opacity + 127) / 255);
    if (c.a == 0 || s.width <= 0.0f || s.height <= 0.0f) {
        return;
    }
    list.add({nullptr, world, s.width, s.height, c});
}

}  // namespace engine
