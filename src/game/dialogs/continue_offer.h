// The continue offer's pictures: shown when the board is lost, with the score, the best, the
// coins and the two ways on (remove or swap, for coins or a video), and a blocker that keeps
// the board from being touched while it is open.
// Depends on the engine's nodes and the inspector; main thread only.
#pragma once

#include <array>

namespace engine {
class Label;
class MenuItem;
class Node;
}  // namespace engine

namespace inspect {
class Registry;
}

struct ContinueOffer {
    engine::MenuItem* continueBlocker = nullptr;
    engine::MenuItem* continuePanel = nullptr;
    engine::MenuItem* continueTitle = nullptr;
    engine::MenuItem* continueCup = nullptr;
    engine::Label* continueScoreLabel = nullptr;
    engine::Label* continueBestLabel = nullptr;
    engine::MenuItem* continueCoinIcon = nullptr;
    engine::Label* continueCoinLabel = nullptr;
    engine::MenuItem* continueCloseButton = nullptr;
    engine::MenuItem* continueVideoPicture = nullptr;
    engine::MenuItem* continueRemoveButton = nullptr;
    engine::MenuItem* continueSwapButton = nullptr;
    engine::MenuItem* continueRemoveCoinIcon = nullptr;
    engine::Label* continueRemovePriceLabel = nullptr;
    engine::MenuItem* continueRemoveVideoBadge = nullptr;
    engine::MenuItem* continueSwapVideoBadge = nullptr;
    engine::MenuItem* continueSwapCoinIcon = nullptr;
    engine::Label* continueSwapPriceLabel = nullptr;

    // All 18 items, in the order they were made.
    std::array<engine::Node*, 18> all() const;
    void registerWith(inspect::Registry& r);
};
