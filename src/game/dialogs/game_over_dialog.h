// The game-over dialog's pictures: nine items that wait a screen's width beyond the right
// edge, slide in with a small overshoot, and slide back out to that waiting place.
// Depends on the engine's nodes and the inspector; main thread only.
#pragma once

#include <array>

#include "game/dialogs/dialog_slide.h"

namespace engine {
class Label;
class MenuItem;
class Node;
}  // namespace engine

namespace inspect {
class Registry;
}

inline constexpr std::size_t kGameOverItems = 9;

struct GameOverDialog {
    engine::MenuItem* overBlocker = nullptr;
    engine::MenuItem* overPanel = nullptr;
    engine::Label* overBestLabel = nullptr;
    engine::Label* overScoreLabel = nullptr;
    engine::MenuItem* overNewGameButton = nullptr;
    engine::MenuItem* overCloseButton = nullptr;
    engine::MenuItem* overHomeButton = nullptr;
    engine::MenuItem* overTop10Button = nullptr;
    engine::MenuItem* overShareButton = nullptr;
    // Every item, in the order of all(), slides as one group.
    DialogSlide<kGameOverItems> slide;

    std::array<engine::Node*, kGameOverItems> all() const;
    void registerWith(inspect::Registry& r);
};
