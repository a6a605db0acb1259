// The home screen as its set-up lays it out, with the options dialog open over it.
#include "home_views.h"
#include "composer.h"
#include "resources/image_tables.h"
#include "rules/number_text.h"

namespace mockups {

namespace {

// Pictures that share a position are layered by call order: 60 goes over 0 at the play button, and
// 97 over 95 in the menu row.
void addHome(Composer& c, const HomeLayout& h, long long coins, long long best) {
    const float s = h.f.s, ws = h.f.ws, W = h.f.W, H = h.f.H;
    c.pic(getImgDefault(9), W / 2, H / 2, backgroundScale(h.f));
    c.pic(getImgHome(24), W / 2, h.logoY, 0.9f * s);
    // the coin row shifts with the balance's width
    float iconDx = -0.5f, labelDx = 0.5f;
    // Tested from the largest limit down, so the first match fits the digit count. A balance of
    // 250 takes the third case, with the icon 0.8 ws left and the label 0.6 ws right of the
    // middle; five digits and more share one case.
    if (coins >= 10000) {
        iconDx = -1.2f, labelDx = 0.6f;
    } else if (coins >= 1000) {
        iconDx = -1.2f, labelDx = 0.5f;
    } else if (coins >= 100) {
        iconDx = -0.8f, labelDx = 0.6f;
    } else if (coins >= 10) {
        iconDx = -0.7f, labelDx = 0.5f;
    }
    c.pic(getImgDefault(21), W / 2 + iconDx * ws, h.coinRowY, 1.7f * s);
    c.text(cvtInt2CharCurScore(coins), 72 * s, engine::WHITE, W / 2 + labelDx * ws, h.coinRowY);
    c.pic(getImgHome(0), W / 2, h.playY, s);
    c.pic(getImgHome(10), 0.2f * W, h.menuRowY, s);
    c.pic(getImgHome(4), 0.4f * W, h.menuRowY, s);
    c.pic(getImgHome(95), 0.6f * W, h.menuRowY, s);
    c.pic(getImgHome(17), 0.8f * W, h.menuRowY, s);
    c.pic(getImgHome(60), W / 2, h.playY, s);
    // Stays hidden, but its file is still checked and counted if missing.
    c.pic(getImgDefault(20), 0.4f * W - 0.9f * ws, h.menuRowY - 0.65f * ws, 0.65f * s)
        ->setVisible(false);
    c.text(cvtInt2CharCurScore(best), 18 * s, {246, 208, 20, 255}, 0.4f * W,
           h.menuRowY - 0.6f * ws);
    c.pic(getImgHome(97), 0.6f * W, h.menuRowY, s);
}

// Five rows spaced d = 1.4 ws apart, from 2d above homeCenterY to 2d below. The enlarged first
// picture separates them from the home screen beneath.
void addOptions(Composer& c, const HomeLayout& h) {
    const float s = h.f.s, W = h.f.W, d = 1.4f * h.f.ws, y = h.homeCenterY;
    c.pic(getImgVongQuayMayMan(1), W / 2, h.f.H / 2, 10 * s);
    c.pic(getImgWatchAnAds(422), W / 2 + 3.8f * h.f.ws, y + 2.5f * d, s);
    c.pic(getImgHome(85), W / 2, y + 2 * d, s);
    c.pic(getImgHome(8), W / 2, y + d, s);
    c.pic(getImgHome(6), W / 2, y, s);
    c.pic(getImgHome(81), W / 2, y - d, s);
    c.pic(getImgHome(15), W / 2, y - 2 * d, s);
}

}  // namespace

// Any view other than Options gives the plain home screen. The coins and best score match the
// defaults of the game views.
bool composeHome(engine::Node& root, const ScreenSpec& spec, View view) {
    const HomeLayout h = homeLayoutFor(spec);
    Composer c(root);
    addHome(c, h, 250, 48'216);
    if (view == View::Options) {
        addOptions(c, h);
    }
    return c.missing() == 0;
}

}  // namespace mockups
