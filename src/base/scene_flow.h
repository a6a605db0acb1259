// How one screen hands over to the next. The scenes replace one another in a circle (home
// opens the tutorial and the game, the tutorial ends in the game, the game returns home),
// so none of them names another's class: each asks for a scene by its id, and the
// application, which knows them all, registers how each is made at start-up.
// Depends on the engine's director. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace scene_flow {

enum class SceneId { Home, Game, Tutorial };

using Factory = std::function<std::unique_ptr<engine::Scene>()>;

// Registers (or, with an empty factory, forgets) how the scene with this id is made.
void setFactory(SceneId id, Factory factory);
// A new scene of this id; null when none is registered or it could not be made.
std::unique_ptr<engine::Scene> make(SceneId id);
// Replaces the running scene with a new one of this id, without a transition (it starts on
// the next frame). False, and nothing changes, when the scene cannot be made.
bool replaceWith(SceneId id);

}  // namespace scene_flow
