/*
 * Paints the board's pictures on a cairo context the caller supplies, with most measures scaled
 * from the picture's width and height. Each function builds paths with the canvas helpers and
 * paints them back to front: shadow, body, highlight, then text or icon. Path handling decides the
 * order of calls, since fillVertical keeps the current path for a following stroke while plain
 * fills and strokes clear it. Tiles, corner marks and the tile coin share kTileBodyShare, so marks
 * stay aligned with the tile body. Pop-up measuring and drawing share one text and one style.
 */
#include "board_art.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Face-value font size per digit count, as a share of the tile height: long numbers switch
// to the narrow family so 2097152 stays readable on a phone.
struct DigitSize {
    double share;
    bool narrow;
};
// Indexed by text length minus one. The share rises from 0.36 to 0.38 at five characters because
// the narrow family starts there and leaves room for larger type.
const DigitSize kDigitSizes[] = {
    {0.58, false},  // 1 digit
    {0.52, false},  // 2
    {0.44, false},  // 3
    {0.36, false},  // 4
    {0.38, true},   // 5
    {0.33, true},   // 6
    {0.29, true},   // 7
};

// Paints a dark full-size square, then a lighter face that is shorter by depth, which leaves a lip
// along the bottom. With s = 100 the corner radius is 22, the face is 94 high and the lip is 6.
void tileBody(cairo_t* cr, double x, double y, double s, Rgb c) {
    double r = s * 0.22;
    double depth = s * 0.06;
    shadowRect(cr, x, y + s * 0.03, s, s, r, s * 0.035, 0.45);
    roundedRect(cr, x, y, s, s, r);
    setColour(cr, darker(c, 0.5));
    cairo_fill(cr);
    roundedRect(cr, x, y, s, s - depth, r);
    fillVertical(cr, lighter(c, 0.22), darker(c, 0.1), y, y + s - depth);
    // fillVertical leaves its path in place; it is dropped here so that it does not join the clip
    // path glossRect builds.
    cairo_new_path(cr);
    glossRect(cr, x, y, s, s - depth, r, 0.34);
}

// Only adds the outline to the path; the caller sets the colour and fills, so several stars can
// share one fill.
void star(cairo_t* cr, double cx, double cy, double r) {
    starShape(cr, cx, cy, r, 4, 0.28);
}

}  // namespace

void drawTile(cairo_t* cr, double w, double h, int v) {
    // A 100 x 100 picture gives s = 82 and x = y = 9. In a picture that isn't square the body
    // stays square and centred.
    double s = std::min(w, h) * kTileBodyShare;
    double x = (w - s) / 2, y = (h - s) / 2;
    if (v <= 0) {
        // The empty slot: a soft recess that lets the slot picture beneath show through.
        roundedRect(cr, x + s * 0.06, y + s * 0.06, s * 0.88, s * 0.88, s * 0.2);
        setColour(cr, hex(0x070a1c), 0.32);
        cairo_fill(cr);
        return;
    }
    Rgb c = tileColour(v);
    tileBody(cr, x, y, s, c);
    // The decorations add up: a value of 20 or more gets this gold frame and the two stars below.
    if (v >= 10) {
        roundedRect(cr, x + s * 0.05, y + s * 0.05, s * 0.9, s * 0.84, s * 0.18);
        setColour(cr, ui::kGold, 0.9);
        cairo_set_line_width(cr, s * 0.028);
        cairo_stroke(cr);
    }
    if (v >= 20) {
        setColour(cr, hex(0xfff3c0), 0.95);
        star(cr, x + s * 0.18, y + s * 0.18, s * 0.08);
        star(cr, x + s * 0.82, y + s * 0.76, s * 0.06);
        cairo_fill(cr);
    }
    std::string text = faceValue(v);
    // Texts longer than the table use its last row. The text must hold at least one character,
    // because digits - 1 is the index.
    size_t digits = std::min<size_t>(text.size(), std::size(kDigitSizes));
    TextStyle st;
    st.size = s * kDigitSizes[digits - 1].share;
    st.narrow = kDigitSizes[digits - 1].narrow;
    if (darkDigits(v)) {
        // white on a light tile would rest on its outline alone
        st.fill = mix(darker(c, 0.72), ui::kInk, 0.35);
        st.outline = lighter(c, 0.6);
        st.outlineAlpha = 0.8;
        st.outlineWidth = st.size * 0.05;
    } else {
        st.fill = ui::kWhite;
        st.outline = darker(c, 0.6);
        st.outlineAlpha = 0.9;
        st.outlineWidth = st.size * 0.07;
        st.shadow = st.size * 0.06;
    }
    // Centres the text on the face rather than the whole body: s * 0.06 is the lip depth from
    // tileBody, so the two must change together. With s = 100 the centre lies 47 below the top of
    // the body, and text wider than 86 is shrunk by drawText.
    drawText(cr, text, w / 2, y + (s - s * 0.06) / 2, s * 0.86, st);
}

