/*
 * Paints the larger pictures with cairo: backgrounds, cup, galaxies, prize wheel, hand, word mark,
 * icon and bars. The draw functions take a context and a picture size, derive most measures from w
 * and h, and layer shapes from back to front, so the order of the calls is the stacking order.
 * Scattered details come from a Scatter seeded with a constant or with the picture's index. The
 * wheel is two pictures that share one centre and radius, and one prize table feeds both its
 * labels and wheelPrize. fillVertical keeps the current path, so a stroke can follow it.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "board_art.h"
#include "icons.h"

namespace pictures {

namespace {

// Packed colours that drawBackground unpacks with hex(): the two ends of the vertical gradient and
// the tint of the pattern, discs and stars. Raising kBackgroundCount without adding a row to
// kThemes leaves a zeroed, black theme.
struct BackgroundTheme {
    unsigned top, bottom, accent;
};

// Deep, low-contrast themes so the tiles stay the brightest things on screen.
const BackgroundTheme kThemes[kBackgroundCount] = {
    {0x1d2457, 0x0b0e26, 0x4f6bff},  // midnight
    {0x3a1850, 0x120820, 0xc04fd8},  // plum
    {0x0f3a46, 0x06161c, 0x25c2b0},  // lagoon
    {0x1b3b24, 0x08150c, 0x6bd36b},  // forest
    {0x4a1a2a, 0x16070d, 0xff6b8a},  // wine
    {0x2a2360, 0x0c0a22, 0x8f7dff},  // indigo
    {0x26303f, 0x0b0e14, 0x7fa7d6},  // slate
    {0x4a2a12, 0x180c05, 0xffa14a},  // ember
    {0x123050, 0x050f1d, 0x42a5ff},  // ocean
    {0x3d1240, 0x110414, 0xff5ad0},  // orchid
    {0x22402f, 0x0a140f, 0xa8e06a},  // moss
    {0x402b55, 0x120c1c, 0xd7a4ff},  // lavender
    {0x10363a, 0x041113, 0x4fe0d0},  // teal night
    {0x3f3413, 0x141005, 0xffd35a},  // honey
    {0x2f1740, 0x0c0614, 0xff7ab0},  // dusk
    {0x1b1f2c, 0x07080d, 0x9aa8ff},  // graphite
};

// Scatters soft discs over the picture. Each disc takes five numbers from the caller's rnd, so a
// different count also moves whatever is drawn from rnd afterwards, such as the stars in
// drawBackground.
void bokeh(cairo_t* cr, double w, double h, Rgb accent, Scatter& rnd, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rnd.next() * w, y = rnd.next() * h;
        double r = (0.03 + rnd.next() * 0.12) * w;
        glow(cr, x, y, r, lighter(accent, rnd.next() * 0.4), 0.08 + rnd.next() * 0.12);
    }
}

void stripes(cairo_t* cr, double w, double h, Rgb accent) {
    cairo_save(cr);
    // With the origin at the centre the bars turn about the middle of the picture; they run from
    // -h to h so that their ends stay outside a portrait picture after the turn.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.5);
    for (int i = -8; i <= 8; ++i) {
        // A bar starts every 0.16 w and is 0.07 w wide, which leaves gaps of 0.09 w. The 17 bars
        // reach from -1.28 w to 1.35 w, wide enough for the tilted corners.
        cairo_rectangle(cr, i * w * 0.16, -h, w * 0.07, 2 * h);
        setColour(cr, accent, 0.045);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Covers the picture with a grid of faint rounded squares. One number is taken from rnd per square
// and the number of rows depends on h, so the picture's proportions also decide where the later
// discs and stars fall.
void tilesPattern(cairo_t* cr, double w, double h, Rgb accent, Scatter& rnd) {
    double s = w / 6;
    // Starting 0.3 of a cell outside cuts the grid at the edges: seven columns are drawn for a
    // cell of w / 6, from -0.3 to 5.7 cells.
    for (double y = -s * 0.3; y < h; y += s) {
        for (double x = -s * 0.3; x < w; x += s) {
            roundedRect(cr, x + s * 0.1, y + s * 0.1, s * 0.8, s * 0.8, s * 0.2);
            setColour(cr, accent, 0.025 + rnd.next() * 0.05);
            cairo_fill(cr);
        }
    }
}

void waves(cairo_t* cr, double w, double h, Rgb accent) {
    for (int i = 0; i < 6; ++i) {
        double y0 = h * (0.35 + i * 0.12);
        cairo_move_to(cr, 0, y0);
        cairo_curve_to(cr, w * 0.3, y0 - h * 0.08, w * 0.6, y0 + h * 0.08, w, y0 - h * 0.02);
        // Each wave is closed down to the bottom edge, so the faint fills pile up: below the
        // lowest wave six layers of 0.035 add up to about 19% accent.
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setColour(cr, accent, 0.035);
        cairo_fill(cr);
    }
}

void vignette(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2, h * 0.45, w * 0.2, w / 2, h * 0.45, h * 0.75);
    // Clear within 0.2 w of the centre and darkening to 55% black at 0.75 h. A cairo gradient
    // holds its end colours beyond its circles, so painting the whole surface leaves no hard edge.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context keeps its own reference to its source, so the creator's reference has to be
    // dropped here or the pattern leaks.
    cairo_pattern_destroy(p);
}

}  // namespace

void drawBackground(cairo_t* cr, double w, double h, int index) {
    // The index wraps round the theme table but must not be negative, as the remainder would be
    // negative too. Index 5 takes the indigo theme and, with 5 % 4 = 1, the stripes.
    const BackgroundTheme& t = kThemes[index % kBackgroundCount];
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, hex(t.top), hex(t.bottom), 0, h);
    // fillVertical leaves the rectangle as the current path; without this it could be joined to
    // the first shape of the pattern.
    cairo_new_path(cr);
    Rgb accent = hex(t.accent);
    // Seeding by index gives each background its own arrangement. Pattern, discs and stars draw
    // from this one generator in turn, so a change to an earlier layer rearranges the later ones.
    Scatter rnd(static_cast<unsigned>(index) + 7);
    switch (index % 4) {
        case 0:
            bokeh(cr, w, h, accent, rnd, 22);
            break;
        case 1:
            stripes(cr, w, h, accent);
            bokeh(cr, w, h, accent, rnd, 10);
            break;
        case 2:
            tilesPattern(cr, w, h, accent, rnd);
            bokeh(cr, w, h, accent, rnd, 8);
            break;
        default:
            waves(cr, w, h, accent);
            bokeh(cr, w, h, accent, rnd, 12);
            break;
    }
    // a few tiny stars for depth
    for (int i = 0; i < 40; ++i) {
        // The radius is in picture units and not a fraction of w, so the stars stay tiny on a
        // large picture too.
        circle(cr, rnd.next() * w, rnd.next() * h, 0.4 + rnd.next() * 1.1);
        setColour(cr, lighter(accent, 0.7), 0.15 + rnd.next() * 0.35);
        cairo_fill(cr);
    }
    // Comes last because it has to darken the stars and discs near the edges as well as the
    // gradient.
    vignette(cr, w, h);
}

void drawCup(cairo_t* cr, double w, double h) {
    double s = std::min(w, h);
    glow(cr, w / 2, h / 2, s * 0.5, ui::kGold, 0.25);
    // A dark copy set 4% lower shows beneath the golden cup as its shaded edge.
    drawIcon(cr, Icon::Cup, w / 2, h / 2 + s * 0.04, s * 0.86, hex(0x9a5a00));
    cairo_save(cr);
    // The white cup is drawn alone in a group so that the gradient can be limited to its pixels.
    // Painted straight onto the picture, the gradient would also colour the glow and the dark
    // copy.
    cairo_push_group(cr);
    drawIcon(cr, Icon::Cup, w / 2, h / 2, s * 0.86, ui::kWhite);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.74, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.5, 0.05);
    // ATOP colours what the group already holds and leaves its empty pixels empty, so the white
    // cup acts as a stencil.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Popping the group also brings back the state from before the push, the operator included, so
    // the next paint lays the finished cup normally over the picture.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    setColour(cr, hex(0xfff6d0), 0.9);
    starShape(cr, w / 2, h * 0.32, s * 0.1, 5, 0.45);
    cairo_fill(cr);
}

void drawCoin(cairo_t* cr, double w, double h) {
    drawCoinAt(cr, w / 2, h / 2, std::min(w, h) * 0.45);
}

// Paints one of two layers. With above false it draws the glows, four spiral arms and 40 small
// sparks; with above true just 26 sparks of up to a larger size. The seeds differ so that the two
// sets of sparks do not coincide.
void drawGalaxy(cairo_t* cr, double w, double h, bool above) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    Scatter rnd(above ? 91 : 17);
    if (!above) {
        glow(cr, cx, cy, r, hex(0x8a5cff), 0.55);
        glow(cr, cx, cy, r * 0.55, hex(0xffd76a), 0.6);
        // spiral arms
        for (int arm = 0; arm < 4; ++arm) {
            for (int i = 0; i < 60; ++i) {
                // Along an arm t runs from 0 to 59/60 while the arm turns by up to 2.8 radians and
                // its dots shrink and fade. Halfway, at t = 0.5, a dot lies at 0.52 r with size
                // 0.085 r and opacity 0.11.
                double t = i / 60.0;
                double a = arm * kPi / 2 + t * 2.8;
                double rr = r * (0.12 + t * 0.8);
                double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
                Rgb c = mix(hex(0xffe9a8), hex(0x7fb2ff), t);
                glow(cr, px, py, r * (0.12 - t * 0.07), c, 0.22 * (1 - t));
            }
        }
    }
    int sparks = above ? 26 : 40;
    for (int i = 0; i < sparks; ++i) {
        double a = rnd.next() * 2 * kPi, rr = r * (0.15 + rnd.next() * 0.8);
        double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
        double sr = r * (0.01 + rnd.next() * (above ? 0.04 : 0.02));
        setColour(cr, lighter(hex(0xffe08a), rnd.next()), 0.5 + rnd.next() * 0.5);
        starShape(cr, px, py, sr * 2.2, 4, 0.3);
        cairo_fill(cr);
    }
}

void drawMergeGalaxy(cairo_t* cr, double w, double h) {
    // Shown at 1.5 times the tile scale under a tile at 1.15: the inner half of the radius
    // lies under the tile, the swirl lives between 0.5 and 1.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    // a dark violet halo first, so the light swirl holds on light backgrounds too
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.16, 0.05, 0.35, 0.0);
    // Stops count from the inner circle at 0.45 r, so 0.35 lies at 0.45 + 0.35 * 0.55, about 0.64
    // r: the halo is darkest just outside the tile and fades out both ways.
    cairo_pattern_add_color_stop_rgba(halo, 0.35, 0.16, 0.05, 0.35, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.16, 0.05, 0.35, 0.0);
    cairo_set_source(cr, halo);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(core, 0, 1.0, 0.86, 0.4, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 0.55, 1.0, 0.7, 0.3, 0.85);
    cairo_pattern_add_color_stop_rgba(core, 0.75, 0.95, 0.4, 0.75, 0.45);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.6, 0.3, 1.0, 0.0);
    cairo_set_source(cr, core);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    // three spiral arms, gold near the tile and magenta at their tips, with a light core
    cairo_pattern_t* arms = cairo_pattern_create_radial(cx, cy, r * 0.4, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(arms, 0, 1.0, 0.95, 0.72, 1.0);
    // Measured from 0.4 r, this stop lies at 0.4 + 0.6 * 0.6 = 0.76 r, where the arms have turned
    // from gold to magenta.
    cairo_pattern_add_color_stop_rgba(arms, 0.6, 1.0, 0.45, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(arms, 1, 0.75, 0.35, 1.0, 0.3);
    // All three wide coloured strokes are laid before the thin light ones, so no arm's light core
    // is covered by another arm's colour.
    for (int pass = 0; pass < 2; ++pass) {
        for (int arm = 0; arm < 3; ++arm) {
            const int steps = 60;
            for (int i = 0; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                // The arms start 120 degrees apart and wind through 2.6 radians, about 149
                // degrees, while moving out from 0.45 r to 0.95 r.
                const double a = arm * 2 * kPi / 3 + t * 2.6, rr = r * (0.45 + t * 0.5);
                if (i == 0) {
                    cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
                } else {
                    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
                }
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            if (pass == 0) {
                cairo_set_source(cr, arms);
                cairo_set_line_width(cr, r * 0.1);
            } else {
                setColour(cr, hex(0xfffbe8), 0.8);
                cairo_set_line_width(cr, r * 0.03);
            }
            // Stroking also clears the path, so the next arm starts afresh.
            cairo_stroke(cr);
        }
    }
    cairo_pattern_destroy(arms);
    // a bright rim just outside the tile
    circle(cr, cx, cy, r * 0.6);
    setColour(cr, hex(0xfff6d8), 0.9);
    cairo_set_line_width(cr, r * 0.035);
    cairo_stroke(cr);
    Scatter rnd(29);
    for (int i = 0; i < 22; ++i) {
        // The sparks keep at least 0.55 r from the centre, since the inner half is hidden under
        // the tile.
        const double a = rnd.next() * 2 * kPi, rr = r * (0.55 + rnd.next() * 0.38);
        const double sr = r * (0.035 + rnd.next() * 0.05);
        setColour(cr, ui::kWhite, 0.75 + rnd.next() * 0.25);
        starShape(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), sr, 4, 0.28);
        cairo_fill(cr);
    }
}

// Draws 16 wedges that fade towards the rim, with a soft glow over the centre. The wedges are
// collected in one path and filled once, so a single radial gradient runs through them all.
void drawSunburst(cairo_t* cr, double w, double h, Rgb colour) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        // A wedge takes half of its 22.5 degree share, 11.25 degrees, and leaves an equal gap:
        // wedge 1 covers 22.5 to 33.75 degrees.
        double a0 = i * 2 * kPi / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    glow(cr, cx, cy, r * 0.6, lighter(colour, 0.3), 0.4);
}

// Draws frame k of n, counted from 0, of a ring that widens, thins and fades. With n = 5 and k =
// 2, t is 0.5, so the radius is 0.42 of the shorter side, the opacity 0.5 and the line width 0.03.
void drawPlayRing(cairo_t* cr, double w, double h, int k, int n) {
    // Dividing by n - 1 makes the last frame reach t = 1; a single frame takes t = 1 directly and
    // avoids dividing by zero.
    double t = n > 1 ? static_cast<double>(k) / (n - 1) : 1.0;
    double cx = w / 2, cy = h / 2, r0 = std::min(w, h) * 0.36, r1 = std::min(w, h) * 0.48;
    double r = r0 + (r1 - r0) * t;
    double alpha = 0.9 * (1 - t) + 0.05;
    circle(cr, cx, cy, r);
    setColour(cr, lighter(ui::kGreen, 0.4), alpha);
    cairo_set_line_width(cr, std::min(w, h) * (0.045 - 0.03 * t));
    cairo_stroke(cr);
    circle(cr, cx, cy, r);
    setColour(cr, lighter(ui::kGreen, 0.7), alpha * 0.3);
    // A wider, fainter stroke softens the ring. The added 1 keeps it from reaching zero width in
    // the last frame.
    cairo_set_line_width(cr, std::min(w, h) * 0.09 * (1 - t) + 1);
    cairo_stroke(cr);
}

// Draws frame k of n of a star that swells and shrinks again. n must be above zero.
void drawCoinTwinkle(cairo_t* cr, double w, double h, int k, int n) {
    // Dividing by n and not n - 1 leaves out t = 1, where the large star would look as it does at
    // t = 0: the sine is zero again and a quarter turn maps a four-pointed star onto itself. The
    // star can therefore loop without a doubled frame.
    double t = static_cast<double>(k) / n;
    double s = std::min(w, h);
    double grow = std::sin(t * kPi);
    glow(cr, w / 2, h / 2, s * 0.45, ui::kGold, 0.15 + 0.35 * grow);
    setColour(cr, hex(0xfff6c8), 0.3 + 0.7 * grow);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, t * kPi / 2);
    starShape(cr, 0, 0, s * (0.15 + 0.3 * grow), 4, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    // The seed changes with k, so the four small sparks take new directions in each frame instead
    // of travelling along a line, while they move outwards and fade.
    Scatter rnd(static_cast<unsigned>(k) + 3);
    for (int i = 0; i < 4; ++i) {
        double a = rnd.next() * 2 * kPi, rr = s * (0.2 + 0.2 * t);
        setColour(cr, hex(0xfff0a0), 1 - t);
        starShape(cr, w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a), s * 0.05, 4, 0.3);
        cairo_fill(cr);
    }
}

namespace {

// The engine turns the disc clockwise by the wheel angle a and the pointer stands at the
// top, so the pointer then shows the segment that lay a degrees counter-clockwise from the
// top: segment k covers [45k, 45k + 45) and must carry the prize the game pays for that band.
const int kWheelPrizes[8] = {60, 10, 20, 40, 50, 10, 20, 30};

// Indexed by segment like kWheelPrizes; the two tables have to keep the same length and order.
const unsigned kSegmentColours[8] = {0xe8496a, 0x3fa9f5, 0x2fc790, 0x9b6cf0,
                                     0xf5a623, 0x1cbfc9, 0xee62bf, 0xff7a59};

// Direction of a counter-clockwise angle from the top, in picture coordinates (y down).
void fromTop(double degrees, double r, double& x, double& y) {
    double a = degrees * kPi / 180.0;
    // At 0 degrees this gives (0, -r), straight up, and at 90 degrees (-r, 0), to the left.
    x = -std::sin(a) * r;
    y = -std::cos(a) * r;
}

}  // namespace

// Accepts any segment number by wrapping it both ways: 9 becomes 1 and pays 10, and -1 becomes 7
// and pays 30.
int wheelPrize(int segment) {
    return kWheelPrizes[((segment % 8) + 8) % 8];
}

void drawWheelDisc(cairo_t* cr, double w, double h) {
    // The 4 units taken off leave room for the shadow, which is shifted down by 4.
    // drawWheelPointer uses the same centre and radius, and the two pictures fit together only
    // while these match.
    double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 4;
    shadowCircle(cr, cx, cy + 4, R, 8, 0.5);
    circle(cr, cx, cy, R);
    fillVertical(cr, hex(0xffd36a), hex(0xb36b0a), cy - R, cy + R);
    cairo_new_path(cr);
    double r = R * 0.86;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int k = 0; k < 8; ++k) {
        // cairo angles run clockwise from the x axis; segment k spans 45k..45k+45
        // counter-clockwise from the top, i.e. cairo angles -90-45k-45 .. -90-45k.
        double a1 = (-90.0 - 45.0 * k) * kPi / 180.0;
        // cairo_arc runs from the smaller angle to the larger, so the end that lies further
        // counter-clockwise comes first. Segment 0 runs from -135 to -90 degrees, segment 1 from
        // -180 to -135.
        double a0 = a1 - kPi / 4;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a0, a1);
        cairo_close_path(cr);
        Rgb c = hex(kSegmentColours[k]);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.1, 0, 0, r);
        cairo_pattern_add_color_stop_rgb(p, 0, lighter(c, 0.35).r, lighter(c, 0.35).g,
                                         lighter(c, 0.35).b);
        cairo_pattern_add_color_stop_rgb(p, 1, darker(c, 0.15).r, darker(c, 0.15).g,
                                         darker(c, 0.15).b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColour(cr, hex(0xfff3d0), 0.9);
        cairo_set_line_width(cr, R * 0.015);
        cairo_stroke(cr);
    }
    // Labels get a loop of their own so that no later segment or its outline is painted over them.
    for (int k = 0; k < 8; ++k) {
        double mid = 45.0 * k + 22.5;
        double x, y;
        fromTop(mid, r * 0.66, x, y);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // upright when its segment is under the pointer: turned counter-clockwise by mid
        cairo_rotate(cr, -mid * kPi / 180.0);
        TextStyle st;
        st.size = R * 0.2;
        st.outline = ui::kInk;
        st.outlineAlpha = 0.8;
        st.outlineWidth = st.size * 0.09;
        st.shadow = st.size * 0.05;
        // The label is read from the table wheelPrize answers from, so the picture and the
        // reported prize cannot drift apart.
        drawText(cr, std::to_string(kWheelPrizes[k]), 0, 0, r * 0.4, st);
        cairo_restore(cr);
        double cxn, cyn;
        fromTop(mid, r * 0.38, cxn, cyn);
        drawCoinAt(cr, cxn, cyn, R * 0.065);
    }
    // bulbs around the rim
    for (int i = 0; i < 24; ++i) {
        double x, y;
        // The bulbs stand 15 degrees apart, shifted by 7.5, so none falls on a border between
        // segments: segment 0 has them at 7.5, 22.5 and 37.5 degrees. At 0.93 R they sit midway
        // across the golden rim.
        fromTop(i * 15.0 + 7.5, R * 0.93, x, y);
        glow(cr, x, y, R * 0.05, hex(0xfff6c0), 0.9);
        circle(cr, x, y, R * 0.022);
        setColour(cr, ui::kWhite);
        cairo_fill(cr);
    }
    // Restored only here because the segments, labels and bulbs all use the disc's centre as their
    // origin.
    cairo_restore(cr);
}

// Draws the parts that lie over the disc, the arrow and the hub, as a picture of their own, so
// that the disc can turn beneath them.
void drawWheelPointer(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 4;
    // the arrow at the top rim, pointing down into the segment that wins
    double top = cy - R - 2;
    cairo_move_to(cr, cx - R * 0.1, top);
    cairo_line_to(cr, cx + R * 0.1, top);
    // The tip ends near 0.76 R from the centre, past the rim's inner edge at 0.86 R, so it clearly
    // points into a segment.
    cairo_line_to(cr, cx, top + R * 0.24);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    fillVertical(cr, hex(0xff8aa0), hex(0xc8203f), top, top + R * 0.24);
    setColour(cr, ui::kWhite);
    cairo_set_line_width(cr, R * 0.02);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    circle(cr, cx, top + R * 0.04, R * 0.05);
    setColour(cr, ui::kWhite);
    cairo_fill(cr);
    // the hub over the disc's centre
    double hr = R * 0.16;
    shadowCircle(cr, cx, cy + 3, hr, hr * 0.2, 0.5);
    // At 0.16 R the hub covers the point where the eight segments meet and stays clear of the
    // coins, whose centres lie 0.86 * 0.38, about 0.33 R, out.
    circle(cr, cx, cy, hr);
    fillVertical(cr, hex(0xffe596), hex(0xd08a12), cy - hr, cy + hr);
    setColour(cr, ui::kWhite, 0.9);
    cairo_set_line_width(cr, hr * 0.12);
    cairo_stroke(cr);
    setColour(cr, ui::kWhite);
    starShape(cr, cx, cy, hr * 0.55, 5, 0.45);
    cairo_fill(cr);
}

void drawWheelTicket(cairo_t* cr, double w, double h) {
    double s = std::min(w, h);
    glow(cr, w / 2, h / 2, s * 0.5, ui::kGold, 0.5);
    cairo_save(cr);
    cairo_translate(cr, w * 0.1, h * 0.1);
    // Scaling by 0.8 after a shift of a tenth keeps the wheel centred: 0.1 w + 0.8 * w / 2 = w /
    // 2. The disc and the pointer need the same transform to stay aligned.
    cairo_scale(cr, 0.8, 0.8);
    drawWheelDisc(cr, w, h);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.1, h * 0.1);
    cairo_scale(cr, 0.8, 0.8);
    drawWheelPointer(cr, w, h);
    cairo_restore(cr);
}

// The fingertip lies at the centre of the picture, so placing the picture's centre on a point
// makes the hand touch that point. The pressed form adds two rings and shrinks the hand slightly.
void drawHand(cairo_t* cr, double w, double h, bool pressed) {
    // drawn on a grid whose origin is the fingertip; the hand reaches 165 units from it
    double s = std::min(w, h) / 2 / 165.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, s, s);
    if (pressed) {
        // Drawn before the turn and the shrinking below, so the rings keep their full size around
        // the fingertip: radius 22 at opacity 0.7, then radius 38 at 0.35.
        for (int i = 0; i < 2; ++i) {
            circle(cr, 0, 0, 22 + i * 16);
            setColour(cr, ui::kWhite, 0.7 - i * 0.35);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    }
    cairo_rotate(cr, -0.45);
    double press = pressed ? 0.92 : 1.0;
    // The origin is the fingertip, so neither the turn nor this scaling moves the touched point.
    cairo_scale(cr, press, press);
    // Builds the outline anew on each call, because filling the shadow uses up the path and the
    // body needs it again.
    auto handPath = [&]() {
        // index finger up from the palm; the tip at the origin
        cairo_new_path(cr);
        cairo_move_to(cr, -13, 6);
        cairo_arc(cr, 0, 6, 13, kPi, 2 * kPi);
        cairo_line_to(cr, 13, 52);
        // knuckles of the folded fingers
        cairo_arc(cr, 24, 58, 11, -kPi * 0.9, 0);
        cairo_arc(cr, 45, 64, 11, -kPi * 0.9, 0);
        cairo_arc(cr, 64, 74, 10, -kPi * 0.9, 0.1);
        cairo_curve_to(cr, 76, 110, 60, 132, 30, 136);
        cairo_line_to(cr, 6, 136);
        cairo_curve_to(cr, -14, 128, -26, 110, -30, 92);
        // thumb
        cairo_curve_to(cr, -40, 78, -48, 62, -38, 58);
        cairo_curve_to(cr, -28, 54, -18, 66, -13, 74);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    // Shifted before handPath runs, since cairo fixes each point by the transform in force when it
    // is added to the path.
    cairo_translate(cr, 5, 7);
    handPath();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    handPath();
    fillVertical(cr, hex(0xffffff), hex(0xdfe4f2), -10, 136);
    setColour(cr, ui::kInk);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // nail and finger creases
    roundedRect(cr, -7, -2, 14, 14, 6);
    setColour(cr, hex(0xc9cfe4));
    cairo_fill(cr);
    cairo_move_to(cr, 13, 58);
    cairo_line_to(cr, 13, 80);
    cairo_move_to(cr, 34, 66);
    cairo_line_to(cr, 34, 82);
    cairo_move_to(cr, 55, 74);
    cairo_line_to(cr, 55, 88);
    setColour(cr, ui::kInk, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Drawn last to cover the hand's lower edge at y = 136. Its far corner at (42, 156) is about
    // 162 units from the fingertip, which with half the outline just fits the 165 units the scale
    // allows for.
    roundedRect(cr, -6, 136, 48, 20, 6);
    setColour(cr, ui::kBlue);
    cairo_fill_preserve(cr);
    setColour(cr, ui::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawWordMark(cairo_t* cr, double w, double h, const std::string& subtitle) {
    const std::string word = "QUARNEL";
    // One colour family per letter, so a longer word needs more entries here. Family 0 is the one
    // familyColour takes from tile value 10.
    const int families[] = {1, 2, 3, 4, 5, 8, 0};
    int n = static_cast<int>(word.size());
    // With a subtitle the letters keep the upper 74% of the height; without one they get all of
    // it.
    double area = subtitle.empty() ? h : h * 0.74;
    double gap = w * 0.012;
    // The tile side is the smaller of what the width and the height allow. For w = 700 and h = 200
    // without subtitle the gap is 8.4 and the side min(88.8, 156) = 88.8; the row is then 672 wide
    // and starts at x = 14.
    double s = std::min((w * 0.96 - gap * (n - 1)) / n, area * 0.78);
    double x0 = (w - (s * n + gap * (n - 1))) / 2;
    for (int i = 0; i < n; ++i) {
        double x = x0 + i * (s + gap);
        // Odd letters sit a little lower and lean clockwise, even ones sit higher and lean the
        // other way, which makes the row look loosely set.
        double y = (area - s) / 2 + (i % 2 ? s * 0.06 : -s * 0.04);
        cairo_save(cr);
        cairo_translate(cr, x + s / 2, y + s / 2);
        cairo_rotate(cr, (i % 2 ? 1 : -1) * 0.06);
        Rgb c = familyColour(families[i]);
        double r = s * 0.22;
        shadowRect(cr, -s / 2, -s / 2 + s * 0.05, s, s, r, s * 0.05, 0.5);
        roundedRect(cr, -s / 2, -s / 2, s, s, r);
        setColour(cr, darker(c, 0.5));
        cairo_fill(cr);
        // The face covers just 93% of the dark tile beneath, leaving a lip along the bottom that
        // gives the tile its thickness.
        roundedRect(cr, -s / 2, -s / 2, s, s * 0.93, r);
        fillVertical(cr, lighter(c, 0.25), darker(c, 0.1), -s / 2, s / 2);
        cairo_new_path(cr);
        glossRect(cr, -s / 2, -s / 2, s, s * 0.93, r, 0.35);
        TextStyle st;
        st.size = s * 0.66;
        st.outline = darker(c, 0.6);
        st.outlineWidth = st.size * 0.07;
        st.shadow = st.size * 0.05;
        // Raised by 0.03 s because the shortened face has its middle about 0.035 s above the
        // tile's centre.
        drawText(cr, word.substr(static_cast<size_t>(i), 1), 0, -s * 0.03, s * 0.8, st);
        cairo_restore(cr);
    }
    if (!subtitle.empty()) {
        TextStyle st;
        st.size = h * 0.15;
        st.fill = ui::kGold;
        st.outline = ui::kInk;
        st.outlineAlpha = 0.85;
        st.outlineWidth = st.size * 0.12;
        st.shadow = 2;
        drawText(cr, subtitle, w / 2, h * 0.86, w * 0.8, st);
    }
}

namespace {

// The game's move around (cx, cy): three 2s chained along the top merge into the 4 below
// them; r sets the size (the whole move spans about r across).
void drawChainMove(cairo_t* cr, double cx, double cy, double r) {
    // Draws one tile centred on (x, y) with side s. v is a tile value and not the printed number:
    // faceValue turns 1 into "2" and 2 into "4".
    auto smallTile = [&](double x, double y, double s, int v) {
        Rgb c = familyColour(v);
        shadowRect(cr, x - s / 2, y - s / 2 + s * 0.05, s, s, s * 0.22, s * 0.05, 0.45);
        roundedRect(cr, x - s / 2, y - s / 2, s, s, s * 0.22);
        fillVertical(cr, lighter(c, 0.25), darker(c, 0.1), y - s / 2, y + s / 2);
        cairo_new_path(cr);
        glossRect(cr, x - s / 2, y - s / 2, s, s, s * 0.22, 0.3);
        TextStyle st;
        st.size = s * 0.62;
        st.outline = darker(c, 0.6);
        st.outlineWidth = st.size * 0.07;
        drawText(cr, faceValue(v), x, y, s * 0.8, st);
    };
    // The chain line goes first so that its ends vanish under the outer tiles and it shows just in
    // the gaps.
    cairo_move_to(cr, cx - r * 0.36, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 0.36, cy - r * 0.3);
    setColour(cr, lighter(familyColour(1), 0.4), 0.9);
    cairo_set_line_width(cr, r * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Centres 0.36 r apart with sides of 0.28 r leave gaps of 0.08 r, and the row is 2 * 0.36
        // + 0.28 = 1 r wide.
        smallTile(cx + (i - 1) * r * 0.36, cy - r * 0.3, r * 0.28, 1);
    }
    smallTile(cx, cy + r * 0.2, r * 0.5, 2);
}

}  // namespace

void drawLogoEmblem(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    glow(cr, cx, cy, r, hex(0x6f7dff), 0.6);
    circle(cr, cx, cy, r * 0.7);
    fillVertical(cr, hex(0x3b4a9c), hex(0x171d45), cy - r * 0.7, cy + r * 0.7);
    setColour(cr, hex(0x9fb0ff), 0.9);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    // The move fits the disc of radius 0.7 r: the row's outer corners, at 0.5 r across and 0.44 r
    // up, are about 0.67 r from the centre.
    drawChainMove(cr, cx, cy, r);
}

void drawAppIcon(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double x = (w - s) / 2, y = (h - s) / 2, m = s * 0.04;
    roundedRect(cr, x + m, y + m, s - 2 * m, s - 2 * m, s * 0.2);
    fillVertical(cr, hex(0x3b4a9c), hex(0x171d45), y + m, y + s - m);
    roundedRect(cr, x + m, y + m, s - 2 * m, s - 2 * m, s * 0.2);
    setColour(cr, hex(0x9fb0ff), 0.9);
    // Below a side of 40 the outline would be thinner than one unit, so it is held at 1 to stay
    // visible on small icons.
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
    // Passing 0.8 s makes the move 0.8 of the icon's side wide, inside the frame, which takes 0.92
    // of it.
    drawChainMove(cr, w / 2, h / 2 + s * 0.02, s * 0.8);
}

// Draws a bar with two rounded corners: a top bar is rounded along its lower edge, a bottom bar
// along its upper one, and the square side lies flat on the picture's edge. cairo_arc adds the
// straight piece from the previous point by itself.
void drawBar(cairo_t* cr, double w, double h, bool top, Rgb accent) {
    double r = h * 0.35;
    if (top) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h - r);
        cairo_arc(cr, w - r, h - r, r, 0, kPi / 2);
        cairo_arc(cr, r, h - r, r, kPi / 2, kPi);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, r);
        cairo_arc(cr, r, r, r, kPi, 1.5 * kPi);
        cairo_arc(cr, w - r, r, r, 1.5 * kPi, 2 * kPi);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
    }
    fillVertical(cr, hex(0x1e2550), hex(0x0c102a), 0, h, 0.82);
    setColour(cr, accent, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawBottomStrip(cairo_t* cr, double w, double h, double thickness, double fromBottom,
                     bool fill) {
    // fromBottom is measured to the strip's middle line. With h = 40, fromBottom = 10 and
    // thickness = 8 the strip covers y from 26 to 34, centred on 30.
    double y = h - fromBottom - thickness / 2;
    roundedRect(cr, 0, y, w, thickness, thickness / 2);
    if (fill) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.85, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.8, 0.25);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A pale band over the upper part, from 15% to 45% of the thickness, gives the filled
        // strip its shine.
        roundedRect(cr, 0, y + thickness * 0.15, w, thickness * 0.3, thickness * 0.15);
        setColour(cr, ui::kWhite, 0.45);
        cairo_fill(cr);
    } else {
        setColour(cr, hex(0x070a1c), 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, ui::kRim, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Draws a capsule with a coin at its left end and a plus button at its right end, the middle left
// free. Pressing changes two colours and no measure, so the normal and pressed pictures line up.
void drawCoinCounter(cairo_t* cr, double w, double h, bool pressed) {
    double r = h / 2 - 3;
    roundedRect(cr, 3, 3, w - 6, h - 6, r);
    setColour(cr, pressed ? hex(0x05081a) : hex(0x0b0f26), 0.85);
    cairo_fill_preserve(cr);
    setColour(cr, ui::kGold, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawCoinAt(cr, 3 + r, h / 2, r * 0.9);
    // Mirrors the coin's centre at 3 + r, so both ends sit in the round caps of the capsule.
    double px = w - 3 - r;
    circle(cr, px, h / 2, r * 0.78);
    setColour(cr, pressed ? darker(ui::kGreen, 0.3) : ui::kGreen);
    cairo_fill(cr);
    cairo_move_to(cr, px - r * 0.4, h / 2);
    cairo_line_to(cr, px + r * 0.4, h / 2);
    cairo_move_to(cr, px, h / 2 - r * 0.4);
    cairo_line_to(cr, px, h / 2 + r * 0.4);
    setColour(cr, ui::kWhite);
    cairo_set_line_width(cr, r * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawBoardBackdrop(cairo_t* cr, double w, double h) {
    double r = std::min(w, h) * 0.06;
    // The shadow has the panel's size but starts 4 units lower and ends 2 units above the
    // picture's lower edge; the margin of 6 around the panel makes room for it.
    shadowRect(cr, 6, 10, w - 12, h - 12, r, 8, 0.5);
    roundedRect(cr, 6, 6, w - 12, h - 12, r);
    fillVertical(cr, hex(0x1a2048), hex(0x0d1130), 6, h - 6, 0.85);
    setColour(cr, ui::kRim, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Fills the whole picture with a dark, nearly opaque strip and sets one muted word in its middle,
// sized from the height.
void drawAdStrip(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, hex(0x10142e), 0.9);
    cairo_fill(cr);
    TextStyle st;
    st.size = h * 0.34;
    st.fill = hex(0x8d96c7);
    st.bold = false;
    drawText(cr, "Advertisement", w / 2, h / 2, w * 0.8, st);
}

}  // namespace pictures
