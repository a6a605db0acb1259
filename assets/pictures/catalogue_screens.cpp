// The pictures of the other folders, with their pixel sizes for an 800-unit-wide screen:
//  - backgrounds 400 x 640 px: drawn at twice the design scale for an aspect of 1.6, they
//    fill 800 x 1280 units (and over-fill other aspects, as the game scales them);
//  - score pop-ups 64 px high, as wide as their "+points" text, shown at 1.2 s;
//  - coin and cup 56 px: 53 units in the top bar (0.95 s), 95 units on the home screen;
//  - lucky wheel (shown at w = 1.2 s): disc and pointer 440 px (528 units), title 460 x 90
//    at +280, spin button 260 x 90 at -295 below the "Remaining spin" line at -236, close
//    button 90 px at (+250, +300); the burst galaxy 600 px at s;
//  - home: play button 300 px with its 360 px ring frames, menu buttons 130 px on the
//    160-unit row, option switches 400 x 72 on the 112-unit (1.4 slot) rows, the options
//    title 760 x 1060 carrying the whole panel below it (dialogs.h), logo 640 x 260 at 0.9 s;
//  - tutorial: hand 240 px with its fingertip on the centre (it is placed on the path
//    points), play button and its turning backdrop at 0.85 s, skip 180 x 74 at 0.8 s;
//  - splash: the emblem 300 px grows to twice the scale (600 units), the word mark 420 x 110
//    is shown at 1.8 (756 units);
//  - blockers 120 x 240 px at 10 s cover any phone screen around the dialog's centre; the
//    one behind the options dialog and the wheel lets an eighth of the home screen through.
#include <string>

#include "board_art.h"
#include "catalogue.h"
#include "dialogs.h"
#include "painters.h"
#include "scenery.h"

namespace pictures {

namespace {

Painter background(int k) {
    return [k](cairo_t* cr, double w, double h) { drawBackground(cr, w, h, k); };
}

Painter sunburst(Rgb colour) {
    return [colour](cairo_t* cr, double w, double h) { drawSunburst(cr, w, h, colour); };
}

Painter galaxy(bool above) {
    return [above](cairo_t* cr, double w, double h) { drawGalaxy(cr, w, h, above); };
}

// A rank medal of the leaderboard; the b variant is the dimmed one.
Painter medal(int rank, bool bright) {
    static const unsigned kMedals[4] = {0xffc83d, 0xc8d2e0, 0xd9894a, 0x6f8cff};
    return [rank, bright](cairo_t* cr, double w, double h) {
        Rgb c = hex(kMedals[rank]);
        drawBadge(cr, w, h, bright ? c : greyed(c), Icon::None, std::to_string(rank + 1));
    };
}

void wheelNotice(cairo_t* cr, double w, double h) {
    // sits over the wheel button: a red "!" dot at its upper right
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.0);
    drawBadge(cr, w * 0.38, h * 0.38, ui::kRed, Icon::None, "!");
    cairo_restore(cr);
}

void consentText(cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 24);
    setColour(cr, hex(0x0b0f26), 0.75);
    cairo_fill(cr);
    const char* lines[] = {"Welcome to Quarnel!", "Please read and accept our",
                           "Terms of Service and Privacy Policy."};
    TextStyle st;
    for (int i = 0; i < 3; ++i) {
        st.size = i == 0 ? 40 : 30;
        st.bold = i == 0;
        st.fill = i == 0 ? ui::kGold : ui::kWhite;
        drawText(cr, lines[i], w / 2, h * (0.24 + i * 0.27), w * 0.9, st);
    }
}

}  // namespace

