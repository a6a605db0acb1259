// Pixels of the generated pictures, read as the engine reads them, and the colour science the
// picture tests measure with: CIE Lab, the CIEDE2000 colour difference and a simulation of
// deuteranopia. Depends on SDL_image.
#pragma once

#include <string>
#include <vector>

namespace picture_test {

// A colour with straight alpha, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

// A picture from the resource root (QUARNEL_RES_DIR).
class Pixels {
  public:
    // Empty (ok() false) when the file is missing or does not decode.
    static Pixels load(const std::string& resourcePath);

    bool ok() const { return width > 0; }
    // Pixel (x, y), y down from the top; transparent outside the picture.
    Rgba at(int x, int y) const;
    // The point (x, y) in screen units relative to the picture's centre (x right, y up) when
    // the picture is shown at the given scale.
    Rgba atUnits(double x, double y, double scale) const;

    int width = 0;
    int height = 0;

  private:
    std::vector<Rgba> pixels_;
};

// The mean colour of the opaque pixels in the rectangle [x0, x1) x [y0, y1).
Rgba meanColour(const Pixels& p, int x0, int y0, int x1, int y1);

// The face colour of a tile picture between its digits and its lower edge: the middle of the
// body from three quarters of its height down to five sixths, clear of digits, gloss and rim.
Rgba tileFace(const Pixels& tile);

// sRGB (D65) to CIE L*a*b*.
Lab toLab(const Rgba& c);
// How a viewer with deuteranopia sees the colour (Machado, Oliveira and Fernandes 2009,
// severity 1, applied in linear RGB).
Rgba asDeuteranope(const Rgba& c);
// CIEDE2000 colour difference.
double deltaE2000(const Lab& x, const Lab& y);

std::string resourceRoot();

}  // namespace picture_test
