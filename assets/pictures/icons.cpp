/*
 * Paints one-colour symbols centred on a given point at a given size. drawIcon finds the symbol's
 * function in a table, opens a temporary group, moves and scales the axes and sets the colour,
 * then lets the function draw in fixed coordinates before the result is painted onto the target.
 * The symbol functions share the cairo context: line settings and operator carry over from one
 * step to the next, and a plain stroke or fill uses up the path, so the order of calls matters.
 * Holes are made either by erasing or by winding an inner outline the other way.
 */
#include "icons.h"

#include <cmath>

namespace pictures {

namespace {

// All symbols are drawn in a box from -50 to 50 on both axes, y down.
using Draw = void (*)(cairo_t*);

// Strokes and clears the current path. Width, cap and join stay set afterwards, so later strokes
// in the same symbol inherit them.
void strokeRound(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
    // A filled triangle whose tip is at (x, y), pointing along angle (radians).
    double bx = x - std::cos(angle) * len, by = y - std::sin(angle) * len;
    // Half the base, at right angles to the direction: a len of 30 gives 18.6 to each side, so the
    // base is wider than the head is long.
    double nx = -std::sin(angle) * len * 0.62, ny = std::cos(angle) * len * 0.62;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, bx + nx, by + ny);
    cairo_line_to(cr, bx - nx, by - ny);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void pause(cairo_t* cr) {
    roundedRect(cr, -30, -36, 22, 72, 7);
    roundedRect(cr, 8, -36, 22, 72, 7);
    cairo_fill(cr);
}

void play(cairo_t* cr) {
    cairo_move_to(cr, -24, -38);
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, -24, 38);
    cairo_close_path(cr);
    // Half of the 12 unit stroke lies outside the triangle, which rounds the corners and brings
    // the tip from x 40 to 46. The path is preserved so that the fill can cover the middle.
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void home(cairo_t* cr) {
    cairo_move_to(cr, 0, -40);
    cairo_line_to(cr, 44, 2);
    cairo_line_to(cr, 31, 2);
    cairo_line_to(cr, 31, 40);
    cairo_line_to(cr, 9, 40);
    cairo_line_to(cr, 9, 16);
    cairo_line_to(cr, -9, 16);
    cairo_line_to(cr, -9, 40);
    cairo_line_to(cr, -31, 40);
    cairo_line_to(cr, -31, 2);
    cairo_line_to(cr, -44, 2);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void renew(cairo_t* cr) {
    // With y down, angles grow clockwise: the arc runs from 27 to 315 degrees and leaves a 72
    // degree gap at the right for the arrow head.
    cairo_arc(cr, 0, 0, 32, kPi * 0.15, kPi * 1.75);
    strokeRound(cr, 13);
    double a = kPi * 1.75;
    // The arc ends near (22.6, -22.6), heading 45 degrees down to the right. The tip is moved on
    // to about (32.6, -6.6) and the head turned back by 0.35 radians, so it points 25 degrees
    // down.
    arrowHead(cr, 32 * std::cos(a) + 10, 32 * std::sin(a) + 16, a + kPi * 0.5 - 0.35, 30);
}

void undo(cairo_t* cr) {
    cairo_move_to(cr, -22, -18);
    cairo_line_to(cr, 8, -18);
    cairo_arc(cr, 8, 8, 26, -kPi / 2, kPi / 2);
    cairo_line_to(cr, -16, 34);
    strokeRound(cr, 13);
    arrowHead(cr, -44, -18, kPi, 30);
}

void hammer(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -kPi / 4);
    roundedRect(cr, -7, -14, 14, 62, 6);
    cairo_fill(cr);
    // Overlaps the handle by 2 units, from y -14 to -12, so no gap shows where they meet.
    roundedRect(cr, -30, -42, 60, 30, 6);
    cairo_fill(cr);
    roundedRect(cr, -36, -38, 8, 22, 3);
    roundedRect(cr, 28, -38, 8, 22, 3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void swap(cairo_t* cr) {
    cairo_move_to(cr, -36, -16);
    cairo_line_to(cr, 22, -16);
    strokeRound(cr, 12);
    arrowHead(cr, 44, -16, 0, 28);
    cairo_move_to(cr, 36, 18);
    cairo_line_to(cr, -22, 18);
    strokeRound(cr, 12);
    arrowHead(cr, -44, 18, kPi, 28);
}

void shuffle(cairo_t* cr) {
    cairo_arc(cr, 0, 0, 32, kPi * 1.1, kPi * 1.9);
    strokeRound(cr, 12);
    arrowHead(cr, 36, -4, kPi * 0.45, 26);
    // The first arc and head turned by half a circle: the tip (36, -4) becomes (-36, 4) and 0.45
    // pi becomes 1.45 pi.
    cairo_arc(cr, 0, 0, 32, kPi * 0.1, kPi * 0.9);
    strokeRound(cr, 12);
    arrowHead(cr, -36, 4, kPi * 1.45, 26);
}

void bulb(cairo_t* cr) {
    cairo_arc(cr, 0, -10, 30, kPi * 0.75, kPi * 2.25);
    cairo_line_to(cr, 14, 22);
    cairo_line_to(cr, -14, 22);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, -14, 27, 28, 8, 3);
    roundedRect(cr, -10, 38, 20, 8, 3);
    cairo_fill(cr);
}

void picture(cairo_t* cr) {
    roundedRect(cr, -44, -34, 88, 68, 10);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, -34, 26);
    cairo_line_to(cr, -10, -4);
    cairo_line_to(cr, 6, 14);
    cairo_line_to(cr, 16, 4);
    cairo_line_to(cr, 34, 26);
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, 20, -14, 8);
    cairo_fill(cr);
}

void palette(cairo_t* cr) {
    cairo_arc(cr, 0, 0, 42, 0, 2 * kPi);
    // The new sub-path keeps a line from joining the two circles. The inner one runs the opposite
    // way round, so the default winding rule leaves it as a hole.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 18, 20, 10, 0, -2 * kPi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 4; ++i) {
        double a = kPi * (1.0 + i * 0.33);
        circle(cr, 25 * std::cos(a), 25 * std::sin(a), 7);
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void speaker(cairo_t* cr) {
    cairo_move_to(cr, -42, -14);
    cairo_line_to(cr, -24, -14);
    cairo_line_to(cr, -2, -36);
    cairo_line_to(cr, -2, 36);
    cairo_line_to(cr, -24, 14);
    cairo_line_to(cr, -42, 14);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void soundOn(cairo_t* cr) {
    speaker(cr);
    cairo_arc(cr, 4, 0, 18, -kPi * 0.3, kPi * 0.3);
    strokeRound(cr, 8);
    cairo_arc(cr, 4, 0, 34, -kPi * 0.3, kPi * 0.3);
    strokeRound(cr, 8);
}

void cross(cairo_t* cr, double cx, double cy, double r, double width) {
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    strokeRound(cr, width);
}

void soundOff(cairo_t* cr) {
    speaker(cr);
    cross(cr, 26, 0, 14, 9);
}

void note(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -18, 26);
    // The scale turns a circle of radius 13 into an ellipse reaching 16.9 to each side. Restoring
    // before the fill keeps that shape, because cairo transforms points as they join the path and
    // a restore leaves the path alone.
    cairo_scale(cr, 1.3, 1.0);
    circle(cr, 0, 0, 13);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 22, 18);
    cairo_scale(cr, 1.3, 1.0);
    circle(cr, 0, 0, 13);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -4, 26);
    cairo_line_to(cr, -4, -32);
    cairo_line_to(cr, 36, -42);
    cairo_line_to(cr, 36, 18);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, -4, -32);
    cairo_line_to(cr, 36, -42);
    cairo_line_to(cr, 36, -28);
    cairo_line_to(cr, -4, -18);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void musicOff(cairo_t* cr) {
    note(cr);
    cairo_move_to(cr, -40, -40);
    cairo_line_to(cr, 40, 40);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    strokeRound(cr, 20);
    cairo_restore(cr);
    cairo_move_to(cr, -40, -40);
    cairo_line_to(cr, 40, 40);
    strokeRound(cr, 9);
}