void addScreenPictures(std::vector<Picture>& out) {
    const std::string D = "Default/";
    for (int k = 0; k < kBackgroundCount; ++k) {
        out.push_back({D + "background" + std::to_string(k) + ".png", 400, 640, background(k)});
    }
    // Score pop-up of tile value n (keys 100 + n; keys 100 and 101 share color1).
    for (int n = 1; n <= 27; ++n) {
        out.push_back({D + "color" + std::to_string(n) + ".png", static_cast<int>(popupWidth(n)),
                       64, [n](cairo_t* cr, double w, double h) { drawPopup(cr, w, h, n); }});
    }
    out.push_back({D + "cup.png", 56, 56, drawCup});
    out.push_back({D + "coin.png", 56, 56, drawCoin});
    out.push_back({D + "adsBanner.png", 640, 100, drawAdStrip});

    const std::string L = "LuckyWheel/";
    const ButtonSpec spinBtn = spec(Shape::Pill, Icon::None, "SPIN", ui::kGreen);
    const ButtonSpec wheelClose = spec(Shape::Round, Icon::Close, "", ui::kRed);
    // behind the options dialog and the wheel: dark enough that the play button does not
    // show through
    out.push_back({L + "bg.png", 120, 240, blocker(hex(0x05071a), 0.88)});
    out.push_back({L + "text.png", 460, 90, title("LUCKY WHEEL", ui::kWhite, true)});
    out.push_back({L + "table.png", 440, 440, drawWheelDisc});
    out.push_back({L + "direction.png", 440, 440, drawWheelPointer});
    addPair(out, L + "spin.png", L + "spin2.png", 260, 90, spinBtn);
    out.push_back({L + "spinDisable.png", 260, 90, button(disabled(spinBtn))});
    addPair(out, L + "close.png", L + "close2.png", 90, 90, wheelClose);
    out.push_back({L + "galaxy.png", 600, 600, galaxy(false)});
    out.push_back({L + "galaxyAbove.png", 600, 600, galaxy(true)});
    out.push_back({L + "galaxyBg.png", 120, 240, blocker(hex(0x0c0420), 0.8)});

    const std::string W = "WatchAds/";
    addPair(out, W + "btnWatchAnAdsWatch.png", W + "btnWatchAnAdsWatch2.png", 360, 100,
            spec(Shape::Pill, Icon::Video, "WATCH", ui::kPurple));
    addPair(out, W + "close.png", W + "close2.png", 84, 84, wheelClose);
    out.push_back({W + "watchAnAdsBg.png", 560, 600, panel("FREE COINS", ui::kPurple, 76)});
    out.push_back({W + "watchAnAdsBg2.png", 560, 600, panel("FREE COINS", ui::kOrange, 76)});

    // Particles of the removal burst.
    const Rgb sparkColours[5] = {hex(0xff6b6b), ui::kGold, hex(0xffffff), hex(0xff9a2e),
                                 hex(0xffd0e0)};
    for (int k = 0; k < 10; ++k) {
        out.push_back({"Remove/aa" + std::to_string(k + 1) + ".png", 48, 48,
                       [k, c = sparkColours[k % 5]](cairo_t* cr, double w, double h) {
                           drawSpark(cr, w, h, k, c);
                       }});
    }

    const std::string H = "Home/";
    const auto roundBtn = [](Icon icon, Rgb colour) {
        return spec(Shape::Round, icon, "", colour);
    };
    const auto rowBtn = [](Icon icon, const char* label, Rgb colour) {
        return spec(Shape::Pill, icon, label, colour);
    };
    addPair(out, H + "playGame.png", H + "playGame2.png", 300, 300,
            roundBtn(Icon::Play, ui::kGreen));
    addPair(out, H + "rateGame.png", H + "rateGame2.png", 130, 130,
            roundBtn(Icon::Star, ui::kOrange));
    addPair(out, H + "topScore.png", H + "topScore2.png", 130, 130,
            roundBtn(Icon::Podium, ui::kPurple));
    addPair(out, H + "musicOn.png", H + "musicOn2.png", 400, 72,
            rowBtn(Icon::MusicOn, "MUSIC ON", ui::kGreen));
    addPair(out, H + "musicOff.png", H + "musicOff2.png", 400, 72,
            rowBtn(Icon::MusicOff, "MUSIC OFF", hex(0x8a8fa8)));
    addPair(out, H + "soundOn.png", H + "soundOn2.png", 400, 72,
            rowBtn(Icon::SoundOn, "SOUND ON", ui::kGreen));
    addPair(out, H + "soundOff.png", H + "soundOff2.png", 400, 72,
            rowBtn(Icon::SoundOff, "SOUND OFF", hex(0x8a8fa8)));
    addPair(out, H + "option.png", H + "option2.png", 130, 130, roundBtn(Icon::Gear, ui::kBlue));
    addPair(out, H + "optionClose.png", H + "optionClose2.png", 84, 84,
            roundBtn(Icon::Close, ui::kRed));
    out.push_back({H + "optionBg.png", 600, 720, panel("SETTINGS", ui::kBlue, 80)});
    addPair(out, H + "tutorial.png", H + "tutorial2.png", 400, 72,
            rowBtn(Icon::Question, "HOW TO PLAY", ui::kTeal));
    addPair(out, H + "changeBg.png", H + "changeBg2.png", 130, 130,
            roundBtn(Icon::Picture, ui::kTeal));
    addPair(out, H + "share.png", H + "share2.png", 130, 130, roundBtn(Icon::Share, ui::kBlue));
    addPair(out, H + "moreGame.png", H + "moreGame2.png", 130, 130,
            roundBtn(Icon::Grid, ui::kOrange));
    addPair(out, H + "moreGameIos.png", H + "moreGameIos2.png", 130, 130,
            roundBtn(Icon::Grid, ui::kOrange));
    out.push_back(
        {H + "backAgain.png", 480, 50, caption("Press back again to exit", ui::kWhite, false)});
    out.push_back({H + "backAgainBg.png", 520, 70, caption("", ui::kWhite, true)});
    out.push_back({H + "logoGame.png", 640, 260, [](cairo_t* cr, double w, double h) {
                       drawWordMark(cr, w, h, "NUMBER MERGE PUZZLE");
                   }});
    for (int k = 0; k <= 10; ++k) {
        out.push_back({H + "playUp" + std::to_string(k) + ".png", 360, 360,
                       [k](cairo_t* cr, double w, double h) { drawPlayRing(cr, w, h, k, 11); }});
    }
    for (int rank = 0; rank < 4; ++rank) {
        std::string base = H + "topscore" + std::to_string(rank);
        out.push_back({base + "a.png", 100, 100, medal(rank, true)});
        out.push_back({base + "b.png", 100, 100, medal(rank, false)});
    }
    addPair(out, H + "topscoreBack.png", H + "topscoreBack2.png", 120, 120,
            roundBtn(Icon::ArrowLeft, ui::kBlue));
    out.push_back({H + "topscoreText.png", 460, 90, title("LEADERBOARD", ui::kWhite, true)});
    out.push_back({H + "topscoreBg.png", 620, 820, panel("TOP SCORES", ui::kPurple, 80)});
    out.push_back({H + "optionText.png", 400, 90, title("OPTIONS", ui::kWhite, true)});
    out.push_back({H + "playBgRotate.png", 420, 420, sunburst(ui::kGreen)});
    addPair(out, H + "dailyReward.png", H + "dailyReward2.png", 130, 130,
            roundBtn(Icon::Gift, ui::kRed));
    addPair(out, H + "privacyPolicy.png", H + "privacyPolicy2.png", 400, 72,
            rowBtn(Icon::Shield, "PRIVACY", ui::kBlue));
    addPair(out, H + "termsOfService.png", H + "termsOfService2.png", 400, 72,
            rowBtn(Icon::Document, "TERMS", ui::kBlue));
    out.push_back({H + "settingsText.png", kOptionsPanelW, kOptionsPanelH, drawOptionsPanel});
    out.push_back({H + "acceptGame_text.png", 560, 200, consentText});
    addPair(out, H + "acceptGame_acceptBtn.png", H + "acceptGame_acceptBtn2.png", 360, 90,
            rowBtn(Icon::Check, "ACCEPT", ui::kGreen));
    addPair(out, H + "acceptGame_privacyBtn.png", H + "acceptGame_privacyBtn2.png", 360, 90,
            rowBtn(Icon::Shield, "PRIVACY", ui::kBlue));
    addPair(out, H + "acceptGame_termsBtn.png", H + "acceptGame_termsBtn2.png", 360, 90,
            rowBtn(Icon::Document, "TERMS", ui::kBlue));
    addPair(out, H + "help.png", H + "help2.png", 130, 130, roundBtn(Icon::Question, ui::kTeal));
    addPair(out, H + "luckyWheel.png", H + "luckyWheel2.png", 130, 130,
            roundBtn(Icon::Wheel, ui::kOrange));
    out.push_back({H + "luckyWheel_noti.png", 130, 130, wheelNotice});

    const std::string T = "Tutorial/";
    out.push_back({T + "hand.png", 240, 240,
                   [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, false); }});
    out.push_back({T + "hand2.png", 240, 240,
                   [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, true); }});
    addPair(out, T + "play.png", T + "play2.png", 300, 300, roundBtn(Icon::Play, ui::kGreen));
    addPair(out, T + "next.png", T + "next2.png", 300, 100,
            rowBtn(Icon::ArrowRight, "NEXT", ui::kGreen));
    out.push_back({T + "helpText1.png", 640, 80,
                   caption("Drag across the three 2s in a row", ui::kWhite, true)});
    out.push_back({T + "helpText2.png", 640, 80,
                   caption("Diagonal neighbours count too!", ui::kWhite, true)});
    out.push_back({T + "textDrag.png", 560, 90, title("DRAG TO CONNECT", ui::kWhite, false)});
    out.push_back({T + "textTap.png", 560, 90, title("TAP TO CONTINUE", ui::kWhite, false)});
    out.push_back({T + "textAgain.png", 560, 90, title("TRY AGAIN!", ui::kWhite, false)});
    out.push_back({T + "textDone.png", 520, 100, title("WELL DONE!", ui::kWhite, true)});
    out.push_back({T + "playBg.png", 560, 560, sunburst(ui::kGold)});
    out.push_back({T + "slot2light.png", 190, 190, [](cairo_t* cr, double w, double h) {
                       drawSlot(cr, w, h, SlotLook::Glow, familyColour(1));
                   }});
    out.push_back({T + "bg.png", 400, 640, background(5)});
    addPair(out, T + "skip.png", T + "skip2.png", 180, 74,
            rowBtn(Icon::Skip, "SKIP", hex(0x5a67a8)));

    out.push_back({"Logo/circle.png", 300, 300, drawLogoEmblem});
    out.push_back({"Logo/line.png", 420, 110,
                   [](cairo_t* cr, double w, double h) { drawWordMark(cr, w, h, ""); }});

    // The window's icon, and the desktop's in the icon theme's sizes.
    out.push_back({"icon.png", 256, 256, drawAppIcon});
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        out.push_back({"Icon/" + n + "x" + n + ".png", size, size, drawAppIcon});
    }
}

}  // namespace pictures
