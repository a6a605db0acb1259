/*
 * Builds the home screen's pictures, buttons and labels, already placed and styled, and picks its
 * background image. Each builder hands ownership to the caller, who adds the node to a menu or
 * layer. A picture is a button with the same image twice and an empty handler.
 */
#include "home/home_nodes.h"

#include <algorithm>

#include "rules/plom_define.h"

namespace home_nodes {

std::unique_ptr<engine::MenuItem> picture(const std::string& path, engine::Vec2 position,
                                          float scale) {
    return button(path, path, position, scale, {});
}

std::unique_ptr<engine::MenuItem> button(const std::string& normal, const std::string& selected,
                                         engine::Vec2 position, float scale,
                                         engine::MenuItem::Handler handler) {
    auto item = engine::MenuItem::create(normal, selected, std::move(handler));
    item->setPosition(position);
    item->setScale(scale);
    return item;
}

std::unique_ptr<engine::Label> label(const std::string& text, float fontSize, engine::Vec2 position,
                                     engine::Color colour) {
    auto made = engine::Label::create(text, "Arial", fontSize);
    made->setPosition(position);
    made->setTextColor(colour);
    return made;
}

// Clamping keeps an out-of-range style inside the table: -1 gives the first background,
// BACKGROUND_COUNT the last.
const std::string& backgroundOfStyle(std::int32_t style) {
    const auto index =
        static_cast<std::size_t>(std::clamp(style, 0, PLOMDefine::BACKGROUND_COUNT - 1));
    return imgBgKIV[index];
}

}  // namespace home_nodes
