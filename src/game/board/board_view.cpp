// The board's picture paths, its pictures in drawing order, the geometry of its slots and the
// names it shows to scripts.

#include "game/board/board_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/inspector.h"
#include "engine/image.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "resources/image_tables.h"

namespace {

// Every picture on the board is a menu item with one picture for both states.
engine::MenuItem* addPicture(engine::Node& layer, const std::string& path, engine::Vec2 at,
                             float scale, bool visible) {
    auto item = engine::MenuItem::create(path, path);
    item->setPosition(at);
    item->setScale(scale);
    item->setVisible(visible);
    // The layer takes the item over here, so the returned pointer owns nothing and is valid only
    // while the layer keeps that child.
    return layer.addChild(std::move(item), 1);
}

// Reach of a slot's hit area as a fraction of the pitch, to each side of its centre. With a pitch
// of 100, a touch 40 away still hits, while one 41 to 59 away falls in the gap between two slots
// and hits neither.
constexpr float kHitFraction = 0.4f;
// Row and column reported on a miss. It is not an index into the slot grids, so callers have to
// look at getijFromTouch's result before using them.
constexpr std::int32_t kNoSlot = 100;

}  // namespace

// Only the chain state is set up here. The picture pointers stay null until the create methods
// run, which is why the methods that walk the grids test each pointer first.
BoardView::BoardView() {
    resetChain();
    lastRow = 0;
    lastCol = 0;
}

// Has to run before the pictures are built, because createMid and the effect builders take their
// paths from these tables through numberImage.
void BoardView::loadImagePaths() {
    for (std::size_t v = 0; v < kValueImageCount; ++v) {
        const auto value = static_cast<std::int32_t>(v);
        // The tile pictures end at MAX_TILE, so the loaded values 21 and 22 reuse the picture of
        // 20.
        imgNumber[v] = getImgNumber(std::min(value, PLOMDefine::MAX_TILE));
        // Line and circle pictures repeat every ten values: 13 takes those of 3, and 20 takes
        // those of 0.
        imgNumberLine[v] = getImgNumberLine(value % 10);
        imgNumberCircle[v] = getImgNumberCircle(value % 10);
    }
    for (std::size_t i = 0; i < kScorePopupImageCount; ++i) {
        // Pop-up keys start at 100, so value 0 reads key 100 and the last entry, 21, reads key
        // 121.
        imgScorePopup[i] = getImgDefault(100 + static_cast<std::int32_t>(i));
    }
}

void BoardView::preloadPictures() const {
    for (const std::string& path : picturePaths()) {
        // The result is dropped on purpose: the call is made for its effect on the cache, so that
        // later re-imaging finds the picture there.
        engine::ImageCache::get(path);
    }
}

std::vector<std::string> BoardView::picturePaths() const {
    std::vector<std::string> paths;
    const auto add = [&paths](const std::string& path) {
        // Values 10 and up share the pictures of 0..9, and 20 up that of 20.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
            // Paths keep the order in which they were first seen. At most 91 candidates arrive
            // (three tables of 23 and one of 22), so a linear search is enough.
            paths.push_back(path);
        }
    };
    // These three tables have the same length and so the same type, which lets one list of
    // pointers cover them. The pop-up table is one entry shorter, hence its own pass below.
    for (const auto* table : {&imgNumber, &imgNumberLine, &imgNumberCircle}) {
        std::for_each(table->begin(), table->end(), add);
    }
    std::for_each(imgScorePopup.begin(), imgScorePopup.end(), add);
    return paths;
}

namespace {
// Turns any value into a valid index: with a count of 23, -1 becomes 0 and 25 becomes 22. The
// count must be at least 1, or the clamp's upper bound would fall below its lower one.
std::size_t valueIndex(std::int32_t v, std::size_t count) {
    return static_cast<std::size_t>(
        std::clamp<std::int32_t>(v, 0, static_cast<std::int32_t>(count) - 1));
}
}  // namespace

// Returns a reference into the table, so it lives as long as this BoardView and changes if
// loadImagePaths runs again.
const std::string& BoardView::numberImage(std::int32_t v) const {
    return imgNumber[valueIndex(v, kValueImageCount)];
}

