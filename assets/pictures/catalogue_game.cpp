// The playing screen's pictures ("Game/"), with the pixel sizes chosen for the layout of an
// 800-unit-wide screen (design scale s = 1, slot unit 80, tile scale 0.68):
//  - tiles and slots 170 px: shown at tile scale * 1.05 = 0.714 on the 129-unit pitch (190 px
//    at tile scale); the tile body fills 82 % of the picture (100 units), leaving a 30-unit
//    gap in which the chain lines drawn beneath the tiles show, the slot well 90 %;
//  - the selection pulse 220 px: at tile scale its ring lies 61 units out, beyond the tile
//    body's sides even at rest, and swells to 86;
//  - chain lines 180 x 60 px: the game stretches the 180-unit length to the finger distance;
//    at tile scale the band is 41 units thick with an 18-unit core;
//  - the preview ring and its marks 210 px at s * 0.65 frame the 110-unit preview tile;
//  - the booster buttons 210 x 200 px at s: a 135-unit face and a price tag under it that
//    spans the coin and price both of the booster row (25 to 90 units to the inner side, 66
//    below) and of the continue offer (50 either side, 80 below);
//  - hint and change-background buttons 130 x 120 px at 1.2 s stand 25 units beyond the
//    screen edge, so 53 units stay on screen with the symbol drawn inside that part;
//  - the pause button 190 px at 0.42 s is 80 units wide;
//  - the progress bar pictures are 800 px wide (the fill slides from -400 to 400) and 160 px
//    high with the bar at their bottom, so the bar runs along the top bar's lower edge;
//  - dialogs: pause panel 680 x 720 (close button at +320, +330; title at +240); the
//    continue panel and the game-over panel are drawn around their items' slot positions
//    (dialogs.h), with fields for seven-digit scores;
//  - the screen blocker 100 x 200 px at 10 s or 12 s covers any phone screen.
#include <algorithm>
#include <string>

#include "board_art.h"
#include "catalogue.h"
#include "dialogs.h"
#include "painters.h"
#include "scenery.h"

namespace pictures {

namespace {

const std::string G = "Game/";

Painter tile(int v) {
    return [v](cairo_t* cr, double w, double h) { drawTile(cr, w, h, v); };
}

Painter slot(SlotLook look, Rgb tint = ui::kGold) {
    return [look, tint](cairo_t* cr, double w, double h) { drawSlot(cr, w, h, look, tint); };
}

Painter mark(Icon icon, Rgb colour, Corner corner, double size) {
    return [=](cairo_t* cr, double w, double h) {
        drawTileMark(cr, w, h, icon, colour, corner, size);
    };
}

Painter ring(RingLook look, Rgb colour) {
    return [look, colour](cairo_t* cr, double w, double h) { drawRing(cr, w, h, look, colour); };
}

Painter spark(int style, Rgb colour) {
    return [style, colour](cairo_t* cr, double w, double h) { drawSpark(cr, w, h, style, colour); };
}

// A slot with a hint number in its corner.
Painter numberedSlot(int n) {
    return [n](cairo_t* cr, double w, double h) {
        drawSlot(cr, w, h, SlotLook::Dark, ui::kGold);
        cairo_save(cr);
        cairo_translate(cr, w * 0.06, h * 0.06);
        drawBadge(cr, w * 0.34, h * 0.34, ui::kOrange, Icon::None, std::to_string(n));
        cairo_restore(cr);
    };
}

// The remove and swap modes' marks: a disc on the tile body's upper corner, clear of the
// digits.
constexpr double kModeMarkSize = 0.13;

// The swap mode's mark on every tile that may be picked: a pointing hand in a disc at the
// tile's upper left corner.
void handMark(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * kModeMarkSize;
    double cx = 0, cy = 0;
    tileMarkCentre(w, h, Corner::TopLeft, r, cx, cy);
    drawTileMark(cr, w, h, Icon::None, ui::kBlue, Corner::TopLeft, kModeMarkSize);
    const double box = r * 2.8;
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.32 - box / 2, cy - r * 0.72 - box / 2);
    drawHand(cr, box, box, false);
    cairo_restore(cr);
}

// A "+N" badge laid over a tile.
Painter upMark(int n) {
    return [n](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.6, h * 0.04);
        drawBadge(cr, w * 0.36, h * 0.36, ui::kGreen, Icon::None, "+" + std::to_string(n));
        cairo_restore(cr);
    };
}

