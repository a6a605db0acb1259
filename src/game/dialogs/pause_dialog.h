// The pause dialog's pictures: a blocker and a panel that stay centred, and seven items that
// slide in from beyond the right edge in five groups one tick apart (home, resume, new game,
// the two switches, then title and close). Each sliding item keeps its waiting place beyond
// the edge, where every closing slide puts it back.
// Depends on the engine's nodes and the inspector; main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/dialogs/dialog_slide.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace inspect {
class Registry;
}

// Slide groups: A home, B resume, C new game, D sound and music, E title and close.
inline constexpr std::int32_t kPauseGroupCount = 5;
inline constexpr std::size_t kPauseSlideItems = 7;

struct PauseDialog {
    engine::MenuItem* pauseBlocker = nullptr;
    engine::MenuItem* pausePanel = nullptr;
    engine::MenuItem* pauseCloseButton = nullptr;
    engine::MenuItem* pauseTitle = nullptr;
    engine::MenuItem* pauseSoundButton = nullptr;
    engine::MenuItem* pauseMusicButton = nullptr;
    engine::MenuItem* pauseNewGameButton = nullptr;
    engine::MenuItem* pauseResumeButton = nullptr;
    engine::MenuItem* pauseHomeButton = nullptr;
    // The seven sliding items; each waits at its open place moved right by a screen.
    DialogSlide<kPauseSlideItems> slide;

    // All nine pictures.
    std::array<engine::MenuItem*, 9> all() const;
    void registerWith(inspect::Registry& r);
};
