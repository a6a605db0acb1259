/*
 * Adds pictures and labels to one root node, all with the same order value 1, so call order
 * decides what covers what. A picture without a file is reported and counted, but the call still
 * goes on to create it.
 */
#include "composer.h"

#include <cstdio>
#include <memory>

#include "engine/files.h"

namespace mockups {

engine::Sprite* Composer::pic(const char* path, float x, float y, float scale) {
    if (!engine::FileUtils::isFileExist(path)) {
        std::fprintf(stderr, "mockups: no picture %s\n", path);
        ++missing_;
    }
    engine::Sprite* s = root_.addChild(engine::Sprite::create(path), 1);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

engine::Label* Composer::text(const std::string& s, float size, engine::Color colour, float x,
                              float y) {
    engine::Label* l = root_.addChild(engine::Label::create(s, "Arial", size), 1);
    l->setTextColor(colour);
    l->setPosition(x, y);
    return l;
}

}  // namespace mockups
