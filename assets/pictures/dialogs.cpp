#include "dialogs.h"

#include <string>

#include "palette.h"
#include "scenery.h"
#include "widgets.h"

namespace pictures {

namespace {

constexpr double U = kSlotUnit;

// Positions relative to the picture's centre, in the screens' sense: x right, y up.
struct Frame {
    double cx, cy;
    double x(double right) const { return cx + right; }
    double y(double up) const { return cy - up; }
};

constexpr double kRim = 14;

// The raised rim and the dark body of a dialog, spanning left..right and top..bottom
// (relative to the centre, y up).
void body(cairo_t* cr, const Frame& f, double left, double right, double top, double bottom,
          double r) {
    const double x0 = f.x(left), x1 = f.x(right), y0 = f.y(top), y1 = f.y(bottom);
    shadowRect(cr, x0, y0 + 8, x1 - x0, y1 - y0, r, 12, 0.6);
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, r);
    fillVertical(cr, lighter(ui::kRim, 0.25), darker(ui::kRim, 0.3), y0, y1);
    cairo_new_path(cr);
    roundedRect(cr, x0 + kRim, y0 + kRim, x1 - x0 - 2 * kRim, y1 - y0 - 2 * kRim, r - kRim);
    fillVertical(cr, ui::kPanelTop, ui::kPanel, y0 + kRim, y1 - kRim);
    cairo_new_path(cr);
}

// A rounded box centred on (x, y) relative to the centre.
void box(cairo_t* cr, const Frame& f, double x, double y, double w, double h, double r) {
    roundedRect(cr, f.x(x) - w / 2, f.y(y) - h / 2, w, h, r);
}

// A recessed field the game writes a figure into, tinted by the figure's colour.
void well(cairo_t* cr, const Frame& f, double x, double y, double w, double h, Rgb tint) {
    box(cr, f, x, y, w, h, h * 0.3);
    setColour(cr, mix(hex(0x080b20), tint, 0.12), 0.8);
    cairo_fill_preserve(cr);
    setColour(cr, mix(ui::kRim, tint, 0.35), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The coloured header band a title sits on.
void band(cairo_t* cr, const Frame& f, double y, double w, double h, Rgb accent) {
    const double x0 = f.x(-w / 2), y0 = f.y(y) - h / 2;
    shadowRect(cr, x0, y0 + 4, w, h, h * 0.45, 6, 0.4);
    roundedRect(cr, x0, y0, w, h, h * 0.45);
    fillVertical(cr, lighter(accent, 0.2), darker(accent, 0.25), y0, y0 + h);
    cairo_new_path(cr);
    glossRect(cr, x0, y0, w, h, h * 0.45, 0.3);
}

void heading(cairo_t* cr, const Frame& f, const std::string& text, double x, double y) {
    TextStyle st;
    st.size = 26;
    st.fill = hex(0xaab4e8);
    drawText(cr, text, f.x(x), f.y(y), 200, st);
}

void bandTitle(cairo_t* cr, const Frame& f, const std::string& text, double y, double h, Rgb accent,
               double maxW) {
    TextStyle st;
    st.size = h * 0.62;
    st.fill = ui::kWhite;
    st.outline = darker(accent, 0.6);
    st.outlineWidth = st.size * 0.09;
    st.shadow = st.size * 0.06;
    drawText(cr, text, f.x(0), f.y(y), maxW, st);
}

}  // namespace

void drawContinuePanel(cairo_t* cr, double w, double h) {
    // the game's items: title 3 slots up, score and best 2.1 either side 1.5 up, the coin row
    // 0.1 down, the caption 1.2 down, the boosters 1.8 either side 2.4 down with their prices
    // 3.4 down, the close button at (3.56, 4.2)
    const Frame f{w / 2, h / 2};
    body(cr, f, -360, 360, 4.45 * U, -4.15 * U, 90);
    band(cr, f, 3 * U, 500, 80, ui::kOrange);
    heading(cr, f, "SCORE", -2.1 * U, 2.22 * U);
    heading(cr, f, "BEST", 2.1 * U, 2.22 * U);
    well(cr, f, -2.1 * U - 4, 1.5 * U, 340, 76, ui::kGreen);
    well(cr, f, 2.1 * U + 4, 1.5 * U, 340, 76, ui::kGold);
    // the balance: the coin icon at -0.7, its figure centred at +0.2
    well(cr, f, 0.1 * U, -0.1 * U, 232, 74, ui::kGold);
    // the boosters, their caption and prices
    box(cr, f, 0, -2.42 * U, 688, 250, 40);
    setColour(cr, hex(0x0e1330), 0.4);
    cairo_fill(cr);
}

void drawGameOverPanel(cairo_t* cr, double w, double h) {
    // the game's items: best and score 2.2 either side 0.6 up, the new-game button 2.5 down,
    // home and leaderboard 2.6 either side 2.7 down, the close button at (3.8, 4.6)
    const Frame f{w / 2, h / 2};
    body(cr, f, -366, 366, 4.85 * U, -3.75 * U, 90);
    band(cr, f, 3.25 * U, 520, 90, ui::kRed);
    bandTitle(cr, f, "GAME OVER", 3.25 * U, 90, ui::kRed, 440);
    heading(cr, f, "SCORE", -2.18 * U, 1.68 * U);
    heading(cr, f, "BEST", 2.2 * U, 1.68 * U);
    well(cr, f, -2.18 * U, 0.6 * U, 346, 80, ui::kGreen);
    well(cr, f, 2.2 * U, 0.6 * U, 346, 80, ui::kGold);
    // a divider with a star between the scores and the buttons
    cairo_move_to(cr, f.x(-250), f.y(-0.75 * U));
    cairo_line_to(cr, f.x(250), f.y(-0.75 * U));
    setColour(cr, ui::kRim, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starShape(cr, f.x(0), f.y(-0.75 * U), 16, 5, 0.45);
    setColour(cr, ui::kGold);
    cairo_fill(cr);
    box(cr, f, 0, -2.62 * U, 700, 170, 40);
    setColour(cr, hex(0x0e1330), 0.4);
    cairo_fill(cr);
}

void drawOptionsPanel(cairo_t* cr, double w, double h) {
    // The title is placed 2.8 slots above the dialog's centre; the switches hang 1.4, 2.8,
    // 4.2 and 5.6 slots below it and the close button stands at (3.8, 0.7).
    const Frame f{w / 2, h / 2};
    const double closeX = 3.8 * U, closeY = 0.7 * U;
    body(cr, f, -360, 360, 1.45 * U, -6.5 * U, 70);
    box(cr, f, 0, -3.5 * U, 620, 5.3 * U, 36);
    setColour(cr, hex(0x0e1330), 0.4);
    cairo_fill(cr);
    band(cr, f, 0, 440, 84, ui::kBlue);
    bandTitle(cr, f, "SETTINGS", 0, 84, ui::kBlue, 360);
    // the socket the close button shows through
    cairo_save(cr);
    circle(cr, f.x(closeX), f.y(closeY), 47);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, f.x(closeX), f.y(closeY), 49);
    setColour(cr, lighter(ui::kRim, 0.25));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawContinueCup(cairo_t* cr, double w, double h) {
    // shown at 0.8 times the design scale 1.5 slots up: drawn 72 px above the centre it
    // stands 2.22 slots up, on the headings' line
    const double size = 46;
    cairo_save(cr);
    cairo_translate(cr, w / 2 - size / 2, h / 2 - 72.5 - size / 2);
    drawCup(cr, size, size);
    cairo_restore(cr);
}

}  // namespace pictures
