// The top bar: coin balance, best score, score, pause button, and the progress bar toward the
// next free spin of the lucky wheel.

#include <memory>

#include "engine/label.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "resources/image_tables.h"
#include "rules/number_text.h"
#include "rules/plom_define.h"

namespace {

constexpr const char* kLabelFont = "Arial";
// Seconds of play that earn a free spin.
constexpr std::int32_t kProgressFull = 300;

// Shows one image whether pressed or not and has no handler, since it joins the layer directly and
// not a menu. The layer takes ownership; the returned pointer is only for later changes and must
// not be deleted.
engine::MenuItem* addBarPicture(engine::Node& layer, const char* path, engine::Vec2 at,
                                float scale) {
    auto item = engine::MenuItem::create(path, path);
    item->setPosition(at);
    item->setScale(scale);
    return layer.addChild(std::move(item), 1);
}

engine::Label* addLabel(engine::Node& layer, std::int64_t value, float size, engine::Color colour,
                        engine::Vec2 at) {
    auto label = engine::Label::create(cvtInt2CharCurScore(value), kLabelFont, size);
    label->setTextColor(colour);
    label->setPosition(at);
    return layer.addChild(std::move(label), 1);
}

}  // namespace

void GAME2VEXMORGame::createTop() {
    const float s = board.designScale;
    const float h = kiv_scrHeight;
    const float w = kiv_scrWidth;
    topBar = addBarPicture(*this, getImgGame(13), {board.centerX, h - 50.0f * s}, s);
    coinGalaxy = addBarPicture(*this, getImgGame(439), {coinIconX, coinIconY}, 0.3f * s);
    coinIcon = addBarPicture(*this, getImgDefault(21), {coinIconX, coinIconY}, 0.95f * s);
    cupIcon = addBarPicture(*this, getImgDefault(20), {290.0f * s, h - 30.0f * s}, 0.95f * s);

    // Unlike the bar's pictures, this item reacts to touch, so it goes into a menu. Its handler
    // captures this, so it must not outlive the scene; the scene owns the menu and the menu owns
    // the item.
    auto pause = engine::MenuItem::create(getImgGame(1), getImgGame(2),
                                          [this](engine::MenuItem*) { onPause(); });
    pause->setPosition(w - 60.0f * s, h - 50.0f * s);
    pause->setScale(0.42f * s);
    auto menu = engine::Menu::create();
    pauseButton = menu->addChild(std::move(pause));
    pauseMenu = addChild(std::move(menu), 1);

    coinLabel =
        addLabel(*this, kiv_coin, 46.0f * s, {250, 171, 83, 255}, {80.0f * s, h - 72.0f * s});
    bestLabel =
        addLabel(*this, kiv_best, 46.0f * s, {247, 209, 22, 255}, {290.0f * s, h - 72.0f * s});
    scoreLabel =
        addLabel(*this, kiv_score, 72.0f * s, {30, 240, 0, 255}, {550.0f * s, h - 55.0f * s});
}

// The line is placed at the bar's centre to fix its height; updateProgressBar then sets its x from
// the current progress.
void GAME2VEXMORGame::createProgressBar() {
    const float s = board.designScale;
    const engine::Vec2 at{board.centerX, kiv_scrHeight - 50.0f * s};
    progressBarBg = addBarPicture(*this, getImgGame(456), at, s);
    progressBarLine = addBarPicture(*this, getImgGame(457), at, s);
    updateProgressBar();
}

// Reaching 300 drops any excess: 304 becomes 0, not 4. The reset comes before the line is placed,
// so a bar that has just filled is drawn empty. The count and the spin work without the pictures.
void GAME2VEXMORGame::updateProgressBar() {
    if (kiv_progressBar >= kProgressFull) {
        kiv_progressBar = 0;
        setupEffectLuckyWheelGenAndPlus();
    }
    if (progressBarLine != nullptr) {
        // Slides the line in from the left. With a width of 800 and centerX 400, progress 0 gives
        // x = -400, 150 gives 0 and 299 about 397. The float casts keep the fraction that an
        // integer division would lose.
        const float x =
            kiv_scrWidth * static_cast<float>(kiv_progressBar) / static_cast<float>(kProgressFull) -
            board.centerX;
        progressBarLine->setPosition(x, progressBarLine->getPosition().y);
    }
}

// This and the two label updates below do nothing while their label is null.
void GAME2VEXMORGame::updateScoreLabel() {
    if (scoreLabel != nullptr) {
        scoreLabel->setString(cvtInt2CharCurScore(kiv_score));
    }
}

void GAME2VEXMORGame::updateBestLabel() {
    if (bestLabel != nullptr) {
        bestLabel->setString(cvtInt2CharCurScore(kiv_best));
    }
}

void GAME2VEXMORGame::updateCoinLabel() {
    if (coinLabel != nullptr) {
        coinLabel->setString(cvtInt2CharCurScore(kiv_coin));
    }
}
