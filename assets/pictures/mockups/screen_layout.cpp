/*
 * Turns a ScreenSpec into the numbers pictures are placed by. factorsFor derives the shared
 * scales; gameLayoutFor and homeLayoutFor start from them and stack their anchors from the bottom
 * inset and the banner, with y growing upwards. Later anchors build on earlier ones, so the order
 * of the assignments matters.
 */
#include "screen_layout.h"

#include <cmath>

namespace mockups {

std::string ScreenSpec::name() const {
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

Factors factorsFor(const ScreenSpec& spec) {
    Factors f;
    f.W = spec.width;
    f.H = spec.height;
    f.s = spec.width / 800.0f;
    f.ws = spec.width / 10.0f;
    f.rate = spec.height / spec.width;
    // The host converts 50 dp at its density; one design unit is one pixel here.
    f.banner = std::round(50.0f * spec.density);
    f.insetBottom = spec.insetBottom;
    return f;
}

GameLayout gameLayoutFor(const ScreenSpec& spec) {
    GameLayout g;
    g.f = factorsFor(spec);
    const Factors& f = g.f;
    g.bottomEdge = f.insetBottom + f.banner + 0.35f * f.ws;
    g.topBarHeight = f.s * 170.0f;
    if (f.rate >= 1.69f) {
        g.topBarHeight += 2.0f * (f.rate - 1.65f) * f.ws;
    }
    g.boardAreaHeight = f.H - (g.bottomEdge + f.s * 110.0f + g.topBarHeight);
    g.centerX = f.W * 0.5f;
    g.dialogCenterY = g.bottomEdge + (f.H - g.bottomEdge) * 0.5f;
    g.boardCenterY = g.bottomEdge + g.boardAreaHeight * 0.5f;
    g.tileScale = f.s * 0.68f;
    // Shrinks the tile in steps of 4% until 6.2 pitches fit the board area. At 800x1280 and
    // density 2 the area is 872 high and 190 * 0.68 * 6.2 is about 801, so nothing shrinks.
    while (190.0f * g.tileScale * 6.2f > g.boardAreaHeight) {
        g.tileScale *= 0.96f;
    }
    g.pitch = 190.0f * g.tileScale;
    g.boardLeft = g.centerX - 2.5f * g.pitch;
    g.boardTop = g.boardCenterY + 2.5f * g.pitch;
    g.markRowY = ((f.H - 50.0f * f.s) + g.boardTop) * 0.5f;
    return g;
}

HomeLayout homeLayoutFor(const ScreenSpec& spec) {
    HomeLayout h;
    h.f = factorsFor(spec);
    const Factors& f = h.f;
    h.homeBottom = f.insetBottom + f.banner + 0.5f * f.ws;
    h.homeCenterY = (h.homeBottom + f.H) / 2.0f;
    h.logoY = f.H - 180.0f * f.s;
    h.menuRowY = h.homeBottom + 90.0f * f.s;
    h.playY = h.menuRowY + 200.0f * f.s;
    // Tallest shape first, since the first match wins: at 800x1280 the ratio 1.6 adds 1.4 * 80 =
    // 112.
    if (f.rate >= 1.89f) {
        h.playY += 2.2f * f.ws;
    } else if (f.rate >= 1.59f) {
        h.playY += 1.4f * f.ws;
    } else if (f.rate >= 1.49f) {
        h.playY += f.ws;
    }
    h.coinRowY = (h.logoY + h.playY) * 0.48f;
    return h;
}

float backgroundScale(const Factors& f) {
    // The larger number is on top, so the factor is at least 1 on either side of 1.6.
    const float aspect = f.rate >= 1.6f ? f.rate / 1.6f : 1.6f / f.rate;
    return 2.0f * f.s * aspect;
}

}  // namespace mockups
