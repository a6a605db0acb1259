/*
 * Keeps one factory per scene id in a table; replaceWith() builds the new scene through make()
 * before it involves the director.
 */
#include "base/scene_flow.h"

#include <array>

#include "engine/director.h"
#include "engine/scene.h"

namespace scene_flow {

namespace {
// Indexed by SceneId, so the size must grow with that enumeration (Tutorial uses index 2).
std::array<Factory, 3>& factories() {
    static std::array<Factory, 3> all;
    return all;
}
}  // namespace

void setFactory(SceneId id, Factory factory) {
    factories()[static_cast<std::size_t>(id)] = std::move(factory);
}

std::unique_ptr<engine::Scene> make(SceneId id) {
    const Factory& factory = factories()[static_cast<std::size_t>(id)];
    return factory ? factory() : nullptr;
}

bool replaceWith(SceneId id) {
    std::unique_ptr<engine::Scene> next = make(id);
    if (!next) {
        return false;
    }
    engine::Director::instance().replaceScene(std::move(next));
    return true;
}

}  // namespace scene_flow
