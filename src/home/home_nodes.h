// Small builders the home scene's parts share: every picture on screen is a menu item with
// the same picture for both states, so buttons and decorations are made alike.
// Depends on the engine's menu items and labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/types.h"

namespace home_nodes {

// A picture placed by its centre at `position`, scaled by `scale`.
std::unique_ptr<engine::MenuItem> picture(const std::string& path, engine::Vec2 position,
                                          float scale);
// A button with its normal and pressed pictures.
std::unique_ptr<engine::MenuItem> button(const std::string& normal, const std::string& selected,
                                         engine::Vec2 position, float scale,
                                         engine::MenuItem::Handler handler);
// A one-line label in the system font "Arial".
std::unique_ptr<engine::Label> label(const std::string& text, float fontSize, engine::Vec2 position,
                                     engine::Color colour);

// The background picture of a style; a style outside 0..14 shows the last one in range.
const std::string& backgroundOfStyle(std::int32_t style);

}  // namespace home_nodes
