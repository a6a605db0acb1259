/*
 * Decodes a picture into a flat row-major array of straight-alpha colours, then samples and
 * compares them. Pixels::load fills the array, and atUnits, meanColour and tileFace all read it
 * through the bounds-checked at(). toLab and asDeuteranope both undo the sRGB curve before
 * applying a matrix, and asDeuteranope then restores it, so its result can go straight into toLab.
 * deltaE2000 compares two toLab results.
 */
#include "picture_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace picture_test {

std::string resourceRoot() {
    const char* root = std::getenv("QUARNEL_RES_DIR");
    return root != nullptr ? std::string(root) + "/" : std::string();
}

Pixels Pixels::load(const std::string& resourcePath) {
    Pixels p;
    SDL_Surface* loaded = IMG_Load((resourceRoot() + resourcePath).c_str());
    if (loaded == nullptr) {
        return p;
    }
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which the px[0] to px[3]
    // reads rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) {
        return p;
    }
    p.width = s->w;
    p.height = s->h;
    p.pixels_.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows start pitch bytes apart, which can be more than 4 * w when SDL pads them.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* px = row + 4 * x;
            p.pixels_[static_cast<std::size_t>(y * s->w + x)] = {px[0] / 255.0, px[1] / 255.0,
                                                                 px[2] / 255.0, px[3] / 255.0};
        }
    }
    SDL_FreeSurface(s);
    return p;
}

Rgba Pixels::at(int x, int y) const {
    // An empty picture has zero width and height, so every read of it ends here and never indexes
    // the vector.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    return pixels_[static_cast<std::size_t>(y * width + x)];
}

Rgba Pixels::atUnits(double x, double y, double scale) const {
    const double px = width / 2.0 + x / scale, py = height / 2.0 - y / scale;
    // A cast alone would turn -0.3 into column 0; floor gives -1, which at() reports as
    // transparent.
    return at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

Rgba meanColour(const Pixels& p, int x0, int y0, int x1, int y1) {
    Rgba sum;
    double n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba c = p.at(x, y);
            // Keeps soft edges out of the mean: 250/255 passes, 249/255 does not. Pixels outside
            // the picture have alpha 0, so the rectangle may overhang.
            if (c.a > 0.98) {
                sum.r += c.r, sum.g += c.g, sum.b += c.b;
                n += 1;
            }
        }
    }
    if (n == 0) {
        return {};
    }
    return {sum.r / n, sum.g / n, sum.b / n, 1.0};
}

// Finds the body by walking in from both sides along the middle row and down the centre column.
// Its height is taken to equal its width. With left 10, right 110 and top 10, side is 100 and the
// mean covers x 40 to 80, y 86 to 94. A fully transparent picture leaves an empty rectangle and so
// a transparent result.
Rgba tileFace(const Pixels& p) {
    const int mid = p.height / 2;
    int left = 0, right = p.width - 1, top = 0;
    while (left < p.width && p.at(left, mid).a < 0.9) {
        ++left;
    }
    while (right > 0 && p.at(right, mid).a < 0.9) {
        --right;
    }
    while (top < p.height && p.at(p.width / 2, top).a < 0.9) {
        ++top;
    }
    const double side = right - left;
    return meanColour(p, static_cast<int>(left + side * 0.3), static_cast<int>(top + side * 0.76),
                      static_cast<int>(left + side * 0.7), static_cast<int>(top + side * 0.84));
}

namespace {

double toLinear(double u) {
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
}

double toGamma(double u) {
    // The matrix in asDeuteranope can leave the range: full yellow gives red 0.367322 + 0.860646 =
    // 1.227968, held to 1 here.
    u = std::clamp(u, 0.0, 1.0);
    return u <= 0.0031308 ? 12.92 * u : 1.055 * std::pow(u, 1.0 / 2.4) - 0.055;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Lab toLab(const Rgba& c) {
    const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    // Dividing by the D65 white makes x, y and z about 1 for white, hence L 100 with a and b near
    // 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

Rgba asDeuteranope(const Rgba& c) {
    // Each row sums to about 1, so greys stay grey.
    static constexpr double m[3][3] = {{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}};
    const double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = toGamma(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    }
    return {out[0], out[1], out[2], c.a};
}

double deltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a by up to 1.5 near grey and hardly at all for strong colours.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    const double dL = y.L - x.L, dC = c2p - c1p;
    double dh = 0;
    // A grey has no hue, so it adds no hue difference. Otherwise the shorter way round counts: 350
    // to 10 gives -340, then +20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh) / 2);
    const double lMean = (x.L + y.L) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Averages across the 0/360 seam: 350 and 10 give 0, not 180.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    // Couples chroma and hue differences, strongest for saturated colours near hue 275.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

}  // namespace picture_test