void drawSlot(cairo_t* cr, double w, double h, SlotLook look, Rgb tint) {
    // the selection frame is drawn around a tile, not inside the well
    double s = std::min(w, h) * (look == SlotLook::Frame ? 0.93 : kSlotBodyShare);
    double x = (w - s) / 2, y = (h - s) / 2, r = s * 0.22;
    switch (look) {
        case SlotLook::Dark:
        case SlotLook::Grey:
        case SlotLook::Tinted:
        case SlotLook::Mystery: {
            Rgb base = look == SlotLook::Grey     ? hex(0x3a3f52)
                       : look == SlotLook::Tinted ? mix(ui::kSlot, tint, 0.35)
                                                  : ui::kSlot;
            roundedRect(cr, x, y, s, s, r);
            fillVertical(cr, darker(base, 0.35), lighter(base, 0.06), y, y + s);
            cairo_new_path(cr);
            // inner shadow along the upper edge makes it a recess
            cairo_save(cr);
            roundedRect(cr, x, y, s, s, r);
            cairo_clip(cr);
            // This outline is shifted down and is larger than the well, so the clip keeps little
            // but its top stroke. With s = 100 the stroke is 7 wide: it covers 1.5 to 8.5 below
            // the well's top edge, shows 1.5 at each side, and at the bottom starts 3.5 outside
            // the well.
            roundedRect(cr, x - s * 0.02, y + s * 0.05, s * 1.04, s * 1.02, r);
            cairo_set_line_width(cr, s * 0.07);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_stroke(cr);
            // Lifts the clip, so the rim and the question mark are drawn unclipped.
            cairo_restore(cr);
            roundedRect(cr, x + 1, y + 1, s - 2, s - 2, r);
            setColour(cr, lighter(base, 0.25), 0.35);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (look == SlotLook::Mystery) {
                TextStyle st;
                st.size = s * 0.55;
                st.fill = hex(0x8d96c7);
                drawText(cr, "?", w / 2, h / 2, s * 0.8, st);
            }
            break;
        }
        case SlotLook::Faint:
            roundedRect(cr, x + 2, y + 2, s - 4, s - 4, r);
            setColour(cr, hex(0x8890b8), 0.35);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case SlotLook::Glow: {
            // Makes a soft ring that is clear at the middle and at the rim. For a 100 x 100
            // picture s = 90, so the gradient runs from radius 18 to 50 and is strongest at 18 +
            // 0.6 * 32 = 37.2. Beyond the last circle cairo repeats the end colour, which has
            // alpha 0, so painting the whole surface leaves the corners clear.
            cairo_pattern_t* p =
                cairo_pattern_create_radial(w / 2, h / 2, s * 0.2, w / 2, h / 2, w / 2);
            cairo_pattern_add_color_stop_rgba(p, 0, tint.r, tint.g, tint.b, 0.0);
            cairo_pattern_add_color_stop_rgba(p, 0.6, tint.r, tint.g, tint.b, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, tint.r, tint.g, tint.b, 0.0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            // cairo_set_source holds its own reference, so the one from the create call is
            // released here; the other patterns follow the same pairing.
            cairo_pattern_destroy(p);
            break;
        }
        case SlotLook::Frame:
            // Three nested outlines, each 3 units further in. The middle one is thicker, lighter
            // and opaque, and the outer two at 0.55 alpha soften it on both sides.
            for (int i = 0; i < 3; ++i) {
                roundedRect(cr, x + i * 3, y + i * 3, s - i * 6, s - i * 6, r - i * 3);
                setColour(cr, i == 1 ? lighter(tint, 0.55) : tint, i == 1 ? 1.0 : 0.55);
                cairo_set_line_width(cr, i == 1 ? s * 0.035 : s * 0.02);
                cairo_stroke(cr);
            }
            break;
    }
}

void drawPulse(cairo_t* cr, double w, double h, int v) {
    // Shown at the tile scale (a third smaller than the tile) and swelling to 1.4 times that,
    // the ring must clear the tile body even at rest: it lies at 0.82 of the radius, beyond
    // the body's sides, with a glow out to the edge.
    Rgb c = lighter(familyColour(v), 0.2);
    double r = std::min(w, h) / 2, ring = r * 0.82;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.62, c.r, c.g, c.b, 0.45);
    // The brightest stop lies at the same 0.82 of the radius as ring, so the stroke below sits on
    // the peak of the glow. Move both together.
    cairo_pattern_add_color_stop_rgba(p, 0.82, c.r, c.g, c.b, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.9, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    circle(cr, w / 2, h / 2, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, w / 2, h / 2, ring);
    setColour(cr, lighter(c, 0.7));
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
}

void drawChainLine(cairo_t* cr, double w, double h, int v) {
    // A glowing band with a solid light core and a white-hot middle: only a third of a tile
    // of it shows between two tiles, so it has to read from there.
    Rgb c = lighter(familyColour(v), 0.15);
    // The gradient runs only from top to bottom and every band spans the full width, so nothing
    // changes along x and segments can meet end to end.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.18, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.82, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // the core: the family colour lightened, edged by a darker line so it holds on light
    // backgrounds and tiles alike
    const double core = h * 0.42;
    cairo_rectangle(cr, 0, (h - core) / 2, w, core);
    setColour(cr, darker(c, 0.35));
    cairo_fill(cr);
    const double inner = core * 0.78;
    cairo_rectangle(cr, 0, (h - inner) / 2, w, inner);
    setColour(cr, lighter(c, 0.55));
    cairo_fill(cr);
    const double hot = core * 0.3;
    cairo_rectangle(cr, 0, (h - hot) / 2, w, hot);
    setColour(cr, lighter(c, 0.9));
    cairo_fill(cr);
}

long long tilePoints(int v) {
    // Values below 2 share the floor of 2; v = 2 gives 4 and v = 21 gives 2097152. The shift is
    // done on a long long, so v must stay below 63.
    return v < 2 ? 2 : (1LL << v);
}

std::string popupText(int v) {
    return "+" + withCommas(tilePoints(v));
}

namespace {
// Used for both measuring and drawing; a separate style in either place would make popupWidth
// disagree with drawPopup.
TextStyle popupStyle(int v) {
    TextStyle st;
    st.size = 42;
    st.fill = lighter(familyColour(v), 0.35);
    st.outline = ui::kInk;
    st.outlineAlpha = 0.9;
    st.outlineWidth = 4.5;
    st.shadow = 3;
    return st;
}
}  // namespace

double popupWidth(int v) {
    // The tiny surface is never painted on: measuring text needs a cairo context, and a context
    // needs a surface.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    double w = textWidth(cr, popupText(v), popupStyle(v));
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The 24 units hold the outline and a margin. A text advance of 100 gives a width of 124, of
    // which drawPopup allows 116; drawText asks for the ink width plus 4.5, so a text about as
    // wide as its advance keeps its full size.
    return std::ceil(w + 24);
}

void drawPopup(cairo_t* cr, double w, double h, int v) {
    drawText(cr, popupText(v), w / 2, h / 2, w - 8, popupStyle(v));
}

void tileMarkCentre(double w, double h, Corner corner, double r, double& cx, double& cy) {
    // the disc's centre sits just inside the body's corner, so the disc covers the rounded
    // corner and the gap beside it, never the digits
    const double s = std::min(w, h) * kTileBodyShare;
    // With w = h = 100 and r = 10 the body runs from 9 to 91, so left is 14 and right is 86. The
    // disc then spans 4 to 24 and overlaps the body's edge by design of the half-radius inset.
    const double left = (w - s) / 2 + r * 0.5, right = (w + s) / 2 - r * 0.5;
    const double top = (h - s) / 2 + r * 0.5, bottom = (h + s) / 2 - r * 0.5;
    // Set before the switch, so Corner::Centre needs no work of its own.
    cx = w / 2, cy = h / 2;
    switch (corner) {
        case Corner::TopLeft:
            cx = left, cy = top;
            break;
        case Corner::TopRight:
            cx = right, cy = top;
            break;
        case Corner::BottomLeft:
            cx = left, cy = bottom;
            break;
        case Corner::BottomRight:
            cx = right, cy = bottom;
            break;
        case Corner::Centre:
            break;
    }
}

void drawTileMark(cairo_t* cr, double w, double h, Icon icon, Rgb colour, Corner corner,
                  double relSize) {
    // relSize is the disc's radius as a share of the picture's shorter side, not its diameter.
    double r = std::min(w, h) * relSize;
    double cx = 0, cy = 0;
    tileMarkCentre(w, h, corner, r, cx, cy);
    shadowCircle(cr, cx, cy + r * 0.08, r, r * 0.15, 0.45);
    circle(cr, cx, cy, r);
    fillVertical(cr, lighter(colour, 0.25), darker(colour, 0.2), cy - r, cy + r);
    // The circle is still the current path after fillVertical, so this stroke outlines the same
    // disc.
    setColour(cr, ui::kWhite, 0.95);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    drawIcon(cr, icon, cx, cy, r * 1.15, ui::kWhite);
}

void drawCoinAt(cairo_t* cr, double cx, double cy, double r) {
    shadowCircle(cr, cx, cy + r * 0.08, r, r * 0.12, 0.4);
    circle(cr, cx, cy, r);
    setColour(cr, hex(0xb86f0c));
    cairo_fill(cr);
    // The face is smaller than the dark base and raised a little, so the rim looks thicker below.
    // With r = 100 it shows 10 at the bottom and 2 at the top.
    circle(cr, cx, cy - r * 0.04, r * 0.94);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.76, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.88, 0.55, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, cx, cy - r * 0.04, r * 0.7);
    setColour(cr, hex(0xc9810f), 0.9);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    // an embossed star in the middle
    cairo_save(cr);
    // starShape takes the inner radius as a share of the outer one, so 0.2 / 0.45 puts the inner
    // corners at 0.2 of the coin's radius.
    starShape(cr, cx, cy - r * 0.04, r * 0.45, 5, 0.2 / 0.45);
    setColour(cr, hex(0xfff0a8));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xc9810f), 0.8);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    // sheen
    cairo_save(cr);
    circle(cr, cx, cy - r * 0.04, r * 0.94);
    cairo_clip(cr);
    // The sheen is the area above a curve, clipped to the coin's face. The curve starts and ends
    // 0.2 r above the centre and rises to 0.5 r above it in the middle, because its control points
    // lie at 0.6 r.
    cairo_move_to(cr, cx - r, cy - r * 0.2);
    cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.6, cx + r * 0.3, cy - r * 0.6, cx + r,
                   cy - r * 0.2);
    cairo_line_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTileCoin(cairo_t* cr, double w, double h) {
    // On a 100 x 100 picture r is 15 and the centre is at 83.5, so the coin's edge reaches 98.5
    // and stays inside the picture.
    double r = std::min(w, h) * 0.15;
    double cx = 0, cy = 0;
    tileMarkCentre(w, h, Corner::BottomRight, r, cx, cy);
    drawCoinAt(cr, cx, cy, r);
}