void progressFrame(cairo_t* cr, double w, double h) {
    drawBottomStrip(cr, w, h, 12, 10, false);
}
void progressFill(cairo_t* cr, double w, double h) {
    drawBottomStrip(cr, w, h, 8, 10, true);
}

void starBar(cairo_t* cr, double w, double h, bool fill) {
    roundedRect(cr, 2, h * 0.2, w - 4, h * 0.6, h * 0.3);
    if (fill) {
        fillVertical(cr, lighter(ui::kGold, 0.3), darker(ui::kGold, 0.2), h * 0.2, h * 0.8);
    } else {
        setColour(cr, hex(0x070a1c), 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, ui::kRim);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void iconOnly(cairo_t* cr, double w, double h, Icon icon, Rgb colour) {
    double s = std::min(w, h) * 0.8;
    drawIcon(cr, icon, w / 2, h / 2 + s * 0.05, s, ui::kInk);
    drawIcon(cr, icon, w / 2, h / 2, s, colour);
}

Painter symbol(Icon icon, Rgb colour) {
    return [icon, colour](cairo_t* cr, double w, double h) { iconOnly(cr, w, h, icon, colour); };
}

void circleFrame(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) * 0.44);
    setColour(cr, ui::kWhite, 0.9);
    cairo_set_line_width(cr, std::min(w, h) * 0.04);
    cairo_stroke(cr);
}

void plusSpark(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, std::min(w, h) / 2, ui::kGold, 0.6);
    TextStyle st;
    st.size = h * 0.8;
    st.fill = hex(0xfff3c0);
    st.outline = ui::kInk;
    st.outlineWidth = 3;
    drawText(cr, "+", w / 2, h / 2, w * 0.8, st);
}

// Chain lines: 180 px long (the game stretches them by length / 180), 60 px thick, about 40
// units at the tile scale.
constexpr int kChainLineH = 60;

// The booster buttons: a body with a symbol and a price tag under it.
constexpr int kBoosterW = 210, kBoosterH = 200;

ButtonSpec booster(Icon icon, Rgb colour, Tag tag) {
    return tagged(spec(Shape::Booster, icon, "", colour), tag);
}

// A booster's normal, pressed and disabled pictures: <base>.png, <base>2.png, <base>Dis.png.
void addBoosterLooks(std::vector<Picture>& out, const std::string& base, const ButtonSpec& s) {
    addPair(out, base + ".png", base + "2.png", kBoosterW, kBoosterH, s);
    out.push_back({base + "Dis.png", kBoosterW, kBoosterH, button(disabled(s))});
}

// A booster's disabled look with a badge: locked, or offered for a video.
void addBadgedBooster(std::vector<Picture>& out, const std::string& path, const ButtonSpec& s,
                      Icon badge) {
    out.push_back({path, kBoosterW, kBoosterH, button(badged(disabled(s), badge))});
}

}  // namespace

