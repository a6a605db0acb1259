// The generated pictures fit the places the screens give them: the tile bodies leave room for
// the chain drawn beneath them, the pulse rings clear the tiles, the mode marks and coins
// stay off the digits, the booster price tags lie under the coin and price of both the
// booster row and the continue offer, the dialogs hold seven-digit scores with their close
// buttons on their corners, the options dialog has a panel, and the merge effect shows on a
// dark board. Positions are the screens' own, in units of an 800-wide screen (design scale
// 1, slot unit 80); label widths are measured with the engine's own text.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/label.h"
#include "picture_pixels.h"
#include "resources/image_tables.h"

namespace {

using picture_test::Lab;
using picture_test::Pixels;
using picture_test::Rgba;

constexpr double kSlot = 80;         // the slot unit at design scale 1
constexpr double kPitch = 190;       // slot pitch in pixels of the tile scale
constexpr double kTileShown = 1.05;  // tiles and slots are shown at 1.05 times the tile scale
constexpr double kLineScale = 0.68;  // the tile scale of an 800 x 1280 screen
constexpr double kLowestNumber = 1, kHighestNumber = 21;

double lightness(const Rgba& c) {
    return picture_test::toLab(c).L;
}

// Opaque span of the picture's middle row: the body's width in pixels.
int bodyWidth(const Pixels& p) {
    int left = 0, right = p.width - 1;
    while (left < p.width && p.at(left, p.height / 2).a < 0.5) {
        ++left;
    }
    while (right > left && p.at(right, p.height / 2).a < 0.5) {
        --right;
    }
    return right - left + 1;
}

double labelWidth(const std::string& text, float size) {
    return engine::Label::create(text, "Arial", size)->getContentSize().width;
}

double labelHeight(const std::string& text, float size) {
    return engine::Label::create(text, "Arial", size)->getContentSize().height;
}

class PictureLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    }

    static Pixels load(const char* path) {
        Pixels p = Pixels::load(path);
        EXPECT_TRUE(p.ok()) << path;
        return p;
    }
};

TEST_F(PictureLayout, TileBodiesLeaveAGapForTheChainBeneathThem) {
    for (int v = 0; v <= 21; ++v) {
        if (v == 0) {
            continue;  // the empty tile is a faint recess
        }
        const Pixels p = load(getImgNumber(v));
        const double shown = bodyWidth(p) * kTileShown;
        // a third of a tile of the line shows between neighbours: 26 units on 800 x 1280
        EXPECT_GE(kPitch - shown, 0.2 * kPitch) << getImgNumber(v);
        EXPECT_GE(shown, 0.7 * kPitch) << getImgNumber(v) << ": the board looks sparse";
    }
}

TEST_F(PictureLayout, ChainLinesHaveABrightCoreThatReadsInTheGaps) {
    std::vector<const char*> lines = {getImgGame(462)};
    for (std::int32_t v = 0; v <= 21; ++v) {
        lines.push_back(getImgNumberLine(v));
    }
    for (const char* path : lines) {
        const Pixels p = load(path);
        int solid = 0;
        double coreLightness = 0;
        for (int y = 0; y < p.height; ++y) {
            const Rgba c = p.at(p.width / 2, y);
            if (c.a > 0.95) {
                ++solid;
            }
        }
        coreLightness = lightness(p.at(p.width / 2, p.height / 2));
        EXPECT_GE(solid * kLineScale, 14.0) << path << ": the core is too thin";
        EXPECT_GE(coreLightness, 75.0) << path << ": the core is too dark for the dark board";
        // solid along its whole length, so the stretched segment never breaks up
        EXPECT_GT(p.at(0, p.height / 2).a, 0.95) << path;
        EXPECT_GT(p.at(p.width - 1, p.height / 2).a, 0.95) << path;
    }
}

