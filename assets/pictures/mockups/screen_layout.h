// The screen factors and layout anchors the game and home screens compute from the screen
// size, the density the host reports and the safe-area insets: the numbers the mock-ups
// place pictures by. Standard library only.
#pragma once

#include <string>

namespace mockups {

// A phone screen in design units (pixels), with the density that sizes the banner.
struct ScreenSpec {
    float width = 800;
    float height = 1280;
    float density = 2;
    float insetBottom = 0;  // safe-area bottom above the visible bottom

    std::string name() const;  // "800x1280"
};

// The screen factors every scene starts from.
struct Factors {
    float W = 0, H = 0;
    float s = 0;       // design scale: W / 800 (also the rate scale r)
    float ws = 0;      // slot unit: W / 10
    float rate = 0;    // H / W
    float banner = 0;  // banner height: 50 density-independent pixels
    float insetBottom = 0;
};
Factors factorsFor(const ScreenSpec& spec);

// The game screen's anchors.
struct GameLayout {
    Factors f;
    float bottomEdge = 0, topBarHeight = 0, boardAreaHeight = 0;
    float centerX = 0, dialogCenterY = 0, boardCenterY = 0;
    float tileScale = 0, pitch = 0, boardLeft = 0, boardTop = 0, markRowY = 0;

    float slotX(int col) const { return boardLeft + static_cast<float>(col) * pitch; }
    float slotY(int row) const { return boardTop - static_cast<float>(row) * pitch; }
    // Centre of the continue offer and the game-over dialog.
    float dialogY() const { return dialogCenterY - 0.4f * f.ws; }
};
GameLayout gameLayoutFor(const ScreenSpec& spec);

// The home screen's anchors.
struct HomeLayout {
    Factors f;
    float homeBottom = 0, homeCenterY = 0, logoY = 0, menuRowY = 0, playY = 0, coinRowY = 0;
};
HomeLayout homeLayoutFor(const ScreenSpec& spec);

// The background's scale for the screen's aspect (the pictures are drawn for 1.6).
float backgroundScale(const Factors& f);

}  // namespace mockups
