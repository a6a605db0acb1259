// The screens the mock-ups compose: the game screen in its drawing, merging and booster
// states, its two end-of-game dialogs, and the home screen with its options dialog. Each
// lays the generated pictures out from the same positions and scales as the screens.
// Depends on the engine layer, the picture tables and the number text.
#pragma once

#include "engine/node.h"
#include "screen_layout.h"

namespace mockups {

enum class View {
    Chain,     // a chain being drawn, the finger beyond its last tile
    Merge,     // a released chain folding into its last tile, the merged-tile effect behind it
    Remove,    // remove mode: the hammer mark on every tile
    Swap,      // swap mode: the first tile chosen, the hand on every other candidate
    Continue,  // the continue offer over a lost board
    GameOver,  // the game-over dialog, slid in
    Home,      // the home screen
    Options,   // the home screen with its options dialog open
};

const char* viewName(View v);

// Adds the view's pictures and labels to root, for a screen of the given spec; false when
// a picture is missing from the resource root.
bool compose(engine::Node& root, const ScreenSpec& spec, View view);

}  // namespace mockups