TEST_F(PictureLayout, PulseRingsClearTheTileAtRestAndStopShortOfItsNeighbours) {
    const double tileHalf = bodyWidth(load(getImgNumber(5))) * kTileShown / 2;
    for (std::int32_t v = 0; v <= 9; ++v) {
        const Pixels p = load(getImgNumberCircle(v));
        // the ring: the most opaque point along the radius
        int ring = 0;
        double best = -1;
        for (int x = p.width / 2; x < p.width; ++x) {
            const double a = p.at(x, p.height / 2).a;
            if (a > best) {
                best = a, ring = x - p.width / 2;
            }
        }
        EXPECT_GE(ring, tileHalf + 8) << getImgNumberCircle(v) << ": hidden under the tile";
        EXPECT_LE(ring * 1.4, kPitch) << getImgNumberCircle(v) << ": swells over the neighbours";
        EXPECT_GT(best, 0.9) << getImgNumberCircle(v);
    }
}

// The digits' fill: white on deep tiles, dark ink on light ones.
std::vector<bool> digitInk(const Pixels& tile) {
    const Lab face = picture_test::toLab(picture_test::tileFace(tile));
    std::vector<bool> ink(static_cast<std::size_t>(tile.width * tile.height), false);
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const Rgba c = tile.at(x, y);
            const Lab l = picture_test::toLab(c);
            const bool white = c.r > 0.93 && c.g > 0.93 && c.b > 0.93;
            const bool dark = face.L > 65 && l.L < face.L - 40;
            ink[static_cast<std::size_t>(y * tile.width + x)] = c.a > 0.9 && (white || dark);
        }
    }
    return ink;
}

TEST_F(PictureLayout, ModeMarksAndCoinsStayOffTheDigits) {
    const std::int32_t marks[] = {218, 196, 197};  // hammer, hand, coin
    for (std::int32_t key : marks) {
        const Pixels mark = load(getImgGame(key));
        for (std::int32_t v = 1; v <= 20; ++v) {
            const Pixels tile = load(getImgNumber(v));
            ASSERT_EQ(tile.width, mark.width);
            const std::vector<bool> ink = digitInk(tile);
            int covered = 0;
            constexpr int kClearance = 3;
            for (int y = 0; y < mark.height; ++y) {
                for (int x = 0; x < mark.width; ++x) {
                    if (mark.at(x, y).a < 0.5) {
                        continue;
                    }
                    bool near = false;
                    for (int dy = -kClearance; dy <= kClearance && !near; ++dy) {
                        for (int dx = -kClearance; dx <= kClearance && !near; ++dx) {
                            const int ix = x + dx, iy = y + dy;
                            near = ix >= 0 && iy >= 0 && ix < tile.width && iy < tile.height &&
                                   ink[static_cast<std::size_t>(iy * tile.width + ix)];
                        }
                    }
                    covered += near ? 1 : 0;
                }
            }
            EXPECT_EQ(covered, 0) << getImgGame(key) << " covers the digits of " << getImgNumber(v);
        }
    }
}

// A point of a picture that must lie on its price tag: opaque and dark.
void expectOnTag(const Pixels& p, const char* path, double x, double y, const char* what) {
    const Rgba c = p.atUnits(x, y, 1.0);
    EXPECT_GT(c.a, 0.8) << path << ": " << what << " at (" << x << ", " << y << ") is off the tag";
    EXPECT_LT(lightness(c), 30.0) << path << ": " << what << " at (" << x << ", " << y
                                  << ") is not on the dark tag";
}

TEST_F(PictureLayout, BoosterTagsHoldTheCoinAndPriceOfTheRowAndTheContinueOffer) {
    // The row writes the price at 32 units, the offer at 30; prices run to three digits.
    const double rowPrice = labelWidth("980", 32), offerPrice = labelWidth("980", 30);
    const struct {
        std::int32_t key;
        double side;  // +1: the remove button, whose row coin and price stand to its right
    } buttons[] = {{54, 1}, {55, 1}, {56, 1}, {60, -1}, {61, -1}, {62, -1}};
    for (const auto& b : buttons) {
        const char* path = getImgGame(b.key);
        const Pixels p = load(path);
        // booster row: coin 25 units to the inner side, price 65 (remove: coin then price;
        // swap: price then coin), both 66 below the centre
        const double rowCoin = b.side * 25, rowLabel = b.side > 0 ? 65 : -25;
        expectOnTag(p, path, rowCoin, -66, "the row's coin");
        expectOnTag(p, path, rowLabel - rowPrice / 2, -66, "the row's price");
        expectOnTag(p, path, rowLabel + rowPrice / 2, -66, "the row's price");
        // continue offer: coin 0.3 slot left of the centre, price 0.3 slot right, 1 slot down
        expectOnTag(p, path, -0.3 * kSlot, -kSlot, "the offer's coin");
        expectOnTag(p, path, 0.3 * kSlot - offerPrice / 2, -kSlot, "the offer's price");
        expectOnTag(p, path, 0.3 * kSlot + offerPrice / 2, -kSlot, "the offer's price");
    }
}

