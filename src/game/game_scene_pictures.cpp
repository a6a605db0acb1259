// The pictures the game scene shows, listed by table and key, so they can be decoded ahead of
// the frame that makes the scene (the splash does it during its logo).
#include <array>
#include <cstdint>

#include "game/game_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {

// Top bar and pause button; boosters (normal, pressed, disabled), hint and background
// buttons; board marks, ring and chain marks; the pause, continue and game-over dialogs with
// their switches (371..378) and blockers; coins, tickets and the merged tile's ring.
constexpr auto kGame = std::to_array<std::int32_t>(
    {1,   2,   5,   6,   13,  21,  22,  23,  27,  28,  54,  55,  56,  60,  61,
     62,  195, 196, 197, 198, 218, 371, 372, 373, 374, 375, 376, 377, 378, 379,
     380, 381, 382, 383, 385, 386, 390, 391, 392, 393, 394, 395, 402, 403, 404,
     409, 410, 427, 428, 431, 439, 449, 451, 456, 457, 463, 472});
constexpr auto kCut = std::to_array<std::int32_t>({301, 302, 303, 304, 305});
constexpr auto kRemove = std::to_array<std::int32_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
constexpr auto kClose = std::to_array<std::int32_t>({422, 423});
// Cup and coin of the top bar (the pop-ups come with the board's tables).
constexpr auto kDefault = std::to_array<std::int32_t>({20, 21});

}  // namespace

std::vector<std::string> GAME2VEXMORGame::pictures() {
    const std::size_t style = static_cast<std::size_t>(kiv_style) < imgBgKIV.size()
                                  ? static_cast<std::size_t>(kiv_style)
                                  : 0;
    std::vector<std::string> paths = {imgBgKIV[style]};
    BoardView board;
    board.loadImagePaths();
    const std::vector<std::string> boardPaths = board.picturePaths();
    paths.insert(paths.end(), boardPaths.begin(), boardPaths.end());
    const std::array<ImageKeys, 5> tables = {{
        {getImgGame, kGame},
        {getImgEffectCut, kCut},
        {getImgEffectRemove, kRemove},
        {getImgWatchAnAds, kClose},
        {getImgDefault, kDefault},
    }};
    appendImagePaths(paths, tables);
    return paths;
}
