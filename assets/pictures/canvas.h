// Drawing helpers of the picture generator: colours, rounded shapes, soft shading and
// fitted text over cairo. Depends on cairo and the standard library only.
#pragma once

#include <cairo.h>

#include <numbers>
#include <string>

namespace pictures {

inline constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(unsigned rgb);            // 0xRRGGBB
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);     // towards white
Rgb darker(Rgb c, double t);      // towards black
Rgb greyed(Rgb c);                // the same brightness without hue, for disabled looks
double lightness(Rgb c);          // CIE L* (0 black .. 100 white)
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// A star of the given points centred on (cx, cy), one point straight up; its inner corners lie
// at inner * r.
void starShape(cairo_t* cr, double cx, double cy, double r, int points, double inner);

// Fills the current path with a top-to-bottom gradient between y0 and y1 (path is kept).
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);

// A soft blurred-looking shadow under a rounded rectangle or a circle, built from stacked
// translucent outlines (cairo has no blur).
void shadowRect(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha);
void shadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha);

// A radial glow of colour c, opaque at the centre fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The white sheen across the top of a rounded shape.
void glossRect(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

struct TextStyle {
    double size = 40;
    bool bold = true;
    bool narrow = false;  // the condensed family, for long numbers
    Rgb fill = {1, 1, 1};
    Rgb outline = {0, 0, 0};
    double outlineWidth = 0;  // 0: none
    double outlineAlpha = 0.6;
    double shadow = 0;      // drop-shadow offset in pixels, 0: none
    bool gradient = false;  // fill runs from fill at the top to fillBottom at the bottom
    Rgb fillBottom = {1, 1, 1};
};

// Draws text centred on (cx, cy) by its ink, shrunk to fit maxWidth (and maxHeight when > 0).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
              const TextStyle& style, double maxHeight = 0);

// Width of text in the style at its nominal size.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

// Deterministic pseudo-random numbers in [0, 1) for scattered decorations.
class Scatter {
  public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double next();

  private:
    unsigned state_;
};

}  // namespace pictures
