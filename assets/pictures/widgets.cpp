/*
 * Paints buttons, dialog panels, titles, captions, badges and blockers onto a cairo context, back
 * to front, with nearly all sizes taken as fractions of the picture. A button starts from its
 * spec: the look fixes the colour, the shape fixes a body box, and the tag, body, symbol or label
 * and corner badge are then laid out from that box. The panel, title and badge code uses the same
 * canvas helpers directly. The current cairo path is shared state: fillVertical leaves it in
 * place, so the code after it either strokes that outline or clears it before starting another
 * shape.
 */
#include "widgets.h"

#include <algorithm>

namespace pictures {

namespace {

// Position, size and corner radius of a button's body in picture pixels. For a disc, drawBody
// takes the radius from w / 2 and uses r only for the sheen.
struct Box {
    double x, y, w, h, r;
};

// The raised body shared by every button: a darker base edge, the face above it, a sheen.
void drawBody(cairo_t* cr, const Box& b, Rgb colour, Look look, bool round) {
    // depth is how much of the base shows below the face. With b.h = 200 a normal button has depth
    // 14 and lift 0, a pressed one depth 5 and lift 9. The face is 186 high both times, so
    // pressing moves it down without resizing it.
    double depth = b.h * (look == Look::Pressed ? 0.025 : 0.07);
    double lift = b.h * 0.07 - depth;  // a pressed face sits lower
    double shadowAlpha = look == Look::Pressed ? 0.25 : 0.4;
    if (round) {
        double r = b.w / 2;
        shadowCircle(cr, b.x + r, b.y + r + b.h * 0.04, r - 2, b.h * 0.05, shadowAlpha);
        // Moving the centre down by half of depth and shrinking the radius by the same amount
        // keeps the disc's lowest point fixed: for a 200 pixel body at y = 0 with depth 14, the
        // base covers 14 to 200 and the unpressed face 0 to 186.
        circle(cr, b.x + r, b.y + r + depth * 0.5, r - depth * 0.5);
    } else {
        shadowRect(cr, b.x, b.y + b.h * 0.04, b.w, b.h, b.r, b.h * 0.06, shadowAlpha);
        roundedRect(cr, b.x, b.y + lift, b.w, b.h - lift, b.r);
    }
    setColour(cr, darker(colour, 0.45));
    cairo_fill(cr);

    Box face = {b.x, b.y + lift, b.w, b.h - depth - lift, b.r};
    if (round) {
        double r = b.w / 2;
        circle(cr, b.x + r, b.y + r - depth * 0.5 + lift, r - depth * 0.5);
    } else {
        roundedRect(cr, face.x, face.y, face.w, face.h, face.r);
    }
    // The fill keeps the face's path, which the stroke below then uses for the light rim. Clearing
    // the path in between would lose the rim.
    fillVertical(cr, lighter(colour, 0.28), darker(colour, 0.12), face.y, face.y + face.h);
    cairo_set_line_width(cr, std::max(1.5, b.h * 0.02));
    setColour(cr, lighter(colour, 0.5), 0.45);
    cairo_stroke(cr);
    if (look != Look::Pressed) {
        glossRect(cr, face.x, face.y, face.w, face.h, face.r, 0.38);
    }
}

// Applied once, at the start of drawButton, so that the shades derived later for the edge, tag rim
// and symbol shadow follow the look as well.
Rgb lookColour(Rgb c, Look look) {
    switch (look) {
        case Look::Pressed:
            return darker(c, 0.3);
        case Look::Disabled:
            return greyed(c);
        case Look::Normal:
            break;
    }
    return c;
}

Rgb symbolColour(Look look) {
    return look == Look::Disabled ? hex(0xc9ccd6)
                                  : (look == Look::Pressed ? hex(0xdfe3ee) : ui::kWhite);
}

// bodyColour is the colour already adjusted for the look. The dark copy has to be drawn first,
// since only the strip 5% of size below the symbol should stay visible.
void drawSymbol(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb bodyColour,
                Look look) {
    // a soft dark copy below the symbol lifts it off the face
    drawIcon(cr, icon, cx, cy + size * 0.05, size, darker(bodyColour, 0.6));
    drawIcon(cr, icon, cx, cy, size, symbolColour(look));
}

void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double size,
               Rgb bodyColour, Look look) {
    TextStyle st;
    st.size = size;
    st.fill = symbolColour(look);
    st.outline = darker(bodyColour, 0.6);
    st.outlineWidth = size * 0.08;
    st.shadow = size * 0.06;
    drawText(cr, text, cx, cy, maxW, st);
}

// The badge keeps its red whatever the button's colour is. Only the disabled look changes it; a
// pressed button shows the same badge as a normal one.
void drawCornerBadge(cairo_t* cr, Icon icon, double cx, double cy, double r, Look look) {
    shadowCircle(cr, cx, cy + r * 0.1, r, r * 0.2, 0.35);
    circle(cr, cx, cy, r);
    Rgb c = look == Look::Disabled ? greyed(ui::kRed) : ui::kRed;
    fillVertical(cr, lighter(c, 0.2), darker(c, 0.15), cy - r, cy + r);
    setColour(cr, ui::kWhite, 0.9);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    drawIcon(cr, icon, cx, cy, r * 1.2, ui::kWhite);
}

}  // namespace