const std::string& BoardView::lineImage(std::int32_t v) const {
    return imgNumberLine[valueIndex(v, kValueImageCount)];
}

const std::string& BoardView::circleImage(std::int32_t v) const {
    return imgNumberCircle[valueIndex(v, kValueImageCount)];
}

const std::string& BoardView::popupImage(std::int32_t v) const {
    // A loaded board may hold 22s, one past the last pop-up picture.
    return imgScorePopup[valueIndex(v, kScorePopupImageCount)];
}

// All pictures share one z-order, so the order of these blocks is the drawing order, and moving
// one changes what covers what. The slots also have to come first because slotCenter reads their
// positions for everything placed later. The board values and coin marks must already be filled
// in.
void BoardView::createMid(engine::Node& layer, const BoardLook& look) {
    extendSound_ = look.extendSound;
    const float tile = tileScale * look.tileFactor;
    const std::string slotImage = look.slotImage.empty() ? getImgGame(198) : look.slotImage;
    const engine::Vec2 off{kOffBoard, kOffBoard};
    const engine::Vec2 mark{centerX, markRowY};

    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            // On the first build this slot's pointer is still null, so slotCenter works from the
            // layout values. From then on it returns the position stored here.
            slotSprites[r][c] = addPicture(layer, slotImage, slotCenter(r, c), tile, true);
        }
    }
    // Pulses and segments wait off the board until a chain re-images and shows them.
    for (auto& pulse : pulseSprites) {
        pulse = addPicture(layer, slotImage, off, tile, false);
    }
    for (auto& line : lineSprites) {
        // Segments use the plain tileScale, without the look's tileFactor that slots, pulses and
        // tiles get.
        line = addPicture(layer, slotImage, off, tileScale, false);
    }
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            tileSprites[r][c] = addPicture(layer, numberImage(kiv_arrPlom_current[r][c]),
                                           slotCenter(r, c), tile, true);
        }
    }
    // A look without booster marks leaves these pointers null, and the coin, hammer and hand grids
    // further down as well.
    if (look.boosterMarks) {
        swapMark1 = addPicture(layer, getImgGame(195), mark, tileScale, false);
        swapMark2 = addPicture(layer, getImgGame(195), mark, tileScale, false);
    }
    if (look.markRow) {
        // The ring and the preview show from the start, while the two marks for chain length begin
        // hidden.
        ringSprite = addPicture(layer, getImgGame(402), mark, designScale * 0.65f, true);
        previewIcon = addPicture(layer, numberImage(0), mark, designScale * 0.65f, true);
        chainOkMark = addPicture(layer, getImgGame(403), mark, designScale * 0.65f, false);
        chainShortMark = addPicture(layer, getImgGame(404), mark, designScale * 0.65f, false);
    }
    // Picture and position are placeholders while hidden. Being added after the tiles puts the
    // finger line and then the head tile above them.
    fingerLine = addPicture(layer, numberImage(1), {0.0f, 0.0f}, tile, false);
    headTile = addPicture(layer, numberImage(1), {0.0f, 0.0f}, tile, false);
    if (look.boosterMarks) {
        for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
            for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
                const engine::Vec2 at = slotCenter(r, c);
                coinSprites[r][c] =
                    addPicture(layer, getImgGame(197), at, tile, kiv_arrPlom_coin[r][c]);
                hammerMarks[r][c] = addPicture(layer, getImgGame(218), at, tile, false);
                handMarks[r][c] = addPicture(layer, getImgGame(196), at, tile, false);
            }
        }
    }
    // The left column, six pitches under the top row: with boardTop 900 and a pitch of 100, y is
    // 300.
    const engine::Vec2 belowBoard{boardLeft, boardTop - 6.0f * slotPitchY};
    for (auto& copy : chainCopies) {
        copy = addPicture(layer, numberImage(0), belowBoard, tile, false);
    }
}

void BoardView::createEffectColorPlus(engine::Node& layer) {
    // Emptying the pool also discards the points its entries still hold; nothing here adds them to
    // kiv_scoreNew.
    popups = {};
    popupSwayBit = 1;
    for (auto& popup : scorePopups) {
        popup = addPicture(layer, getImgDefault(101), {0.0f, 0.0f}, designScale * 1.2f, false);
    }
}