void closeX(cairo_t* cr) {
    cross(cr, 0, 0, 28, 16);
}

void gear(cairo_t* cr) {
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * kPi / teeth);
        // A tooth reaches from 46 in to 22, which is under the disc of radius 32 but outside the
        // hole of radius 13. That hole is left unfilled rather than erased, so a tooth reaching
        // further in would show in it.
        roundedRect(cr, -9, -46, 18, 24, 4);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 32, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 13, 2 * kPi, 0);
    cairo_fill(cr);
}

void podium(cairo_t* cr) {
    roundedRect(cr, -14, -22, 28, 62, 4);
    roundedRect(cr, -44, 0, 28, 40, 4);
    roundedRect(cr, 16, 10, 28, 30, 4);
    cairo_fill(cr);
    // a star above the winner's block
    starShape(cr, 0, -32, 15, 5, 0.4);
    cairo_fill(cr);
}

void shield(cairo_t* cr) {
    cairo_move_to(cr, 0, -44);
    cairo_curve_to(cr, 16, -34, 30, -32, 40, -32);
    cairo_curve_to(cr, 40, 6, 28, 30, 0, 46);
    cairo_curve_to(cr, -28, 30, -40, 6, -40, -32);
    cairo_curve_to(cr, -30, -32, -16, -34, 0, -44);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, -16, 0);
    cairo_line_to(cr, -3, 13);
    cairo_line_to(cr, 19, -13);
    strokeRound(cr, 9);
    cairo_restore(cr);
}

