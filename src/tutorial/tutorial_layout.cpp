// The tutorial's layout from the screen factors (three bands of screen aspect), its
// background, the skip button, the board and the hand and final panel.

#include <memory>

#include "engine/menu.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"
#include "tutorial/tutorial_scene.h"

namespace {

constexpr float kSlotPictureSize = 190.0f;

// Tile size factor and the board centre's height above the bottom edge (times the width
// factor), by screen aspect (height / width).
struct AspectBand {
    float tileFactor;
    float centerRise;
};

AspectBand bandFor(float rate) {
    if (rate < 1.39f) {
        return {0.92f, 300.0f};
    }
    if (rate <= 1.48f) {
        return {0.96f, 330.0f};
    }
    return {1.0f, 360.0f};
}

engine::MenuItem* addPicture(engine::Node& parent, const std::string& path, engine::Vec2 at,
                             float scale, bool visible, engine::MenuItem::Handler onActivate = {}) {
    auto item = engine::MenuItem::create(path, path, std::move(onActivate));
    item->setPosition(at);
    item->setScale(scale);
    item->setVisible(visible);
    return parent.addChild(std::move(item), 1);
}

// A button in a menu of its own, so it takes its touches before the board does.
engine::MenuItem* addButton(engine::Node& layer, const std::string& normal,
                            const std::string& pressed, engine::Vec2 at, float scale, bool visible,
                            engine::MenuItem::Handler onActivate) {
    auto item = engine::MenuItem::create(normal, pressed, std::move(onActivate));
    item->setPosition(at);
    item->setScale(scale);
    item->setVisible(visible);
    auto menu = engine::Menu::create();
    engine::MenuItem* button = menu->addChild(std::move(item));
    layer.addChild(std::move(menu), 1);
    return button;
}

}  // namespace

void GAME2TUTORIAL::myInit() {
    board.loadImagePaths();
    // As the game does: the chain's pictures are in hand before the first touch draws them.
    board.preloadPictures();
    const float w = kiv_scrWidth;
    const float h = kiv_scrHeight;
    const float s = w / 800.0f;
    board.designScale = s;
    board.centerX = w * 0.5f;
    const float insetBottom = ScreenUtils::_safeArea.minY() - ScreenUtils::_visibleRect.minY();
    bottomEdge = insetBottom + ScreenUtils::_bannerSizeGL.height + 0.8f * kiv_wSlot;
    const AspectBand band = bandFor(kiv_rate);
    board.tileScale = s * 0.8f * band.tileFactor;
    boardCenterY = bottomEdge + kiv_rateScale * band.centerRise;
    // Shifted right, so that the columns 1 to 3 of the lessons stand near the middle.
    boardCenterX = w * 0.5f + 0.8f * kiv_wSlot;
    board.slotPitchX = kSlotPictureSize * board.tileScale;
    board.slotPitchY = board.slotPitchX;
    board.boardLeft = boardCenterX - 2.5f * board.slotPitchX;
    board.boardTop = boardCenterY + 2.5f * board.slotPitchY;
    panelCenterY = bottomEdge + (h - bottomEdge) * 0.5f;

    logicTimer = 0.0f;
    tickCounter = 0;
    activeTouches = 0;
    board.chainSoundIndex = 0;
    kiv_stateGame = kStatePlay;
}

void GAME2TUTORIAL::createBg() {
    background = board.addBackground(*this);
}

void GAME2TUTORIAL::createTop() {
    skipButton = addButton(*this, getImgTutorial(15), getImgTutorial(16),
                           {kiv_scrWidth - 1.5f * kiv_wSlot, kiv_scrHeight - kiv_wSlot},
                           board.designScale * 0.8f, true,
                           [this](engine::MenuItem* sender) { onSkip(sender); });
}

void GAME2TUTORIAL::createMid() {
    board.createMid(*this, look());
}

void GAME2TUTORIAL::createPlay() {
    const float s = board.designScale;
    handSprite = addPicture(*this, getImgTutorial(0), {300.0f, 300.0f}, s, true);
    // The dimmer takes every touch that misses the play button.
    dimmer = addButton(*this, getImgVongQuayMayMan(1), getImgVongQuayMayMan(1),
                       {kiv_scrWidth * 0.5f, kiv_scrHeight * 0.5f}, s * 10.0f, false,
                       [this](engine::MenuItem* sender) { onNone(sender); });
    const engine::Vec2 panel{board.centerX, panelCenterY};
    playBgSprite = addPicture(*this, getImgTutorial(12), panel, s * 0.85f, false);
    playButton = addButton(*this, getImgTutorial(2), getImgTutorial(3), panel, s * 0.85f, false,
                           [this](engine::MenuItem* sender) { onPlay(sender); });
    doneText =
        addPicture(*this, getImgTutorial(11), {board.centerX, panelCenterY - 220.0f * s}, s, false);
}