struct ScoreFields {
    const char* what;
    std::int32_t panel;
    float size;
    double scoreX, bestX, y;  // slot units from the dialog's centre
};

const ScoreFields kDialogs[] = {
    {"continue offer", 463, 72, -2.1, 2.1, 1.5},
    {"game-over dialog", 28, 74, -2.18, 2.2, 0.6},
};

TEST_F(PictureLayout, DialogFieldsHoldSevenDigitScores) {
    for (const ScoreFields& d : kDialogs) {
        const Pixels p = load(getImgGame(d.panel));
        const double w = labelWidth("1,234,567", d.size);
        const double y = d.y * kSlot;
        for (double x : {d.scoreX * kSlot, d.bestX * kSlot}) {
            // the panel reaches 10 units beyond the figure's ends and lies dark under it
            EXPECT_GT(p.atUnits(x - w / 2 - 10, y, 1).a, 0.9) << d.what << " at " << x;
            EXPECT_GT(p.atUnits(x + w / 2 + 10, y, 1).a, 0.9) << d.what << " at " << x;
            for (double t : {-0.45, -0.2, 0.0, 0.2, 0.45}) {
                EXPECT_LT(lightness(p.atUnits(x + t * w, y, 1)), 25.0) << d.what << " at " << x;
            }
        }
        EXPECT_LT(d.scoreX * kSlot + w / 2, d.bestX * kSlot - w / 2) << d.what;
    }
}