void document(cairo_t* cr) {
    cairo_move_to(cr, -32, -44);
    cairo_line_to(cr, 14, -44);
    cairo_line_to(cr, 32, -26);
    cairo_line_to(cr, 32, 44);
    cairo_line_to(cr, -32, 44);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -20, -18 + i * 16);
        // The lines sit at y -18, -2, 14 and 30, the last cut short at x 4. They are collected
        // first and erased in one stroke.
        cairo_line_to(cr, i == 3 ? 4 : 20, -18 + i * 16);
    }
    strokeRound(cr, 6);
    cairo_restore(cr);
}

void question(cairo_t* cr) {
    cairo_arc(cr, 0, -16, 22, kPi * 1.05, kPi * 2.25);
    cairo_curve_to(cr, 12, 2, 0, 4, 0, 16);
    strokeRound(cr, 13);
    circle(cr, 0, 36, 8);
    cairo_fill(cr);
}

void skip(cairo_t* cr) {
    for (double x : {-30.0, 6.0}) {
        cairo_move_to(cr, x, -30);
        cairo_line_to(cr, x + 26, 0);
        cairo_line_to(cr, x, 30);
        strokeRound(cr, 13);
    }
}

void share(cairo_t* cr) {
    cairo_move_to(cr, 24, -26);
    cairo_line_to(cr, -22, 0);
    cairo_line_to(cr, 24, 26);
    strokeRound(cr, 9);
    circle(cr, 24, -26, 14);
    circle(cr, -22, 0, 14);
    circle(cr, 24, 26, 14);
    cairo_fill(cr);
}

void star(cairo_t* cr) {
    starShape(cr, 0, 4, 46, 5, 19.0 / 46);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void video(cairo_t* cr) {
    roundedRect(cr, -44, -26, 60, 52, 10);
    cairo_fill(cr);
    cairo_move_to(cr, 20, -6);
    cairo_line_to(cr, 44, -22);
    cairo_line_to(cr, 44, 22);
    cairo_line_to(cr, 20, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, -22, -13);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, -22, 13);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void grid(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives x -41 and y 5, the
        // lower left square.
        roundedRect(cr, (i % 2) ? 5 : -41, (i / 2) ? 5 : -41, 36, 36, 9);
    }
    cairo_fill(cr);
}

void gift(cairo_t* cr) {
    roundedRect(cr, -38, -14, 76, 20, 4);
    roundedRect(cr, -32, 8, 64, 36, 4);
    cairo_fill(cr);
    cairo_save(cr);
    // The ribbon is erased before the bow is drawn; afterwards it would also bite into the bow,
    // whose stroke reaches below the lid's top edge.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, -5, -14, 10, 58);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, -30, -46, -40, -14, 0, -16);
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, 30, -46, 40, -14, 0, -16);
    strokeRound(cr, 7);
}

// The unturned shape points right. With y down a positive angle turns it clockwise, so pi / 2
// points down.
void chevron(cairo_t* cr, double angle) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -12, -32);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, -12, 32);
    strokeRound(cr, 15);
    cairo_restore(cr);
}

void wheel(cairo_t* cr) {
    circle(cr, 0, 0, 40);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 8; i += 2) {
        cairo_move_to(cr, 0, 0);
        // Even steps give four wedges of 45 degrees with open ones between. The radius of 32 stops
        // 4 units short of the rim's inner edge at 36.
        cairo_arc(cr, 0, 0, 32, i * kPi / 4, (i + 1) * kPi / 4);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    circle(cr, 0, 0, 9);
    cairo_fill(cr);
    cairo_move_to(cr, -10, -52);
    cairo_line_to(cr, 10, -52);
    cairo_line_to(cr, 0, -34);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void copy(cairo_t* cr) {
    roundedRect(cr, -40, -40, 52, 60, 9);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    roundedRect(cr, -12, -20, 52, 60, 9);
    cairo_fill(cr);
}

void lock(cairo_t* cr) {
    // The arc runs on into the right leg; the left leg is a sub-path of its own, and its round cap
    // hides the join at (-20, -12). Both legs end at y 0, under the body whose top is at -4.
    cairo_arc(cr, 0, -12, 20, kPi, 2 * kPi);
    cairo_line_to(cr, 20, 0);
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, -20, -12);
    strokeRound(cr, 10);
    roundedRect(cr, -32, -4, 64, 46, 9);
    cairo_fill(cr);
}

void check(cairo_t* cr) {
    cairo_move_to(cr, -32, 2);
    cairo_line_to(cr, -10, 26);
    cairo_line_to(cr, 34, -24);
    strokeRound(cr, 15);
}

