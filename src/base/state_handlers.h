// The per-frame state machines of the splash scene, the ad views and the consent module:
// each keeps its current state and an ordered map from state to a step taking the frame time.
// Header-only; depends on the standard library only.
#pragma once

#include <functional>
#include <map>

template <class State>
using StateHandlers = std::map<State, std::function<void(float)>>;

// Runs the step registered for `state`; a state without one (a final state) does nothing.
template <class State>
void runStateHandler(const StateHandlers<State>& handlers, State state, float dt) {
    const auto it = handlers.find(state);
    if (it != handlers.end() && it->second) {
        it->second(dt);
    }
}
