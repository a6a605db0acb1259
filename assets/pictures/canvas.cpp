/*
 * Supplies the drawing helpers for pictures on a cairo context: colour arithmetic on channels from
 * 0 to 1, path builders, shaded fills, text and a repeatable number sequence. The builders
 * roundedRect, circle and starShape only add to the path and leave painting to the caller. The
 * shadows and glow build, fill and clear their own path, while fillVertical paints the caller's
 * path and keeps it. glossRect and drawText restore the graphics state when done; the other
 * painters leave their last source colour or pattern set.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Rgb hex(unsigned rgb) {
    // Reads 0xRRGGBB and ignores higher bits: 0xfff3c0 becomes 1.0, 0.953 and 0.753.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    // t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range can push
    // channels beyond 0 to 1.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

Rgb greyed(Rgb c) {
    double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // Squeezes the brightness into 0.25 to 0.70, so black turns dark grey and white turns mid
    // grey; blue is raised by 4 percent for a cool tint.
    y = 0.25 + y * 0.45;
    return {y, y, y * 1.04};
}

// Gives CIE L* from 0 for black to 100 for white. The sRGB channels are made linear first, since
// the luminance weights hold only for linear light; a linear luminance of 0.18 comes out near
// 49.5.
double lightness(Rgb c) {
    auto linear = [](double u) {
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite arcs can't overlap: a 100 x 20 box
    // asked for 22 gets 10 and has round ends.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh sub-path so cairo draws no line from an earlier point to the first arc. The
    // straight sides need no calls, as cairo_arc joins each arc to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void starShape(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips and odd steps are inner corners at r * inner. The first tip points
        // straight up, and five points give a step of 36 degrees.
        double rr = (i % 2) ? r * inner : r;
        double a = -kPi / 2 + i * kPi / points;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void shadowRect(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha) {
    const int steps = 8;
    // Overlapping layers, largest first, darken towards the shape and fade at the rim. They blend
    // rather than add up: alpha 0.45 reaches only about 0.37 where all eight overlap.
    for (int i = steps; i >= 1; --i) {
        double d = spread * i / steps;
        roundedRect(cr, x - d, y - d, w + 2 * d, h + 2 * d, r + d);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

void shadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha) {
    const int steps = 8;
    for (int i = steps; i >= 1; --i) {
        circle(cr, cx, cy, r + spread * i / steps);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // The early stop makes the light fall off fast and then trail out: alpha 0.5 is already down
    // to 0.225 at 0.4 of the radius.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glossRect(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    double inset = std::min(w, h) * 0.06;
    roundedRect(cr, x + inset, y + inset * 0.6, w - 2 * inset, h * 0.46, r * 0.8);
    // The fade reaches zero just below the strip's end, so no hard edge shows. For a 100 x 100 box
    // the strip runs from 3.6 to 49.6 and the gradient ends at 50.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {

void selectFont(cairo_t* cr, const TextStyle& style, double size) {
    const char* family = style.narrow ? "Liberation Sans Narrow" : "Liberation Sans";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    selectFont(cr, style, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance includes the space around the glyphs and may differ from the ink width that
    // drawText fits and centres.
    return e.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
              const TextStyle& style, double maxHeight) {
    double size = style.size;
    cairo_text_extents_t e;
    selectFont(cr, style, size);
    cairo_text_extents(cr, text.c_str(), &e);
    double pad = style.outlineWidth;
    double fit = 1.0;
    // Shrinks the text only when ink plus outline is too large; the tighter of the two limits
    // wins. Ink 196 with outline 4 in a width of 100 gives a fit of 0.5. A maxHeight of zero or
    // less sets no height limit.
    if (e.width + pad > maxWidth && e.width > 0) {
        fit = std::min(fit, maxWidth / (e.width + pad));
    }
    if (maxHeight > 0 && e.height + pad > maxHeight && e.height > 0) {
        fit = std::min(fit, maxHeight / (e.height + pad));
    }
    if (fit < 1.0) {
        size *= fit;
        selectFont(cr, style, size);
        // Measured again at the new size, because the centring below relies on these extents.
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // Centres the ink box, not the baseline or the advance. The bearings are the offsets from the
    // text origin to the ink's left and top edges.
    double x = cx - (e.x_bearing + e.width / 2);
    double y = cy - (e.y_bearing + e.height / 2);
    cairo_save(cr);
    if (style.shadow > 0) {
        cairo_move_to(cr, x, y + style.shadow);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2 * fit);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline, style.outlineAlpha);
        // The stroke straddles the glyph edge and the fill then covers its inner half, so a
        // doubled width leaves outlineWidth visible. It scales with fit to stay in proportion to
        // shrunken text.
        cairo_set_line_width(cr, style.outlineWidth * 2 * fit);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (style.gradient) {
        double top = y + e.y_bearing;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + e.height);
        cairo_pattern_add_color_stop_rgb(p, 0, style.fill.r, style.fill.g, style.fill.b);
        cairo_pattern_add_color_stop_rgb(p, 1, style.fillBottom.r, style.fillBottom.g,
                                         style.fillBottom.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        setColour(cr, style.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

double Scatter::next() {
    // An xorshift step: the same starting state replays the same sequence, and a state of zero
    // would stay zero for good.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the low 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    return (state_ & 0xffffff) / 16777216.0;
}

}  // namespace pictures