void BoardView::createEffectHexUp(engine::Node& layer) {
    // This effect has a single ring and tile rather than a pool, so one flag tells whether it is
    // running.
    hexUpActive = false;
    hexUpRing = addPicture(layer, getImgGame(439), {100.0f, 100.0f}, tileScale * 1.5f, false);
    hexUpTile = addPicture(layer, numberImage(3), {100.0f, 100.0f}, tileScale * 1.15f, false);
}

void BoardView::createEffectCut(engine::Node& layer) {
    cuts = {};
    for (std::size_t i = 0; i < cutPieces.size(); ++i) {
        // The five pictures 301 to 305 take turns over the pool: piece 0 gets 301, piece 4 gets
        // 305 and piece 5 starts again at 301.
        const auto key = 301 + static_cast<std::int32_t>(i % 5);
        cutPieces[i] = addPicture(layer, getImgEffectCut(key), {kOffBoard, kOffBoard},
                                  designScale * 0.8f, false);
    }
}

engine::Vec2 BoardView::slotCenter(std::int32_t row, std::int32_t col) const {
    // The board test must come first, since it keeps a row or column outside the grid from
    // indexing slotSprites. Such a slot still gets a position, worked out from the layout.
    if (PLOMDefine::isOnBoard(row, col) && slotSprites[row][col] != nullptr) {
        return slotSprites[row][col]->getPosition();
    }
    // Columns grow to the right and rows grow downwards while y grows upwards. With boardLeft 50,
    // boardTop 900 and both pitches 100, slot (3, 2) is at (250, 600).
    return {boardLeft + static_cast<float>(col) * slotPitchX,
            boardTop - static_cast<float>(row) * slotPitchY};
}

bool BoardView::getijFromTouch(engine::Vec2 location, std::int32_t& row, std::int32_t& col) {
    // The point is stored even when no slot is hit, and row and col are overwritten in either
    // case.
    touchX = location.x;
    touchY = location.y;
    row = kNoSlot;
    col = kNoSlot;
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        // Column 0 stands for its whole row, which holds only while all slots of a row share one
        // y.
        if (std::fabs(slotCenter(r, 0).y - location.y) > kHitFraction * slotPitchY) {
            continue;
        }
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            // Two hit areas cannot overlap, as 0.4 and 0.4 of a pitch leave a gap, so the first
            // match is the only one.
            if (std::fabs(slotCenter(r, c).x - location.x) <= kHitFraction * slotPitchX) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

void BoardView::refreshTiles() {
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            if (engine::MenuItem* tile = tileSprites[r][c]) {
                tile->setNormalImage(numberImage(kiv_arrPlom_current[r][c]));
                // Both states get the same picture, otherwise a pressed tile would show its former
                // value.
                tile->setSelectedImage(numberImage(kiv_arrPlom_current[r][c]));
                tile->setPosition(slotCenter(r, c));
                // Clears any angle that setAllTileRotation left behind.
                tile->setRotation(0.0f);
                // Tiles hidden earlier come back too, and a slot holding 0 shows the picture of 0.
                tile->setVisible(true);
            }
            if (engine::MenuItem* coin = coinSprites[r][c]) {
                coin->setPosition(slotCenter(r, c));
                coin->setVisible(kiv_arrPlom_coin[r][c]);
            }
        }
    }
}

void BoardView::setAllTileRotation(float degrees) {
    for (auto& row : tileSprites) {
        for (engine::MenuItem* tile : row) {
            if (tile != nullptr) {
                tile->setRotation(degrees);
            }
        }
    }
}

void BoardView::showMarks(SlotGrid<engine::MenuItem*>& marks, bool visible) {
    for (auto& row : marks) {
        for (engine::MenuItem* mark : row) {
            // Marks the look left out are null, so calling this on such a board does nothing.
            if (mark != nullptr) {
                mark->setVisible(visible);
            }
        }
    }
}