void drawButton(cairo_t* cr, double w, double h, const ButtonSpec& spec) {
    Rgb colour = lookColour(spec.colour, spec.look);
    double m = std::min(w, h) * 0.05;  // room for the shadow
    Box b = {m, m, w - 2 * m, h - 2 * m, 0};
    double iconCx = w / 2;
    switch (spec.shape) {
        case Shape::Round: {
            // The shorter side sets the diameter, so an oblong picture still gets a true disc in
            // its middle: 300 x 200 gives m = 10, d = 180 and a box at (60, 10).
            double d = std::min(w, h) - 2 * m;
            b = {(w - d) / 2, (h - d) / 2, d, d, d / 2};
            break;
        }
        case Shape::Pill:
            b.r = b.h / 2;
            break;
        case Shape::Square:
            b.r = std::min(b.w, b.h) * 0.26;
            break;
        // Only the outer part of these stands on screen: the symbol goes there.
        case Shape::EdgeLeft:
            b.r = b.h / 2;
            // Used only for a symbol without a label. It mirrors the 0.19 of EdgeRight; with the
            // size of 0.3 w set further down, the symbol covers 0.66 w to 0.96 w.
            iconCx = w * 0.81;
            break;
        case Shape::EdgeRight:
            b.r = b.h / 2;
            iconCx = w * 0.19;
            break;
        case Shape::Booster: {
            // laid out on a 210 x 200 grid: a 135 x 126 body whose top lies 82 above the
            // centre, the price tag below it
            const double u = w / 210.0;
            // u comes from the width alone, so the vertical offsets fit only while the picture
            // keeps the 210 x 200 proportions. At that size the body covers y 18.4 to 144.2 and
            // the tag 151 to 195.
            b = {w / 2 - 67.5 * u, h / 2 - 81.6 * u, 135 * u, 125.8 * u, 30 * u};
            break;
        }
    }
    if (spec.shape == Shape::Booster && spec.tag != Tag::None) {
        // The same pictures serve the booster row, whose coin and price stand 25 to 90 units
        // right of the remove button's centre (left of the swap button's) and 66 below it,
        // and the continue offer, whose coin and price stand 50 units either side of the
        // centre and 80 below it: the tag runs under both.
        const double u = w / 210.0;
        // Left edge of a tag 158 units wide. Measured from the centre, Right covers -58 to 100,
        // Left is its mirror at -100 to 58, and Centre reaches 79 to both sides.
        double tx = spec.tag == Tag::Right
                        ? w / 2 - 58 * u
                        : (spec.tag == Tag::Left ? w / 2 - 100 * u : w / 2 - 79 * u);
        double tw = 158 * u;
        double ty = h / 2 + 51 * u, th = 44 * u;
        shadowRect(cr, tx, ty + 2, tw, th, th / 2, th * 0.15, 0.3);
        roundedRect(cr, tx, ty, tw, th, th / 2);
        setColour(cr, spec.look == Look::Disabled ? hex(0x2a2d38) : ui::kInk, 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, lighter(colour, 0.3), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Painted after the tag, so the body lies over any part of the tag's shadow that reaches up to
    // it.
    drawBody(cr, b, colour, spec.look, spec.shape == Shape::Round);

    // These factors repeat drawBody's geometry: 0.045 is 0.07 - 0.025, the drop of a pressed face,
    // and 0.93 is the face's share of the height. Change them together, or the symbol drifts off
    // the face's middle.
    double lift = spec.look == Look::Pressed ? b.h * 0.045 : 0;
    double faceH = b.h * 0.93;
    double cy = b.y + faceH / 2 + lift;
    bool hasIcon = spec.icon != Icon::None;
    bool hasLabel = !spec.label.empty();
    if (hasIcon && hasLabel) {
        double size = faceH * 0.58;
        // The symbol goes near the left end and the label is centred in what remains. For a pill
        // body 400 x 100 at x = 0, the symbol is 54 wide around x = 54 and the label gets 93 to
        // 370.
        double ix = b.x + b.r * 0.3 + faceH * 0.42;
        drawSymbol(cr, spec.icon, ix, cy, size, colour, spec.look);
        double left = ix + size * 0.72;
        double right = b.x + b.w - b.r * 0.6;
        drawLabel(cr, spec.label, (left + right) / 2, cy, right - left, faceH * 0.5, colour,
                  spec.look);
    } else if (hasIcon) {
        double size = spec.shape == Shape::Round ? b.w * 0.5 : faceH * 0.6;
        if (spec.shape == Shape::EdgeLeft || spec.shape == Shape::EdgeRight) {
            size = w * 0.3;
        }
        drawSymbol(cr, spec.icon, iconCx, cy, size, colour, spec.look);
    } else if (hasLabel) {
        drawLabel(cr, spec.label, w / 2, cy, b.w - b.r, faceH * 0.52, colour, spec.look);
    }
    if (spec.badge != Icon::None) {
        // The badge overhangs the body by 0.3 r on the right and 0.2 r at the top. A 200 x 100
        // pill has a 190 x 90 body and r = 16.2, so the disc reaches 4.9 pixels into the 5 pixel
        // margin.
        double r = std::min(b.w, b.h) * 0.18;
        drawCornerBadge(cr, spec.badge, b.x + b.w - r * 0.7, b.y + r * 0.8, r, spec.look);
    }
}

void drawPanel(cairo_t* cr, double w, double h, const std::string& title, Rgb accent,
               double bandCentre) {
    double m = std::min(w, h) * 0.035;
    double r = std::min(w, h) * 0.09;
    shadowRect(cr, m, m * 1.4, w - 2 * m, h - 2 * m, r, m, 0.55);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillVertical(cr, lighter(ui::kRim, 0.2), darker(ui::kRim, 0.3), m, h - m);
    // Drops the rim's outline, which fillVertical left current, before the inner body's path is
    // built.
    cairo_new_path(cr);
    double b = m + std::min(w, h) * 0.025;
    roundedRect(cr, b, b, w - 2 * b, h - 2 * b, r * 0.8);
    fillVertical(cr, ui::kPanelTop, ui::kPanel, b, h - b);
    cairo_new_path(cr);

    // A faint lighter well in the body where the dialog's contents sit.
    double wx = b + w * 0.05, wy = bandCentre + h * 0.1, ww = w - 2 * wx;
    double wh = h - wy - b - h * 0.05;
    roundedRect(cr, wx, wy, ww, wh, r * 0.6);
    setColour(cr, hex(0x0e1330), 0.35);
    cairo_fill(cr);

    // Header band.
    double hh = std::min(h * 0.15, 2 * (bandCentre - b - 4));
    double by = bandCentre - hh / 2;
    roundedRect(cr, b + w * 0.08, by, w - 2 * b - w * 0.16, hh, hh * 0.45);
    fillVertical(cr, lighter(accent, 0.2), darker(accent, 0.2), by, by + hh);
    cairo_new_path(cr);
    glossRect(cr, b + w * 0.08, by, w - 2 * b - w * 0.16, hh, hh * 0.45, 0.3);
    if (!title.empty()) {
        TextStyle st;
        st.size = hh * 0.62;
        st.fill = ui::kWhite;
        st.outline = darker(accent, 0.6);
        st.outlineWidth = st.size * 0.09;
        st.shadow = st.size * 0.06;
        drawText(cr, title, w / 2, bandCentre, w * 0.66, st);
    }
}

void drawTitle(cairo_t* cr, double w, double h, const std::string& text, Rgb fill, bool ribbon) {
    if (ribbon) {
        double rh = h * 0.72, ry = (h - rh) / 2;
        // folded ends behind the band
        for (int side = 0; side < 2; ++side) {
            // Each tail reaches 0.06 w under the band, which covers 0.1 w to 0.9 w, so no gap
            // shows. The notch is cut into the outer edge, hence the side test in the last
            // line_to.
            double x0 = side ? w * 0.84 : w * 0.02, x1 = side ? w * 0.98 : w * 0.16;
            cairo_move_to(cr, x0, ry + rh * 0.25);
            cairo_line_to(cr, x1, ry + rh * 0.25);
            cairo_line_to(cr, x1, ry + rh * 1.1);
            cairo_line_to(cr, x0, ry + rh * 1.1);
            cairo_line_to(cr, side ? x1 - w * 0.04 : x0 + w * 0.04, ry + rh * 0.68);
            cairo_close_path(cr);
            setColour(cr, darker(ui::kRed, 0.35));
            cairo_fill(cr);
        }
        roundedRect(cr, w * 0.1, ry, w * 0.8, rh, rh * 0.2);
        fillVertical(cr, lighter(ui::kRed, 0.15), darker(ui::kRed, 0.2), ry, ry + rh);
        cairo_new_path(cr);
        glossRect(cr, w * 0.1, ry, w * 0.8, rh, rh * 0.2, 0.3);
    }
    TextStyle st;
    st.size = h * (ribbon ? 0.48 : 0.7);
    st.fill = lighter(fill, 0.35);
    st.gradient = true;
    // white words cool down towards the bottom, coloured ones warm up
    bool white = fill.r + fill.g + fill.b > 2.9;
    st.fillBottom = white ? hex(0xc3cbff) : mix(fill, hex(0xff7a00), 0.45);
    st.outline = ui::kInk;
    st.outlineAlpha = 0.85;
    st.outlineWidth = st.size * 0.1;
    st.shadow = st.size * 0.07;
    drawText(cr, text, w / 2, h / 2, w * (ribbon ? 0.7 : 0.94), st);
}

void drawCaption(cairo_t* cr, double w, double h, const std::string& text, Rgb fill, bool capsule) {
    if (capsule) {
        // The inset of 2 leaves room for the rim, whose 2 pixel stroke reaches one pixel outside
        // the path.
        roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        setColour(cr, hex(0x0b0f26), 0.7);
        cairo_fill_preserve(cr);
        setColour(cr, ui::kRim, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    TextStyle st;
    st.size = h * 0.5;
    st.fill = fill;
    st.outline = ui::kInk;
    st.outlineWidth = capsule ? 0 : st.size * 0.08;
    st.shadow = capsule ? 0 : 2;
    drawText(cr, text, w / 2, h / 2, w * 0.9, st);
}

void drawBadge(cairo_t* cr, double w, double h, Rgb colour, Icon icon, const std::string& text) {
    // The disc with half its rim reaches 0.462 of the shorter side, which leaves a little room for
    // the shadow. Symbol and text share the same centre, so passing both draws the text over the
    // symbol.
    double r = std::min(w, h) * 0.44;
    shadowCircle(cr, w / 2, h / 2 + r * 0.08, r, r * 0.12, 0.4);
    circle(cr, w / 2, h / 2, r);
    fillVertical(cr, lighter(colour, 0.25), darker(colour, 0.2), h / 2 - r, h / 2 + r);
    setColour(cr, ui::kWhite, 0.9);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    if (icon != Icon::None) {
        drawIcon(cr, icon, w / 2, h / 2, r * 1.1, ui::kWhite);
    }
    if (!text.empty()) {
        TextStyle st;
        st.size = r * 1.1;
        st.outline = darker(colour, 0.6);
        st.outlineWidth = st.size * 0.06;
        drawText(cr, text, w / 2, h / 2, r * 1.5, st);
    }
}

void drawBlocker(cairo_t* cr, double w, double h, Rgb colour, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

}  // namespace pictures