void drawRing(cairo_t* cr, double w, double h, RingLook look, Rgb colour) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
    if (look == RingLook::Turning) {
        glow(cr, cx, cy, r * 1.12, colour, 0.25);
        const int dashes = 16;
        for (int i = 0; i < dashes; ++i) {
            // Each dash fills 0.62 of its 22.5 degree step, about 14 degrees. The gap must outlast
            // the round caps, which lengthen the dash at both ends.
            double a0 = i * 2 * kPi / dashes, a1 = a0 + 2 * kPi / dashes * 0.62;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, a0, a1);
            // Dashes grow whiter and more opaque round the ring, from alpha 0.35 at i = 0 to about
            // 0.96 at i = 15, which makes a head and a fading tail. The products start with a
            // double, so dividing by the int dashes keeps the fraction.
            setColour(cr, mix(colour, ui::kWhite, 0.5 * i / dashes), 0.35 + 0.65 * i / dashes);
            cairo_set_line_width(cr, r * 0.1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        return;
    }
    circle(cr, cx, cy, r);
    setColour(cr, colour, look == RingLook::Plain ? 0.6 : 0.95);
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    if (look == RingLook::Plain) {
        return;
    }
    double br = r * 0.3;
    // The badge centre is about 1.02 r from the ring's centre (0.72 along each axis), so it sits
    // on the line at the lower right. In a 100 x 100 picture r = 44, the centre is near 81.7 and
    // the badge ends near 94.9, inside the picture.
    double bx = cx + r * 0.72, by = cy + r * 0.72;
    shadowCircle(cr, bx, by + 2, br, br * 0.15, 0.4);
    circle(cr, bx, by, br);
    fillVertical(cr, lighter(colour, 0.2), darker(colour, 0.2), by - br, by + br);
    setColour(cr, ui::kWhite);
    cairo_set_line_width(cr, br * 0.12);
    cairo_stroke(cr);
    if (look == RingLook::ChainOk) {
        drawIcon(cr, Icon::Check, bx, by, br * 1.2, ui::kWhite);
    } else {
        TextStyle st;
        st.size = br * 1.0;
        drawText(cr, "3+", bx, by, br * 1.5, st);
    }
}

