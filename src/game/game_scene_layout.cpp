// The game scene's layout from the screen factors, its picture paths, the background and the
// touch location helpers.

#include <cmath>
#include <memory>

#include "engine/image.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

namespace {

// The board is six pitches high plus 0.2 to spare; the tiles shrink in 4 % steps until it fits.
constexpr float kSlotPictureSize = 190.0f;
constexpr float kBoardPitches = 6.2f;
constexpr float kTileShrink = 0.96f;
}  // namespace

void GAME2VEXMORGame::myInit() {
    board.loadImagePaths();
    board.preloadPictures();
    for (std::size_t i = 0; i < imgEffectRemove.size(); ++i) {
        imgEffectRemove[i] = getImgEffectRemove(static_cast<std::int32_t>(i));
    }
    imgBoosterButtons = {getImgGame(54), getImgGame(55), getImgGame(56),
                         getImgGame(60), getImgGame(61), getImgGame(62)};
    for (std::size_t i = 0; i < imgSoundMusic.size(); ++i) {
        imgSoundMusic[i] = getImgGame(371 + static_cast<std::int32_t>(i));
    }
    // The pause dialog's switches take one of these when it opens: decoded now, not then.
    for (const std::string& path : imgSoundMusic) {
        engine::ImageCache::get(path);
    }

    const float s = kiv_scrWidth / 800.0f;
    board.designScale = s;
    const float insetBottom = ScreenUtils::_safeArea.minY() - ScreenUtils::_visibleRect.minY();
    bottomEdge = insetBottom + ScreenUtils::_bannerSizeGL.height + 0.35f * kiv_wSlot;
    topBarHeight = kiv_rateScale * 170.0f;
    if (kiv_rate >= 1.69f) {
        topBarHeight += 2.0f * (kiv_rate - 1.65f) * kiv_wSlot;
    }
    boardAreaHeight = kiv_scrHeight - (bottomEdge + kiv_rateScale * 110.0f + topBarHeight);
    board.centerX = kiv_scrWidth * 0.5f;
    dialogCenterY = bottomEdge + (kiv_scrHeight - bottomEdge) * 0.5f;
    boardCenterY = bottomEdge + boardAreaHeight * 0.5f;
    float tileScale = s * 0.68f;
    // A screen too low for any board would shrink for ever; stop at a visible size.
    while (kSlotPictureSize * tileScale * kBoardPitches > boardAreaHeight && tileScale > 0.01f) {
        tileScale *= kTileShrink;
    }
    board.tileScale = tileScale;
    board.slotPitchX = kSlotPictureSize * tileScale;
    board.slotPitchY = kSlotPictureSize * tileScale;
    board.boardLeft = board.centerX - 2.5f * board.slotPitchX;
    board.boardTop = boardCenterY + 2.5f * board.slotPitchY;
    board.markRowY = ((kiv_scrHeight - 50.0f * s) + board.boardTop) * 0.5f;
    coinIconX = 80.0f * s;
    coinIconY = kiv_scrHeight - 30.0f * s;

    logicTimer = 0.0f;
    tickCounter = 0;
    shakeCounter = 0;
    movesSinceSave = 0;
    mergeStep = 0;
    activeTouches = 0;
    board.chainSoundIndex = 0;
    kiv_stateGame = kStatePlay;
}

void GAME2VEXMORGame::createBg() {
    background = board.addBackground(*this);
}

void GAME2VEXMORGame::getxyTouchFloat(const std::vector<engine::Touch>& touches, float& x,
                                      float& y) const {
    if (touches.empty()) {
        return;
    }
    x = touches.front().location.x;
    y = touches.front().location.y;
}

void GAME2VEXMORGame::getxyTouch(const std::vector<engine::Touch>& touches, int& x, int& y) const {
    float fx = 0.0f;
    float fy = 0.0f;
    getxyTouchFloat(touches, fx, fy);
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
}
