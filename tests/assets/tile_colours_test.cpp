// The tile colours tell values apart that share a board, for normal vision and under
// deuteranopia, and neighbouring values differ in lightness, so even a grey rendering keeps
// them apart; the number stays the main cue. Measured on the tile pictures themselves.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "picture_pixels.h"
#include "resources/image_tables.h"

namespace {

using picture_test::deltaE2000;
using picture_test::Lab;
using picture_test::Pixels;
using picture_test::Rgba;

// The largest tile value a board holds, and how many consecutive values can share a board.
constexpr int kHighestValue = 20;
constexpr int kBoardSpan = 10;

TEST(ColourDifference, MatchesThePublishedCiede2000Pairs) {
    // Sharma, Wu and Dalal (2005), table 1.
    const struct {
        Lab x, y;
        double expected;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& p : pairs) {
        EXPECT_NEAR(deltaE2000(p.x, p.y), p.expected, 1e-4);
        EXPECT_NEAR(deltaE2000(p.y, p.x), p.expected, 1e-4);
    }
}

TEST(ColourDifference, DeuteranopiaKeepsBlueAndYellowAndMergesRedWithGreen) {
    const auto seen = [](Rgba a, Rgba b) {
        return deltaE2000(picture_test::toLab(picture_test::asDeuteranope(a)),
                          picture_test::toLab(picture_test::asDeuteranope(b)));
    };
    EXPECT_LT(seen({0.8, 0.3, 0.2, 1}, {0.5, 0.55, 0.1, 1}), 8.0);
    EXPECT_GT(seen({0.2, 0.4, 0.9, 1}, {0.9, 0.8, 0.2, 1}), 40.0);
}

struct TileFaces {
    std::vector<Lab> normal, deuteranope;  // by value, index 0 unused
};

class TileColours : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
        faces_.normal.assign(kHighestValue + 1, {});
        faces_.deuteranope.assign(kHighestValue + 1, {});
        for (int v = 1; v <= kHighestValue; ++v) {
            const Pixels p = Pixels::load(getImgNumber(v));
            ASSERT_TRUE(p.ok()) << getImgNumber(v);
            const Rgba face = picture_test::tileFace(p);
            ASSERT_GT(face.a, 0.0) << getImgNumber(v) << ": no opaque face";
            faces_.normal[static_cast<std::size_t>(v)] = picture_test::toLab(face);
            faces_.deuteranope[static_cast<std::size_t>(v)] =
                picture_test::toLab(picture_test::asDeuteranope(face));
        }
    }

    // The closest pair of values at most `span` - 1 apart, with its distance.
    struct Closest {
        double distance = 1e9;
        int a = 0, b = 0;
    };
    static Closest closest(const std::vector<Lab>& faces, int minGap, int maxGap,
                           double (*distance)(const Lab&, const Lab&)) {
        Closest c;
        for (int a = 1; a <= kHighestValue; ++a) {
            for (int b = a + minGap; b <= std::min(kHighestValue, a + maxGap); ++b) {
                const double d = distance(faces[static_cast<std::size_t>(a)],
                                          faces[static_cast<std::size_t>(b)]);
                if (d < c.distance) {
                    c = {d, a, b};
                }
            }
        }
        return c;
    }
    static std::string names(const Closest& c) {
        return std::to_string(1LL << c.a) + " and " + std::to_string(1LL << c.b);
    }
    static double lightnessGap(const Lab& x, const Lab& y) { return std::fabs(x.L - y.L); }

    static TileFaces faces_;
};

TileFaces TileColours::faces_;

TEST_F(TileColours, ValuesSharingABoardDifferForNormalVision) {
    const Closest c = closest(faces_.normal, 1, kBoardSpan - 1, deltaE2000);
    RecordProperty("closest_normal", std::to_string(c.distance) + " " + names(c));
    EXPECT_GE(c.distance, 20.0) << names(c);
}

TEST_F(TileColours, ValuesSharingABoardDifferUnderDeuteranopia) {
    const Closest c = closest(faces_.deuteranope, 1, kBoardSpan - 1, deltaE2000);
    RecordProperty("closest_deuteranope", std::to_string(c.distance) + " " + names(c));
    EXPECT_GE(c.distance, 10.0) << names(c);
}

TEST_F(TileColours, NeighbouringValuesDifferInLightness) {
    const Closest c = closest(faces_.normal, 1, 1, lightnessGap);
    RecordProperty("closest_lightness", std::to_string(c.distance) + " " + names(c));
    EXPECT_GE(c.distance, 12.0) << names(c) << ": alike in a grey rendering";
}

// Values ten apart share a hue (and their chain line and pulse pictures); from 1024 on the
// tiles are deeper and carry a gold rim.
TEST_F(TileColours, ValuesTenApartDifferInDepth) {
    const Closest normal = closest(faces_.normal, kBoardSpan, kBoardSpan, deltaE2000);
    const Closest deuteranope = closest(faces_.deuteranope, kBoardSpan, kBoardSpan, deltaE2000);
    RecordProperty("closest_ten_apart",
                   std::to_string(normal.distance) + " / " + std::to_string(deuteranope.distance));
    EXPECT_GE(normal.distance, 6.0) << names(normal);
    EXPECT_GE(deuteranope.distance, 4.0) << names(deuteranope);
}

}  // namespace