void drawSpark(cairo_t* cr, double w, double h, int style, Rgb colour) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    glow(cr, cx, cy, r, colour, 0.5);
    setColour(cr, lighter(colour, 0.45));
    // Styles repeat every five, so 7 draws the bead of style 2. Remainder 4 takes the default
    // case, as does a negative remainder.
    switch (style % 5) {
        case 0:  // four-point star
            star(cr, cx, cy, r * 0.95);
            cairo_fill(cr);
            break;
        case 1:  // diamond
            cairo_move_to(cr, cx, cy - r * 0.9);
            cairo_line_to(cr, cx + r * 0.5, cy);
            cairo_line_to(cr, cx, cy + r * 0.9);
            cairo_line_to(cr, cx - r * 0.5, cy);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 2:  // bead
            circle(cr, cx, cy, r * 0.45);
            cairo_fill(cr);
            break;
        case 3: {  // shard
            cairo_move_to(cr, cx - r * 0.2, cy - r * 0.85);
            cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
            cairo_line_to(cr, cx - r * 0.1, cy + r * 0.8);
            cairo_line_to(cr, cx - r * 0.45, cy - r * 0.1);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        default: {  // five-point star
            starShape(cr, cx, cy, r * 0.9, 5, 0.38 / 0.9);
            cairo_fill(cr);
            break;
        }
    }
    // Laid over every style as a bright core; each case has filled and so cleared its own path
    // first.
    circle(cr, cx, cy, r * 0.16);
    setColour(cr, ui::kWhite);
    cairo_fill(cr);
}

}  // namespace pictures
