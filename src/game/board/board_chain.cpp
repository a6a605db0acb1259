// Drawing the chain while the finger builds it: pulses on the slots that join, a segment
// between consecutive slots, the line to the finger, the head tile, the preview of the merged
// value and the long-enough marks. The chain itself follows the rules of rules/chain.h.

#include <cmath>

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "engine/menu.h"
#include "game/board/board_view.h"
#include "resources/menu_images.h"

namespace {

// The finger line's picture is this many units long at x-scale 1.
constexpr float kFingerLineLength = 180.0f;
// Below this offset along both axes the line keeps its last angle and length.
constexpr float kFingerLineMinOffset = 3.0f;

void show(engine::MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->setVisible(visible);
    }
}

}  // namespace

void BoardView::beginChainTouch(engine::Vec2 location) {
    resetChain();
    if (!getijFromTouch(location, touchRow, touchCol)) {
        return;
    }
    startChain(touchRow, touchCol);
    startChainDrawing(touchRow, touchCol);
}

void BoardView::startChainDrawing(std::int32_t row, std::int32_t col) {
    const std::int32_t v = kiv_arrPlom_current[row][col];
    show(chainOkMark, false);
    show(chainShortMark, true);
    playChainNote(chainSoundIndex);
    const engine::Vec2 at = slotCenter(row, col);
    setupEffectCircleBg(at.x, at.y, v);
    setNewImgKIV(previewIcon, numberImage(v), numberImage(v));
    lastTileX = at.x;
    lastTileY = at.y;
    if (fingerLine != nullptr) {
        fingerLine->setPosition(at);
        fingerLine->setScaleX(kiv_wSlot / 1800.0f);
        setNewImgKIV(fingerLine, lineImage(v), lineImage(v));
        fingerLine->setVisible(true);
    }
    if (headTile != nullptr) {
        setNewImgKIV(headTile, numberImage(v), numberImage(v));
        headTile->setPosition(at);
        headTile->setVisible(true);
    }
}

void BoardView::placeFingerLine() {
    if (fingerLine == nullptr) {
        return;
    }
    fingerLine->setPosition((lastTileX + fingerX) * 0.5f, (lastTileY + fingerY) * 0.5f);
    if (std::fabs(fingerX - lastTileX) >= kFingerLineMinOffset ||
        std::fabs(fingerY - lastTileY) >= kFingerLineMinOffset) {
        fingerAngle = gocAB(lastTileX, lastTileY, fingerX, fingerY);
        // gocAB counts counter-clockwise; the engine rotates clockwise.
        fingerLine->setRotation(360.0f - fingerAngle);
        fingerDistance = dodaiAB(lastTileX, lastTileY, fingerX, fingerY);
        fingerLine->setScaleX(fingerDistance / kFingerLineLength);
    }
}

void BoardView::moveChainTouch(engine::Vec2 location) {
    fingerX = location.x;
    fingerY = location.y;
    placeFingerLine();
    if (!getijFromTouch(location, touchRow, touchCol)) {
        // A touch that began between slots has no chain yet: there is no last slot to extend
        // from (it is (-1, -1)), so nothing is extended toward the finger.
        if (chainLength > 0 && fingerDistance > slotPitchX && autoLine(fingerAngle)) {
            drawAppended();
        }
        return;
    }
    const std::int32_t oldLength = chainLength;
    switch (moveOnto(touchRow, touchCol)) {
        case ChainMove::Started:
            startChainDrawing(touchRow, touchCol);
            break;
        case ChainMove::CutBack:
            for (std::int32_t k = chainLength; k < oldLength; ++k) {
                show(pulseSprites[static_cast<std::size_t>(k)], false);
                show(lineSprites[static_cast<std::size_t>(k)], false);
            }
            playChainNote(chainSoundIndex);
            commonUpdate();
            break;
        case ChainMove::Extended:
            drawAppended();
            break;
        case ChainMove::None:
            break;
    }
}

void BoardView::drawAppended() {
    if (extendSound_ > 0) {
        playSoundGame(extendSound_);
    } else {
        playChainNote(chainSoundIndex);
    }
    const engine::Vec2 at = slotCenter(lastRow, lastCol);
    setupEffectCircleBg(at.x, at.y, kiv_arrPlom_current[lastRow][lastCol]);
    if (chainLength >= 2) {
        const std::size_t prev = static_cast<std::size_t>(chainLength - 2);
        showLine(chainLength, lastRow, lastCol, chainRows[prev], chainCols[prev]);
    }
    commonUpdate();
}

void BoardView::commonUpdate() {
    const std::string& preview = numberImage(calcMergeSlot());
    setNewImgKIV(previewIcon, preview, preview);
    const bool longEnough = chainLength >= kMinMergeLength;
    show(chainOkMark, longEnough);
    show(chainShortMark, !longEnough);
    const engine::Vec2 last = slotCenter(lastRow, lastCol);
    lastTileX = last.x;
    lastTileY = last.y;
    if (headTile != nullptr) {
        headTile->setPosition(last);
    }
    placeFingerLine();
}

bool BoardView::endChainTouch() {
    show(chainOkMark, false);
    show(chainShortMark, false);
    show(fingerLine, false);
    show(headTile, false);
    if (chainLength == 2) {
        show(pulseSprites[0], false);
        show(pulseSprites[1], false);
        show(lineSprites[0], false);
        show(lineSprites[1], false);
    }
    return canMerge();
}

void BoardView::showLine(std::int32_t index, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                         std::int32_t c2) {
    if (index < 1 || index > static_cast<std::int32_t>(lineSprites.size())) {
        return;
    }
    engine::MenuItem* line = lineSprites[static_cast<std::size_t>(index - 1)];
    if (line == nullptr) {
        return;
    }
    const engine::Vec2 a = slotCenter(r1, c1);
    const engine::Vec2 b = slotCenter(r2, c2);
    line->setPosition((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const std::string& picture = lineImage(kiv_arrPlom_current[r1][c1]);
    setNewImgKIV(line, picture, picture);
    float rotation = 135.0f;
    if (r1 == r2) {
        rotation = 0.0f;
    } else if (c1 == c2) {
        rotation = 90.0f;
    } else if ((r1 == r2 + 1 && c1 == c2 + 1) || (r2 == r1 + 1 && c2 == c1 + 1)) {
        // The diagonal from upper left to lower right.
        rotation = 45.0f;
    }
    line->setRotation(rotation);
    line->setVisible(true);
}
