/*
 * Passes the paths straight to the item's setters; the two-argument form makes no call for the
 * selected picture.
 */
#include "resources/menu_images.h"

#include "engine/menu.h"

void setNewImgKIV(engine::MenuItem* item, const std::string& path) {
    if (item != nullptr) {
        item->setNormalImage(path);
    }
}

void setNewImgKIV(engine::MenuItem* item, const std::string& normalPath,
                  const std::string& selectedPath) {
    if (item != nullptr) {
        item->setNormalImage(normalPath);
        item->setSelectedImage(selectedPath);
    }
}
