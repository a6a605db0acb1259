// The pictures the home scene shows, listed by table and key, so they can be decoded ahead
// of the frame that makes the scene (the splash does it during its logo).
#include <array>
#include <cstdint>

#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {

// Menu, options (both states of the switches), back notice, logo, the ring's frames 50..60.
constexpr auto kHome = std::to_array<std::int32_t>(
    {0,  1,  4,  5,  6,  7,  8,  9,  10, 11, 15, 16, 17, 18, 23, 24, 30, 31, 32,
     33, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 75, 81, 82, 85, 95, 96, 97});
// The wheel (blocker, title, disc, pointer, spin in its three looks, close) and the burst.
constexpr auto kWheel = std::to_array<std::int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
constexpr auto kClose = std::to_array<std::int32_t>({422, 423});
// Cup and coin.
constexpr auto kDefault = std::to_array<std::int32_t>({20, 21});
// The burst's coins.
constexpr auto kGame = std::to_array<std::int32_t>({427});

}  // namespace

std::vector<std::string> GAME2VEXMORHome::pictures() {
    const std::array<ImageKeys, 5> tables = {{
        {getImgHome, kHome},
        {getImgVongQuayMayMan, kWheel},
        {getImgWatchAnAds, kClose},
        {getImgDefault, kDefault},
        {getImgGame, kGame},
    }};
    std::vector<std::string> paths = {home_nodes::backgroundOfStyle(kiv_style)};
    appendImagePaths(paths, tables);
    return paths;
}