TEST_F(PictureLayout, ContinueTitleAndCupSitOnTheirPlaces) {
    const Pixels panel = load(getImgGame(463));
    const Pixels title = load(getImgGame(431));
    // the title's ink rows, shown at 0.8 three slots up
    int top = title.height, bottom = -1;
    for (int y = 0; y < title.height; ++y) {
        for (int x = 0; x < title.width; ++x) {
            if (title.at(x, y).a > 0.5) {
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_LT(top, bottom);
    const auto onBand = [&](double y) {
        const Rgba c = panel.atUnits(0, y, 1);
        return c.a > 0.9 && c.r - c.b > 0.35;  // the orange band
    };
    const double inkTop = 3 * kSlot + (title.height / 2.0 - top) * 0.8;
    const double inkBottom = 3 * kSlot - (bottom - title.height / 2.0) * 0.8;
    for (double y = inkBottom; y <= inkTop; y += 2) {
        EXPECT_TRUE(onBand(y)) << "the title's ink at " << y << " is off its band";
    }

    // the cup, shown at 0.8 at 1.5 slots up between the two score fields, stays clear of
    // seven-digit scores
    const Pixels cup = load(getImgGame(428));
    const double w = labelWidth("1,234,567", 72), h = labelHeight("1,234,567", 72);
    for (int y = 0; y < cup.height; ++y) {
        for (int x = 0; x < cup.width; ++x) {
            if (cup.at(x, y).a < 0.3) {
                continue;
            }
            const double ux = (x - cup.width / 2.0) * 0.8;
            const double uy = 1.5 * kSlot + (cup.height / 2.0 - y) * 0.8;
            const bool inScore = std::fabs(uy - 1.5 * kSlot) < h / 2 &&
                                 std::fabs(std::fabs(ux) - 2.1 * kSlot) < w / 2;
            ASSERT_FALSE(inScore) << "the cup overlaps a score at (" << ux << ", " << uy << ")";
        }
    }
}

// The drawn radius of the close button shown at a scale.
double closeRadius(double scale) {
    Pixels close = Pixels::load(getImgWatchAnAds(422));
    return bodyWidth(close) / 2.0 * scale;
}

TEST_F(PictureLayout, CloseButtonsSitOnTheirDialogsCorners) {
    const struct {
        const char* what;
        std::int32_t panel;
        double x, y, scale;
    } dialogs[] = {{"continue offer", 463, 3.56, 4.2, 1.2},
                   {"game-over dialog", 28, 3.8, 4.6, 1.25}};
    for (const auto& d : dialogs) {
        const Pixels p = load(getImgGame(d.panel));
        const double cx = d.x * kSlot, cy = d.y * kSlot, r = closeRadius(d.scale);
        EXPECT_GT(p.atUnits(cx, cy, 1).a, 0.9) << d.what << ": the close button floats off";
        // it overhangs the panel's edge up and to the right, and the panel reaches past it
        // below and to the left
        EXPECT_LT(p.atUnits(cx + r * 0.7, cy + r * 0.7, 1).a, 0.1) << d.what;
        EXPECT_GT(p.atUnits(cx - r * 1.2, cy - r * 1.2, 1).a, 0.9) << d.what;
    }

    // The options dialog's close button is drawn before its title, which carries the panel:
    // the panel leaves a socket through which the button shows, 3.8 slots right of the
    // title and 0.7 above it.
    const Pixels options = load(getImgHome(85));
    const double cx = 3.8 * kSlot, cy = 0.7 * kSlot, r = closeRadius(1.0);
    for (double a = 0; a < 360; a += 30) {
        const double dx = std::cos(a * std::numbers::pi / 180),
                     dy = std::sin(a * std::numbers::pi / 180);
        EXPECT_LT(options.atUnits(cx + dx * r * 0.9, cy + dy * r * 0.9, 1).a, 0.05)
            << "the options panel covers its close button at " << a << " degrees";
    }
    EXPECT_GT(options.atUnits(cx - r * 1.5, cy, 1).a, 0.9) << "no panel round the socket";
    EXPECT_GT(options.atUnits(cx, cy - r * 1.5, 1).a, 0.9) << "no panel round the socket";
}

TEST_F(PictureLayout, OptionsPanelLiesUnderEverySwitchOnADarkDimmer) {
    // the switches hang 1.4, 2.8, 4.2 and 5.6 slots below the title, 400 x 72 pictures
    const Pixels options = load(getImgHome(85));
    for (int row = 1; row <= 4; ++row) {
        const double y = -1.4 * kSlot * row;
        for (double x : {-210.0, 0.0, 210.0}) {
            for (double dy : {-40.0, 40.0}) {
                EXPECT_GT(options.atUnits(x, y + dy, 1).a, 0.9) << "row " << row << " at " << x;
            }
        }
    }
    const Pixels dimmer = load(getImgVongQuayMayMan(1));
    EXPECT_GE(dimmer.at(dimmer.width / 2, dimmer.height / 2).a, 0.85)
        << "the home screen shows through the dimmer";
}

TEST_F(PictureLayout, MergeGalaxyShowsAroundTheTileOnADarkBoard) {
    // shown at 1.5 times the tile scale behind the merged tile at 1.15: what shows is the
    // ring between the tile's edge and the picture's
    const Pixels galaxy = load(getImgGame(439));
    const double tileEdge = bodyWidth(load(getImgNumber(5))) * 1.15 / 1.5 / 2;
    const double outer = galaxy.width / 2.0;
    const Rgba board{0.05, 0.03, 0.12, 1};  // the darkest background
    double lightnessSum = 0;
    int n = 0, bright = 0;
    for (int y = 0; y < galaxy.height; ++y) {
        for (int x = 0; x < galaxy.width; ++x) {
            const double d =
                std::hypot(x + 0.5 - galaxy.width / 2.0, y + 0.5 - galaxy.height / 2.0);
            if (d < tileEdge + 2 || d > outer * 0.85) {
                continue;
            }
            const Rgba c = galaxy.at(x, y);
            const Rgba over{c.r * c.a + board.r * (1 - c.a), c.g * c.a + board.g * (1 - c.a),
                            c.b * c.a + board.b * (1 - c.a), 1};
            const double l = lightness(over);
            lightnessSum += l;
            bright += l > 50 ? 1 : 0;
            ++n;
        }
    }
    ASSERT_GT(n, 0);
    RecordProperty("galaxy_mean_lightness", std::to_string(lightnessSum / n));
    EXPECT_GE(lightnessSum / n, 40.0);
    EXPECT_GE(static_cast<double>(bright) / n, 0.25) << "too little of it stands out";
}

}  // namespace
