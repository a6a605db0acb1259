/*
 * Gives each View its short name and routes it to a composer: Home and Options go to composeHome,
 * every other view to composeGame.
 */
#include "mockups.h"

#include "game_views.h"
#include "home_views.h"

namespace mockups {

const char* viewName(View v) {
    switch (v) {
        case View::Chain:
            return "chain";
        case View::Merge:
            return "merge";
        case View::Remove:
            return "remove";
        case View::Swap:
            return "swap";
        case View::Continue:
            return "continue";
        case View::GameOver:
            return "gameover";
        case View::Home:
            return "home";
        case View::Options:
            return "options";
    }
    // Reached when v holds a number outside the enumerators; without a default case the compiler
    // can warn about a view that has no name.
    return "view";
}

bool compose(engine::Node& root, const ScreenSpec& spec, View view) {
    const bool home = view == View::Home || view == View::Options;
    return home ? composeHome(root, spec, view) : composeGame(root, spec, view);
}

}  // namespace mockups
