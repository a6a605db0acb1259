// The review sheet: every generated picture scaled into a grid cell over a checkerboard,
// with its path and pixel size under it, grouped by folder. Depends on catalogue.h (cairo).
#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace pictures {

// images[i] is the rendered all[i]. Returns false when the sheet cannot be written.
bool writeContactSheet(const std::vector<Picture>& all, const std::vector<cairo_surface_t*>& images,
                       const std::string& file);

}  // namespace pictures
