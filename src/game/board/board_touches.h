// The touch listener of a board scene (the game and the tutorial): every engine touch event
// goes to the scene's handler of the same name.
// Depends on the engine's input only; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/input.h"

template <typename Scene>
std::unique_ptr<engine::TouchListener> boardTouchListener(Scene& scene) {
    auto touches = std::make_unique<engine::TouchListener>();
    touches->onTouchesBegan = [&scene](const std::vector<engine::Touch>& t) {
        scene.onTouchesBegan(t);
    };
    touches->onTouchesMoved = [&scene](const std::vector<engine::Touch>& t) {
        scene.onTouchesMoved(t);
    };
    touches->onTouchesEnded = [&scene](const std::vector<engine::Touch>& t) {
        scene.onTouchesEnded(t);
    };
    touches->onTouchesCancelled = [&scene](const std::vector<engine::Touch>& t) {
        scene.onTouchesCancelled(t);
    };
    return touches;
}
