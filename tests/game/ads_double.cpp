/*
 * Puts the scene into a known playing state and turns nodes and slots into screen points for
 * tapAt(), so tests press buttons through touch input.
 */
#include "ads_double.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/menu.h"
#include "engine/node.h"

namespace gametest {

GAME2VEXMORGame& AdsSceneTest::play(const Board& b, const Marks& coins) {
    open(b, coins);
    kiv_stateGame = kStatePlay;
    game->board.setAllTileRotation(0.0f);
    return *game;
}

void AdsSceneTest::playWithVideoRemoval() {
    kiv_coin = 5;
    play(withTriple());
    // Set before the refresh, which picks the button's look from coins, this flag and video
    // readiness.
    kiv_canUseVideoAds = true;
    game->updateBotButtonStatus();
    tap(game->removeButton);
    ads->answerVideo(true);
    frames(1);
}

// A failed assertion leaves only this function; the calling test runs on.
void AdsSceneTest::tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->isVisibleInTree());
    const engine::Rect box = node->getBoundingBox();
    const engine::Size screen = engine::Director::instance().visibleSize();
    // Clipped because edge buttons hang off the screen: a box from -60 to 40 is touched at 20, not
    // at -10.
    const float left = std::max(0.0f, box.origin.x);
    const float right = std::min(screen.width, box.origin.x + box.size.width);
    const float bottom = std::max(0.0f, box.origin.y);
    const float top = std::min(screen.height, box.origin.y + box.size.height);
    const engine::Vec2 at{(left + right) * 0.5f, (bottom + top) * 0.5f};
    tapAt(at);
}

void AdsSceneTest::tapSlot(int row, int col) {
    tapAt(centre(row, col));
}

}  // namespace gametest
