// Scenes and layers: the roots of what is on screen and the full-screen nodes they hold.
// Depends on node.h.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

// The root of a running node tree; the director runs one at a time. It covers the visible
// area and is placed by its bottom-left corner.
class Scene : public Node {
  public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
};

// A full-screen node placed by its bottom-left corner; the usual base of a screen's logic.
class Layer : public Node {
  public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
    // Kept for symmetry with scenes that initialise in two steps; returns true.
    virtual bool init() { return true; }
};

}  // namespace engine
