// Font files by family name and opened SDL_ttf fonts by (file, size). Engine-internal.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine::fonts {

// The font file for a family name or a path; empty when no font is installed at all.
// Looked up once per name.
std::string resolve(const std::string& fontName);
// An open font, cached; null when it cannot be opened.
TTF_Font* open(const std::string& file, int pointSize);

}  // namespace engine::fonts