void addGamePictures(std::vector<Picture>& out) {
    const ButtonSpec pauseBtn = spec(Shape::Round, Icon::Pause, "", ui::kBlue);
    const ButtonSpec continueBtn = spec(Shape::Pill, Icon::Play, "CONTINUE", ui::kGreen);
    const ButtonSpec renewBtn = spec(Shape::Pill, Icon::Renew, "NEW GAME", ui::kOrange);
    const ButtonSpec homeBtn = spec(Shape::Pill, Icon::Home, "HOME", ui::kBlue);
    const ButtonSpec resumeBtn = spec(Shape::Pill, Icon::Play, "RESUME", ui::kGreen);
    const ButtonSpec undoBtn = spec(Shape::Round, Icon::Undo, "", ui::kPurple);
    const ButtonSpec changeBgBtn = spec(Shape::EdgeRight, Icon::Picture, "", ui::kTeal);
    const ButtonSpec hintBtn = spec(Shape::EdgeLeft, Icon::Bulb, "", ui::kOrange);
    const ButtonSpec removeBtn = booster(Icon::Hammer, ui::kRed, Tag::Right);
    const ButtonSpec refreshBtn = booster(Icon::Shuffle, ui::kOrange, Tag::Right);
    const ButtonSpec swapBtn = booster(Icon::Swap, ui::kBlue, Tag::Left);
    const ButtonSpec copyBtn = booster(Icon::Copy, ui::kTeal, Tag::Right);
    const ButtonSpec undoBooster = booster(Icon::Undo, ui::kPurple, Tag::Right);
    const ButtonSpec soundBtn = spec(Shape::Round, Icon::SoundOn, "", ui::kGreen);
    const ButtonSpec soundOffBtn = spec(Shape::Round, Icon::SoundOff, "", ui::kRed);
    const ButtonSpec musicBtn = spec(Shape::Round, Icon::MusicOn, "", ui::kGreen);
    const ButtonSpec musicOffBtn = spec(Shape::Round, Icon::MusicOff, "", ui::kRed);

    // path, width, height, drawing
    addPair(out, G + "pause.png", G + "pause2.png", 190, 190, pauseBtn);
    addPair(out, G + "continue.png", G + "continue2.png", 420, 100, continueBtn);
    addPair(out, G + "renew.png", G + "renew2.png", 420, 100, renewBtn);
    addPair(out, G + "home.png", G + "home2.png", 420, 100, homeBtn);
    out.push_back({G + "topCoins.png", 240, 70,
                   [](cairo_t* cr, double w, double h) { drawCoinCounter(cr, w, h, false); }});
    out.push_back({G + "topCoins2.png", 240, 70,
                   [](cairo_t* cr, double w, double h) { drawCoinCounter(cr, w, h, true); }});
    out.push_back({G + "topCoinsAndroid.png", 240, 70,
                   [](cairo_t* cr, double w, double h) { drawCoinCounter(cr, w, h, false); }});
    out.push_back({G + "topBg.png", 800, 150,
                   [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, true, ui::kRim); }});
    out.push_back({G + "topBgLuckyWheel.png", 800, 150,
                   [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, true, ui::kGold); }});
    out.push_back({G + "botBg.png", 800, 140,
                   [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, false, ui::kRim); }});
    addPair(out, G + "undo.png", G + "undo2.png", 130, 130, undoBtn);
    out.push_back({G + "undoLock.png", 130, 130, button(badged(disabled(undoBtn), Icon::Lock))});
    addPair(out, G + "changeAnimal.png", G + "changeAnimal2.png", 130, 130,
            spec(Shape::Round, Icon::Palette, "", ui::kTeal));
    addPair(out, G + "changeBg.png", G + "changeBg2.png", 130, 120, changeBgBtn);
    out.push_back({G + "pauseBg.png", 680, 720, panel("", ui::kPurple, 120)});
    out.push_back({G + "pauseBg2.png", 680, 720, panel("", ui::kBlue, 120)});
    addPair(out, G + "option.png", G + "option2.png", 130, 130,
            spec(Shape::Round, Icon::Gear, "", ui::kBlue));
    out.push_back({G + "popupBgNone.png", 100, 200, blocker(hex(0x05071a), 0.62)});
    out.push_back({G + "gameOver_bg.png", kGameOverPanelW, kGameOverPanelH, drawGameOverPanel});
    addPair(out, G + "retry.png", G + "retry2.png", 360, 100,
            spec(Shape::Pill, Icon::Renew, "RETRY", ui::kGreen));
    addPair(out, G + "share.png", G + "share2.png", 130, 130,
            spec(Shape::Round, Icon::Share, "", ui::kBlue));
    addPair(out, G + "more.png", G + "more2.png", 130, 130,
            spec(Shape::Round, Icon::Grid, "", ui::kPurple));
    out.push_back({G + "optionBg.png", 600, 700, panel("OPTIONS", ui::kBlue, 80)});
    out.push_back({G + "optionBg2.png", 600, 700, panel("OPTIONS", ui::kPurple, 80)});
    addPair(out, G + "help.png", G + "help2.png", 130, 130,
            spec(Shape::Round, Icon::Question, "", ui::kTeal));
    addPair(out, G + "next.png", G + "next2.png", 120, 120,
            spec(Shape::Round, Icon::ArrowRight, "", ui::kGreen));
    addPair(out, G + "prev.png", G + "prev2.png", 120, 120,
            spec(Shape::Round, Icon::ArrowLeft, "", ui::kGreen));
    addPair(out, G + "backtogame.png", G + "backtogame2.png", 420, 100,
            spec(Shape::Pill, Icon::Play, "BACK TO GAME", ui::kGreen));
    out.push_back({G + "tutoText.png", 600, 80,
                   caption("Drag across 3 or more equal tiles", ui::kWhite, true)});
    out.push_back({G + "tutoHand1.png", 240, 240,
                   [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, false); }});
    out.push_back({G + "tutoHand2.png", 240, 240,
                   [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, true); }});
    out.push_back({G + "tutoSquare.png", 190, 190, slot(SlotLook::Frame, ui::kGold)});

    // Boosters: normal, pressed, disabled, and the locked or video-less disabled looks.
    addBoosterLooks(out, G + "copyBtn", copyBtn);
    addBadgedBooster(out, G + "copyBtnDis2.png", copyBtn, Icon::Lock);
    addBoosterLooks(out, G + "removeBtn", removeBtn);
    addBadgedBooster(out, G + "removeBtnDis2.png", removeBtn, Icon::Lock);
    out.push_back({G + "removeBtnPressed.png", kBoosterW, kBoosterH, button(pressed(removeBtn))});
    addBadgedBooster(out, G + "removeItemDisableNoAds.png", removeBtn, Icon::Video);
    addBoosterLooks(out, G + "refeshBtn", refreshBtn);
    out.push_back({G + "refeshBtnPressed.png", kBoosterW, kBoosterH, button(pressed(refreshBtn))});
    addBadgedBooster(out, G + "rereshItemDisableNoAds.png", refreshBtn, Icon::Video);
    addBoosterLooks(out, G + "swapBtn", swapBtn);
    addBadgedBooster(out, G + "undoItemDisableNoAds.png", undoBooster, Icon::Video);
    addBoosterLooks(out, G + "continueRemoveBtn", booster(Icon::Hammer, ui::kRed, Tag::Centre));
    addBoosterLooks(out, G + "continueRefeshBtn", booster(Icon::Shuffle, ui::kOrange, Tag::Centre));

    out.push_back({G + "starBarBg.png", 600, 40,
                   [](cairo_t* cr, double w, double h) { starBar(cr, w, h, false); }});
    out.push_back({G + "starBarLine.png", 600, 40,
                   [](cairo_t* cr, double w, double h) { starBar(cr, w, h, true); }});
    out.push_back({G + "arrowHelp.png", 100, 100, symbol(Icon::ArrowDown, ui::kGold)});
    out.push_back({G + "starIcon.png", 80, 80, symbol(Icon::Star, ui::kGold)});
    out.push_back({G + "starBg.png", 120, 120,
                   [](cairo_t* cr, double w, double h) { drawSunburst(cr, w, h, ui::kGold); }});
    addPair(out, G + "config.png", G + "config2.png", 130, 130,
            spec(Shape::Round, Icon::Gear, "", ui::kPurple));
    out.push_back({G + "slotPlomHighLight.png", 180, 180, slot(SlotLook::Glow, hex(0xfff2b0))});
    out.push_back({G + "noMoveText.png", 600, 100, title("NO MORE MOVES!", ui::kWhite, true)});
    out.push_back({G + "target.png", 170, 170, symbol(Icon::Target, ui::kRed)});
    out.push_back({G + "tutoRect.png", 190, 190, slot(SlotLook::Frame, ui::kWhite)});
    out.push_back({G + "tutoCircle.png", 190, 190, circleFrame});

    // Slots and the marks laid over tiles, all on the 170 px tile grid.
    for (int n = 1; n <= 3; ++n) {
        out.push_back({G + "slotPlomNo" + std::to_string(n) + ".png", 170, 170, numberedSlot(n)});
    }
    out.push_back({G + "slotPlomChoose.png", 186, 186, slot(SlotLook::Frame, ui::kGold)});
    out.push_back({G + "slotPlomHand.png", 170, 170, handMark});
    out.push_back({G + "slotPlomCoin.png", 170, 170, drawTileCoin});
    out.push_back({G + "slotPlomBlack.png", 170, 170, slot(SlotLook::Dark)});
    out.push_back({G + "slotPlomGray.png", 170, 170, slot(SlotLook::Grey)});
    out.push_back({G + "slotPlomGrayNone.png", 170, 170, slot(SlotLook::Faint)});
    for (int k = 0; k <= 8; ++k) {
        out.push_back({G + "slotPlom" + std::to_string(k) + ".png", 170, 170,
                       slot(SlotLook::Tinted, familyColour(k))});
    }
    out.push_back({G + "slotPlomRotate.png", 200, 200, slot(SlotLook::Glow, ui::kGold)});
    out.push_back({G + "slotPlom999.png", 170, 170, slot(SlotLook::Mystery)});
    for (int n = 2; n <= 7; ++n) {
        out.push_back({G + "slotPlom" + std::to_string(n) + "up.png", 170, 170, upMark(n)});
    }
    out.push_back({G + "slotPlomHammer.png", 170, 170,
                   mark(Icon::Hammer, ui::kRed, Corner::TopRight, kModeMarkSize)});
    out.push_back(
        {G + "slotPlomBomb.png", 170, 170, mark(Icon::Bomb, hex(0x3a3f52), Corner::Centre, 0.26)});

    // Effects and cheers.
    out.push_back({G + "effectAdd.png", 80, 80, plusSpark});
    for (int n = 2; n <= 6; ++n) {
        out.push_back({G + "effectCombo" + std::to_string(n) + ".png", 380, 100,
                       title("COMBO x" + std::to_string(n), ui::kGold, false)});
    }
    const std::pair<const char*, const char*> cheers[] = {
        {"bombAwesome.png", "AWESOME!"},    {"bombNewBest.png", "NEW BEST!"},
        {"bombAmazing.png", "AMAZING!"},    {"bombWonderful.png", "WONDERFUL!"},
        {"bombFantasic.png", "FANTASTIC!"},
    };
    for (const auto& [file, text] : cheers) {
        out.push_back({G + file, 480, 120, title(text, ui::kGold, true)});
    }
    out.push_back({G + "bombRect.png", 520, 140, title("", ui::kGold, true)});

    // Music and sound switches.
    addPair(out, G + "openBgMusic.png", G + "openBgMusic2.png", 130, 130, musicBtn);
    addPair(out, G + "closeBgMusic.png", G + "closeBgMusic2.png", 130, 130, musicOffBtn);
    addPair(out, G + "playBgMusicOn.png", G + "playBgMusicOn2.png", 130, 130, musicBtn);
    addPair(out, G + "playBgMusicOff.png", G + "playBgMusicOff2.png", 130, 130, musicOffBtn);
    addPair(out, G + "sound.png", G + "sound2.png", 120, 120, soundBtn);
    addPair(out, G + "soundOff.png", G + "soundOff2.png", 120, 120, soundOffBtn);
    addPair(out, G + "music.png", G + "music2.png", 120, 120, musicBtn);
    addPair(out, G + "musicOff.png", G + "musicOff2.png", 120, 120, musicOffBtn);

    out.push_back({G + "circleBg.png", 200, 200, ring(RingLook::Plain, ui::kGold)});
    out.push_back({G + "circleBgRotate.png", 200, 200, ring(RingLook::Turning, ui::kGold)});
    out.push_back({G + "circleNext.png", 120, 120, ring(RingLook::Plain, ui::kTeal)});
    out.push_back({G + "circleBgNext.png", 140, 140,
                   [](cairo_t* cr, double w, double h) { drawSunburst(cr, w, h, ui::kTeal); }});
    out.push_back({G + "txtNext.png", 160, 50, caption("NEXT", ui::kWhite, false)});
    out.push_back({G + "txtLaps.png", 160, 50, caption("LAPS", ui::kWhite, false)});

    // Pause dialog and game-over dialog.
    addPair(out, G + "resume.png", G + "resume2.png", 420, 100, resumeBtn);
    out.push_back({G + "pauseText.png", 420, 96, title("PAUSED", ui::kWhite, false)});
    addPair(out, G + "gameOver_home.png", G + "gameOver_home2.png", 140, 140,
            spec(Shape::Round, Icon::Home, "", ui::kBlue));
    out.push_back({G + "retryText.png", 400, 80, title("TRY AGAIN", ui::kWhite, false)});
    out.push_back({G + "retryScore.png", 200, 50, caption("SCORE", hex(0xaab4e8), false)});
    out.push_back({G + "retryBest.png", 200, 50, caption("BEST", hex(0xaab4e8), false)});
    addPair(out, G + "gameOver_top10.png", G + "gameOver_top10b.png", 140, 140,
            spec(Shape::Round, Icon::Podium, "", ui::kPurple));
    addPair(out, G + "gameOver_share.png", G + "gameOver_share2.png", 140, 140,
            spec(Shape::Round, Icon::Share, "", ui::kTeal));
    const ButtonSpec newGameBtn = spec(Shape::Pill, Icon::None, "NEW GAME", ui::kGreen);
    addPair(out, G + "gameOver_newGame.png", G + "gameOver_newGame2.png", 200, 100, newGameBtn);
    addPair(out, G + "gameOver_newGameAndroid.png", G + "gameOver_newGameAndroid2.png", 200, 100,
            newGameBtn);
    out.push_back({G + "endlessIcon.png", 100, 100, badge(ui::kPurple, Icon::Infinity, "")});
    addPair(out, G + "back.png", G + "back2.png", 120, 120,
            spec(Shape::Round, Icon::ArrowLeft, "", ui::kBlue));

    // The merge preview ring and its two marks.
    out.push_back({G + "slotDrawingUp_rotate.png", 210, 210, ring(RingLook::Turning, ui::kTeal)});
    out.push_back({G + "slotDrawingUp_true.png", 210, 210, ring(RingLook::ChainOk, ui::kGreen)});
    out.push_back(
        {G + "slotDrawingUp_false.png", 210, 210, ring(RingLook::ChainShort, hex(0x7a809a))});
    out.push_back(
        {G + "helpText.png", 640, 80, caption("Join 3 or more equal tiles", ui::kWhite, true)});
    addPair(out, G + "hint.png", G + "hint2.png", 130, 120, hintBtn);
    out.push_back({G + "hintDisable.png", 130, 120, button(disabled(hintBtn))});
    out.push_back({G + "coin.png", 60, 60, drawCoin});
    out.push_back({G + "cup.png", 90, 200, drawContinueCup});

    // Continue offer.
    addPair(out, G + "continue_btnWatchAds.png", G + "continue_btnWatchAds2.png", 420, 100,
            spec(Shape::Pill, Icon::Video, "WATCH VIDEO", ui::kPurple));
    // the line over the offer's two boosters, clear of their faces 14 units below it
    out.push_back({G + "continue_btnWatchAdsAndroid.png", 440, 40,
                   caption("REMOVE OR SWAP A TILE", ui::kGold, false)});
    out.push_back({G + "continue_text.png", 460, 90, title("CONTINUE?", ui::kWhite, false)});
    out.push_back({G + "continue_bg.png", kContinuePanelW, kContinuePanelH, drawContinuePanel});
    addPair(out, G + "swap.png", G + "swap2.png", 130, 130,
            spec(Shape::Round, Icon::Swap, "", ui::kBlue));
    out.push_back({G + "swapDisable.png", 130, 130,
                   button(disabled(spec(Shape::Round, Icon::Swap, "", ui::kBlue)))});
    for (int n = 1; n <= 3; ++n) {
        out.push_back({G + "hintNumber" + std::to_string(n) + ".png", 60, 60,
                       badge(ui::kOrange, Icon::None, std::to_string(n))});
    }
    out.push_back({G + "hintVideo.png", 80, 80, badge(ui::kRed, Icon::Video, "")});
    out.push_back({G + "hintVideoAndroid.png", 80, 80, badge(ui::kRed, Icon::Video, "")});
    out.push_back({G + "video.png", 64, 64, badge(ui::kRed, Icon::Video, "")});
    out.push_back({G + "galaxy.png", 220, 220, drawMergeGalaxy});
    for (int k = 1; k <= 8; ++k) {
        out.push_back({G + "topCoins_playUp" + std::to_string(k) + ".png", 120, 120,
                       [k](cairo_t* cr, double w, double h) { drawCoinTwinkle(cr, w, h, k, 9); }});
    }
    out.push_back({G + "luckyWheel.png", 100, 100, drawWheelTicket});
    out.push_back({G + "progressBarBg.png", 800, 160, progressFrame});
    out.push_back({G + "progressBarLine.png", 800, 160, progressFill});
    out.push_back({G + "boardPlom.png", 800, 800, drawBoardBackdrop});
    out.push_back({G + "arrowDown.png", 80, 80, symbol(Icon::ArrowDown, ui::kGold)});
    out.push_back({G + "arrowUp.png", 80, 80, symbol(Icon::ArrowUp, ui::kGold)});
    out.push_back({G + "line.png", 180, kChainLineH,
                   [](cairo_t* cr, double w, double h) { drawChainLine(cr, w, h, 1); }});

    // Burst pieces of a merge.
    const Rgb cutColours[5] = {ui::kGold, hex(0xff7ab0), hex(0x6cc8ff), hex(0x5be3a0),
                               hex(0xb69cff)};
    for (int k = 0; k < 5; ++k) {
        out.push_back(
            {G + "effectCut" + std::to_string(k + 1) + ".png", 44, 44, spark(k, cutColours[k])});
    }

    // Tiles, pulses and chain lines of every value.
    for (int v = 0; v <= 21; ++v) {
        std::string n = std::to_string(v);
        out.push_back({G + "number" + n + ".png", 170, 170, tile(v)});
        std::string circleName = v == 9 ? "numbe9rcircle.png" : "number" + n + "circle.png";
        out.push_back({G + circleName, 220, 220,
                       [v](cairo_t* cr, double w, double h) { drawPulse(cr, w, h, v); }});
        out.push_back({G + "number" + n + "line.png", 180, kChainLineH,
                       [v](cairo_t* cr, double w, double h) { drawChainLine(cr, w, h, v); }});
    }
}

}  // namespace pictures
