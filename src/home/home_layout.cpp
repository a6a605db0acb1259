// The home screen's layout and its main menu: background, logo, balance, play button and
// ring, the four small buttons, the best score and the wheel badge.
#include <array>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {

// How far the play button sits above its base height on taller screens: the first band
// whose aspect (height / width) the screen reaches, in slot units.
struct PlayLift {
    float minRate;
    float slots;
};
constexpr std::array<PlayLift, 3> kPlayLifts = {{{1.89f, 2.2f}, {1.59f, 1.4f}, {1.49f, 1.0f}}};

// Where the coin icon and the balance label sit around the centre (slot units), by the
// smallest balance of each band; wider numbers push the icon out.
struct CoinPlace {
    std::int64_t atLeast;
    float icon;
    float label;
};
constexpr std::array<CoinPlace, 5> kCoinPlaces = {{
    {10000, -1.2f, 0.6f},
    {1000, -1.2f, 0.5f},
    {100, -0.8f, 0.6f},
    {10, -0.7f, 0.5f},
    {0, -0.5f, 0.5f},
}};

const CoinPlace& coinPlaceFor(std::int64_t coins) {
    for (const CoinPlace& place : kCoinPlaces) {
        if (coins >= place.atLeast) {
            return place;
        }
    }
    return kCoinPlaces.back();
}

}  // namespace

void GAME2VEXMORHome::myInit() {
    const float H = kiv_scrHeight;
    const float r = kiv_rateScale;
    const float s = kiv_scrWidth / 800.0f;
    const float ws = kiv_wSlot;

    const engine::Rect safe = ScreenUtils::_safeArea;
    const engine::Rect visible = ScreenUtils::_visibleRect;
    homeBottom = (safe.minY() - visible.minY()) + ScreenUtils::_bannerSizeGL.height + 0.5f * ws;
    homeCenterY = (homeBottom + H) / 2.0f;
    logoY = H - 180.0f * r;
    menuRowY = homeBottom + 90.0f * r;
    playY = menuRowY + 200.0f * r;
    for (const PlayLift& lift : kPlayLifts) {
        if (kiv_rate >= lift.minRate) {
            playY += lift.slots * ws;
            break;
        }
    }
    coinRowY = (logoY + playY) * 0.48f;
    toastY = homeBottom + 60.0f * s;
    for (std::size_t i = 0; i < imgPlayRing.size(); ++i) {
        imgPlayRing[i] = getImgHome(50 + static_cast<std::int32_t>(i));
        // Taken into the picture cache now, not by the ring's first turn in the home's
        // first second.
        engine::ImageCache::get(imgPlayRing[i]);
    }
}

void GAME2VEXMORHome::createBg() {
    const float W = kiv_scrWidth;
    const float H = kiv_scrHeight;
    // The backgrounds are drawn for an aspect of 1.6; other screens enlarge them to cover.
    const float f = kiv_rate >= 1.6f ? kiv_rate / 1.6f : 1.6f / kiv_rate;
    homeBackground = addChild(home_nodes::picture(home_nodes::backgroundOfStyle(kiv_style),
                                                  {W / 2.0f, H / 2.0f}, 2.0f * kiv_rateScale * f),
                              1);
}

void GAME2VEXMORHome::createHome() {
    const float W = kiv_scrWidth;
    const float r = kiv_rateScale;
    const float s = kiv_scrWidth / 800.0f;
    const float ws = kiv_wSlot;

    logo = addChild(home_nodes::picture(getImgHome(24), {W / 2.0f, logoY}, 0.9f * s), 1);
    homeCoinIcon = addChild(
        home_nodes::picture(getImgDefault(21), {W / 2.0f - 0.5f * ws, coinRowY}, 1.7f * s), 1);
    homeCoinLabel = addChild(
        home_nodes::label("", 72.0f * s, {W / 2.0f + 0.5f * ws, coinRowY}, engine::WHITE), 1);
    showCoinBalance(kiv_coin);

    auto menu = engine::Menu::create();
    playButton = menu->addChild(home_nodes::button(getImgHome(0), getImgHome(1), {W / 2.0f, playY},
                                                   s, [this](engine::MenuItem* m) { onPlay(m); }));
    optionButton =
        menu->addChild(home_nodes::button(getImgHome(10), getImgHome(11), {0.2f * W, menuRowY}, s,
                                          [this](engine::MenuItem* m) { onOption(m); }));
    top10Button =
        menu->addChild(home_nodes::button(getImgHome(4), getImgHome(5), {0.4f * W, menuRowY}, s,
                                          [this](engine::MenuItem* m) { onTop10(m); }));
    wheelButton =
        menu->addChild(home_nodes::button(getImgHome(95), getImgHome(96), {0.6f * W, menuRowY}, s,
                                          [this](engine::MenuItem* m) { onLuckyWheel(m); }));
    homeChangeBgButton =
        menu->addChild(home_nodes::button(getImgHome(17), getImgHome(18), {0.8f * W, menuRowY}, s,
                                          [this](engine::MenuItem* m) { onChangeBg(m); }));
    addChild(std::move(menu), 1);

    // Decorations sit on the layer, outside any menu, so a touch on them reaches the button
    // underneath.
    playRing = addChild(home_nodes::picture(getImgHome(60), {W / 2.0f, playY}, r), 1);
    homeCupIcon =
        addChild(home_nodes::picture(getImgDefault(20),
                                     {0.4f * W - 0.9f * ws, menuRowY - 0.65f * ws}, 0.65f * s),
                 1);
    homeCupIcon->setVisible(false);
    homeBestLabel =
        addChild(home_nodes::label(cvtInt2CharCurScore(kiv_best), 18.0f * s,
                                   {0.4f * W, menuRowY - 0.6f * ws}, {246, 208, 20, 255}),
                 1);
    wheelBadge = addChild(home_nodes::picture(getImgHome(97), {0.6f * W, menuRowY}, s), 1);
    wheelBadge->setVisible(kiv_nSpin != 0);
}

void GAME2VEXMORHome::showCoinBalance(std::int64_t coins) {
    const float W = kiv_scrWidth;
    const float ws = kiv_wSlot;
    const CoinPlace& place = coinPlaceFor(coins);
    homeCoinIcon->setPosition(W / 2.0f + place.icon * ws, coinRowY);
    homeCoinLabel->setPosition(W / 2.0f + place.label * ws, coinRowY);
    homeCoinLabel->setString(cvtInt2CharCurScore(coins));
}
