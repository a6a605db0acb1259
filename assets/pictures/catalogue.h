// The table of every picture the game names: its path under the resource root, its pixel
// size and how it is drawn. Depends on cairo and the standard library.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace pictures {

using Painter = std::function<void(cairo_t*, double w, double h)>;

struct Picture {
    std::string path;  // relative to the resource root, e.g. "Game/pause.png"
    int width;
    int height;
    Painter paint;
};

// Every picture once, in table order (paths named by several keys appear once).
std::vector<Picture> allPictures();

// The parts of the table, one per folder family.
void addGamePictures(std::vector<Picture>& out);
void addScreenPictures(std::vector<Picture>& out);

}  // namespace pictures