// Pass the same look that createMid received: its flags decide which names appear, and a different
// look would name pictures that were not built or omit ones that were.
void BoardView::registerWith(inspect::Registry& r, const BoardLook& look) {
    r.field("designScale", designScale);
    r.field("tileScale", tileScale);
    r.field("slotPitchX", slotPitchX);
    r.field("slotPitchY", slotPitchY);
    r.field("boardLeft", boardLeft);
    r.field("boardTop", boardTop);
    r.field("centerX", centerX);
    if (look.markRow) {
        r.field("markRowY", markRowY);
    }
    r.field("touchX", touchX);
    r.field("touchY", touchY);
    r.field("touchRow", touchRow);
    r.field("touchCol", touchCol);
    r.field("chainSoundIndex", chainSoundIndex);
    r.field("chainRows", chainRows);
    r.field("chainCols", chainCols);
    r.field("chainLength", chainLength);
    r.field("lastRow", lastRow);
    r.field("lastCol", lastCol);
    r.field("lastTileX", lastTileX);
    r.field("lastTileY", lastTileY);
    r.field("fingerX", fingerX);
    r.field("fingerY", fingerY);
    r.field("fingerDistance", fingerDistance);
    r.field("fingerAngle", fingerAngle);
    r.field("hexUpActive", hexUpActive);
    r.field("hexUpAngle", hexUpAngle);
    r.field("hexUpTime", hexUpTime);
    r.field("hexUpValue", hexUpValue);
    // The function runs when the value is asked for, so it gives the current centres as rows of
    // [x, y] pairs. It holds this pointer, so the BoardView must stay alive and in place while the
    // registry may call it.
    r.value("slotCenters", [this] {
        nlohmann::json rows = nlohmann::json::array();
        for (std::int32_t row = 0; row < PLOMDefine::ROWS; ++row) {
            nlohmann::json cols = nlohmann::json::array();
            for (std::int32_t col = 0; col < PLOMDefine::COLS; ++col) {
                const engine::Vec2 c = slotCenter(row, col);
                cols.push_back({c.x, c.y});
            }
            rows.push_back(cols);
        }
        return rows;
    });
    r.value("pulses", [this] {
        nlohmann::json out = nlohmann::json::array();
        for (const PulseEntry& p : pulses) {
            // Idle entries are listed as well, which keeps each position in the list equal to the
            // index of its picture in pulseSprites. The pop-ups and cut pieces below follow the
            // same rule.
            out.push_back(
                {{"inUse", p.inUse}, {"scaleFactor", p.scaleFactor}, {"counter", p.counter}});
        }
        return out;
    });
    r.value("scorePopups", [this] {
        nlohmann::json out = nlohmann::json::array();
        for (const ScorePopupEntry& p : popups) {
            out.push_back({{"inUse", p.inUse},
                           {"points", p.points},
                           {"age", p.age},
                           {"swayDirection", p.swayDirection},
                           {"swayCount", p.swayCount},
                           {"swayLimit", p.swayLimit}});
        }
        return out;
    });
    r.value("cutPieces", [this] {
        nlohmann::json out = nlohmann::json::array();
        for (const CutPieceEntry& p : cuts) {
            out.push_back({{"inUse", p.inUse},
                           {"originX", p.originX},
                           {"originY", p.originY},
                           {"distance", p.distance},
                           {"speed", p.speed},
                           {"angle", p.angle}});
        }
        return out;
    });

    r.item("slotSprites", slotSprites);
    r.item("pulseSprites", pulseSprites);
    r.item("lineSprites", lineSprites);
    r.item("tileSprites", tileSprites);
    if (look.boosterMarks) {
        r.item("swapMark1", swapMark1);
        r.item("swapMark2", swapMark2);
    }
    if (look.markRow) {
        r.item("ringSprite", ringSprite);
        r.item("previewIcon", previewIcon);
        r.item("chainOkMark", chainOkMark);
        r.item("chainShortMark", chainShortMark);
    }
    r.item("fingerLine", fingerLine);
    r.item("headTile", headTile);
    if (look.boosterMarks) {
        r.item("coinSprites", coinSprites);
        r.item("hammerMarks", hammerMarks);
        r.item("handMarks", handMarks);
    }
    r.item("chainCopies", chainCopies);
    r.item("scorePopups", scorePopups);
    r.item("cutPieces", cutPieces);
    r.item("hexUpRing", hexUpRing);
    r.item("hexUpTile", hexUpTile);
}