void infinity(cairo_t* cr) {
    cairo_move_to(cr, 0, 0);
    // Control points are mirrored about the centre, so the strand enters each loop in the
    // direction in which it left the other and the crossing has no kink.
    cairo_curve_to(cr, 16, -26, 44, -26, 44, 0);
    cairo_curve_to(cr, 44, 26, 16, 26, 0, 0);
    cairo_curve_to(cr, -16, -26, -44, -26, -44, 0);
    cairo_curve_to(cr, -44, 26, -16, 26, 0, 0);
    strokeRound(cr, 11);
}

void bomb(cairo_t* cr) {
    circle(cr, -6, 8, 32);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rotate(cr, kPi / 4);
    roundedRect(cr, -12, -48, 24, 16, 4);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 22, -22);
    cairo_curve_to(cr, 30, -38, 40, -36, 42, -44);
    strokeRound(cr, 5);
}

void target(cairo_t* cr) {
    circle(cr, 0, 0, 38);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Reuses the width of 8 set for the outer ring and so covers radii 14 to 22. The marks below
    // end at 24 with their caps and stay clear of it.
    circle(cr, 0, 0, 18);
    cairo_stroke(cr);
    circle(cr, 0, 0, 6);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, 0, -48);
        cairo_line_to(cr, 0, -28);
        strokeRound(cr, 8);
        cairo_restore(cr);
    }
}

void cup(cairo_t* cr) {
    cairo_move_to(cr, -28, -40);
    cairo_line_to(cr, 28, -40);
    cairo_curve_to(cr, 28, 0, 14, 12, 0, 12);
    cairo_curve_to(cr, -14, 12, -28, 0, -28, -40);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, -28, -22, 14, kPi * 0.5, kPi * 1.5);
    // cairo links the end of the left handle to the start of this one with a line at y -36, which
    // lies inside the filled bowl and so does not show.
    cairo_arc(cr, 28, -22, 14, -kPi * 0.5, kPi * 0.5);
    cairo_new_sub_path(cr);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_rectangle(cr, -6, 10, 12, 18);
    roundedRect(cr, -24, 28, 48, 14, 4);
    cairo_fill(cr);
}

struct IconEntry {
    Icon icon;
    Draw draw;
};

// Order does not matter, since the lookup compares the icon value; a value without an entry draws
// nothing. Close and Cross share one drawing, and the arrows are lambdas without captures, which
// convert to plain function pointers.
const IconEntry kIcons[] = {
    {Icon::Pause, pause},
    {Icon::Play, play},
    {Icon::Home, home},
    {Icon::Renew, renew},
    {Icon::Undo, undo},
    {Icon::Hammer, hammer},
    {Icon::Swap, swap},
    {Icon::Shuffle, shuffle},
    {Icon::Bulb, bulb},
    {Icon::Picture, picture},
    {Icon::Palette, palette},
    {Icon::SoundOn, soundOn},
    {Icon::SoundOff, soundOff},
    {Icon::MusicOn, note},
    {Icon::MusicOff, musicOff},
    {Icon::Close, closeX},
    {Icon::Gear, gear},
    {Icon::Podium, podium},
    {Icon::Shield, shield},
    {Icon::Document, document},
    {Icon::Question, question},
    {Icon::Skip, skip},
    {Icon::Share, share},
    {Icon::Star, star},
    {Icon::Video, video},
    {Icon::Grid, grid},
    {Icon::Gift, gift},
    {Icon::ArrowLeft, [](cairo_t* cr) { chevron(cr, kPi); }},
    {Icon::ArrowRight, [](cairo_t* cr) { chevron(cr, 0); }},
    {Icon::ArrowUp, [](cairo_t* cr) { chevron(cr, -kPi / 2); }},
    {Icon::ArrowDown, [](cairo_t* cr) { chevron(cr, kPi / 2); }},
    {Icon::Wheel, wheel},
    {Icon::Copy, copy},
    {Icon::Lock, lock},
    {Icon::Check, check},
    {Icon::Cross, closeX},
    {Icon::Infinity, infinity},
    {Icon::Bomb, bomb},
    {Icon::Target, target},
    {Icon::Cup, cup},
};

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb colour) {
    for (const IconEntry& e : kIcons) {
        if (e.icon != icon) {
            continue;
        }
        // Drawn on its own group so the symbols' cut-outs only cut the symbol itself.
        cairo_save(cr);
        cairo_push_group(cr);
        cairo_translate(cr, cx, cy);
        // At a size of 50 a unit is halved, line widths included: x -44 around a centre of 100
        // lands at 78.
        cairo_scale(cr, size / 100.0, size / 100.0);
        setColour(cr, colour);
        e.draw(cr);
        // Popping the group also undoes the translation, scale and colour set since the push and
        // makes the symbol the source, so the paint lays it unscaled over what was there.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
}

}  // namespace pictures
