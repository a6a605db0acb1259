// BoardView: the board as the player sees it, shared by the game and tutorial scenes. It holds
// the board's pictures (slots, tiles, coins, booster marks, the chain's pulses, segments,
// finger line and head tile, the travelling chain copies), the picture paths by tile value,
// the board's layout values, the chain being drawn, and the pools of the board effects (pulse,
// score pop-up, burst, merged tile). A scene computes the layout, owns one BoardView, builds
// its pictures onto the scene's layer at the scene's construction steps and drives it from its
// touch handlers and logic tick.
// Depends on the engine's nodes and menu items, the picture tables, the chain melody and the
// chain rules; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"
#include "rules/chain.h"
#include "rules/plom_define.h"

namespace engine {
class MenuItem;
class Node;
struct Touch;
}  // namespace engine

namespace inspect {
class Registry;
}

// Pool sizes of the board's pictures and effects.
inline constexpr std::size_t kPulsePoolSize = 36;
inline constexpr std::size_t kLineSegmentCount = 36;
inline constexpr std::size_t kChainCopyCount = 50;
inline constexpr std::size_t kScorePopupPoolSize = 50;
inline constexpr std::size_t kCutPoolSize = 50;
// Picture paths by tile value 0..22 (a loaded board may hold 21 and 22).
inline constexpr std::size_t kValueImageCount = PLOMDefine::MAX_LOADED_TILE + 1;
// Score pop-up pictures by tile value 0..21.
inline constexpr std::size_t kScorePopupImageCount = 22;
// Where pooled pictures wait while unused.
inline constexpr float kOffBoard = -500.0f;

template <class T>
using SlotGrid = std::array<std::array<T, PLOMDefine::COLS>, PLOMDefine::ROWS>;

// Angles of the shake of a lost board and of the booster modes, by phase 0..7 (clockwise).
inline constexpr std::array<float, 8> kShakeAngles = {0, 2, 4, 2, 0, 358, 356, 358};

struct PulseEntry {
    bool inUse = false;
    float scaleFactor = 1.0f;
    float growStep = 0.0f;
    float shrinkStep = 0.0f;
    std::int32_t counter = 0;
};

struct ScorePopupEntry {
    bool inUse = false;
    std::int64_t points = 0;
    float age = 0.0f;
    std::int32_t swayDirection = 0;  // 0 right, 1 left
    std::int32_t swayCount = 0;
    std::int32_t swayLimit = 0;
};

struct CutPieceEntry {
    bool inUse = false;
    float originX = 0.0f;
    float originY = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;  // degrees from straight up, clockwise
};

// How a scene dresses its board: the slot picture, the tiles' scale factor over tileScale,
// whether the booster marks (coins, hammers, hands, swap marks) are built and whether the row
// above the board (the turning ring, the merge preview and the long-enough marks) is.
struct BoardLook {
    std::string slotImage;
    float tileFactor = 1.05f;
    bool boosterMarks = true;
    bool markRow = true;
    // Sound of a slot appended to the chain; 0 plays the next note of the chain melody.
    std::int32_t extendSound = 0;
};

class BoardView : public ChainState {
  public:
    BoardView();

    // --- picture paths --------------------------------------------------------------------
    // Fills imgNumber, imgNumberLine, imgNumberCircle and imgScorePopup from the tables.
    void loadImagePaths();
    // Loads every picture the board re-images to during play, so that a value seen for the
    // first time does not stall its frame with a file read.
    void preloadPictures() const;
    // The paths of those tables (after loadImagePaths), each once.
    std::vector<std::string> picturePaths() const;
    // Path of value v's tile (v clamped to 0..22, so any value has a picture).
    const std::string& numberImage(std::int32_t v) const;
    const std::string& lineImage(std::int32_t v) const;
    const std::string& circleImage(std::int32_t v) const;
    // Score pop-up of value v; values above 21 use entry 21.
    const std::string& popupImage(std::int32_t v) const;

    // --- building -------------------------------------------------------------------------
    // The chosen background (style 0 when out of range) onto layer (z-order 1), centred on
    // the screen and scaled to cover it whatever its aspect. centerX and designScale must be set.
    engine::MenuItem* addBackground(engine::Node& layer) const;
    // The board's pictures onto layer (z-order 1) in drawing order: slots, pulses, segments,
    // tiles, swap marks, ring, preview, ok/short marks, finger line, head tile, per slot the
    // coin, hammer and hand marks, then the chain copies. Layout values must be set.
    void createMid(engine::Node& layer, const BoardLook& look);
    // The effect pools' pictures; each empties its pool.
    void createEffectColorPlus(engine::Node& layer);
    void createEffectHexUp(engine::Node& layer);
    void createEffectCut(engine::Node& layer);
    // Names every field and picture in a registry under the scenes' names; the pictures a
    // look leaves out are not named.
    void registerWith(inspect::Registry& r, const BoardLook& look = BoardLook{});

    // --- geometry -------------------------------------------------------------------------
    // Centre of slot (row, col): the slot picture's position once built, else from the layout.
    engine::Vec2 slotCenter(std::int32_t row, std::int32_t col) const;
    // Hit test of the first touch: stores touchX/touchY; row and col become the slot whose
    // 0.8-pitch square holds the point (true), or 100 (false).
    bool getijFromTouch(engine::Vec2 location, std::int32_t& row, std::int32_t& col);
    // Puts every tile picture on its slot with its value's picture, rotation 0, and every coin
    // picture by the slot's coin mark.
    void refreshTiles();
    // Rotation of every tile picture.
    void setAllTileRotation(float degrees);
    // Shows or hides every mark of one kind (hammerMarks, handMarks).
    static void showMarks(SlotGrid<engine::MenuItem*>& marks, bool visible);

    // --- chain drawing --------------------------------------------------------------------
    // A touch began in play: empties the chain, then starts it on the slot under the finger.
    void beginChainTouch(engine::Vec2 location);
    // The finger moved in play (one touch down): line, hit test, start, cut back, extension
    // and automatic extension.
    void moveChainTouch(engine::Vec2 location);
    // The finger lifted in play: hides the marks, finger line and head tile; a chain of 2 also
    // hides its drawing. True when the chain is long enough to merge.
    bool endChainTouch();
    // Steps 1 to 7 of starting a chain on (row, col) once the chain holds it: marks, note,
    // pulse, preview, finger line, head tile (for a scene that decides itself where a chain
    // may start).
    void startChainDrawing(std::int32_t row, std::int32_t col);
    // Shows lineSprites[index - 1], the segment leading to chain entry index - 1, between the
    // centres of (r1, c1) and (r2, c2), in the line picture of (r1, c1)'s value.
    void showLine(std::int32_t index, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                  std::int32_t c2);

    // --- effects --------------------------------------------------------------------------
    void setupEffectCircleBg(float x, float y, std::int32_t value);
    void doingEffectCircleBg();
    void setupEffectColorPlus(float x, float y, std::int64_t points, std::int32_t value);
    void doingEffectColorPlus(float dt);
    // Ends every running pop-up now, crediting its points to kiv_scoreNew.
    void creditScorePopups();
    void setupEffectCut(float x, float y);
    void doingEffectCut();
    void setupEffectHexUp(float x, float y, std::int32_t pictureValue, std::int32_t mergedValue);
    void doingEffectHexUp(float dt);
    void stopEffectHexUp();

    // --- picture paths ---------------------------------------------------------------------
    std::array<std::string, kValueImageCount> imgNumber;
    std::array<std::string, kValueImageCount> imgNumberLine;
    std::array<std::string, kValueImageCount> imgNumberCircle;
    std::array<std::string, kScorePopupImageCount> imgScorePopup;

    // --- layout (set by the scene before building) -----------------------------------------
    float designScale = 1.0f;
    float tileScale = 1.0f;
    float slotPitchX = 0.0f;
    float slotPitchY = 0.0f;
    float boardLeft = 0.0f;
    float boardTop = 0.0f;
    float centerX = 0.0f;
    float markRowY = 0.0f;
    float touchX = 0.0f;
    float touchY = 0.0f;

    // --- board pictures ---------------------------------------------------------------------
    SlotGrid<engine::MenuItem*> slotSprites{};
    std::array<engine::MenuItem*, kPulsePoolSize> pulseSprites{};
    std::array<engine::MenuItem*, kLineSegmentCount> lineSprites{};
    SlotGrid<engine::MenuItem*> tileSprites{};
    engine::MenuItem* swapMark1 = nullptr;
    engine::MenuItem* swapMark2 = nullptr;
    engine::MenuItem* ringSprite = nullptr;
    engine::MenuItem* previewIcon = nullptr;
    engine::MenuItem* chainOkMark = nullptr;
    engine::MenuItem* chainShortMark = nullptr;
    engine::MenuItem* fingerLine = nullptr;
    engine::MenuItem* headTile = nullptr;
    SlotGrid<engine::MenuItem*> coinSprites{};
    SlotGrid<engine::MenuItem*> hammerMarks{};
    SlotGrid<engine::MenuItem*> handMarks{};
    std::array<engine::MenuItem*, kChainCopyCount> chainCopies{};

    // --- effect pictures ------------------------------------------------------------------
    std::array<engine::MenuItem*, kScorePopupPoolSize> scorePopups{};
    std::array<engine::MenuItem*, kCutPoolSize> cutPieces{};
    engine::MenuItem* hexUpRing = nullptr;
    engine::MenuItem* hexUpTile = nullptr;

    // --- touch and chain drawing --------------------------------------------------------------
    std::int32_t touchRow = 0;
    std::int32_t touchCol = 0;
    std::int32_t chainSoundIndex = 0;
    float lastTileX = 0.0f;
    float lastTileY = 0.0f;
    float fingerX = 0.0f;
    float fingerY = 0.0f;
    float fingerDistance = 0.0f;
    float fingerAngle = 0.0f;

    // --- effect state ---------------------------------------------------------------------
    std::array<PulseEntry, kPulsePoolSize> pulses{};
    std::array<ScorePopupEntry, kScorePopupPoolSize> popups{};
    std::int32_t popupSwayBit = 1;
    std::array<CutPieceEntry, kCutPoolSize> cuts{};
    bool hexUpActive = false;
    std::int32_t hexUpAngle = 0;
    float hexUpTime = 0.0f;
    std::int32_t hexUpValue = 1;

  private:
    // Preview, marks, last tile, head tile and finger line after the chain changed.
    void commonUpdate();
    // The finger line between the last tile and the finger; angle and length only when the
    // finger is 3 units or more away along x or y.
    void placeFingerLine();
    // The drawing of a slot just appended: note, pulse, segment, common update.
    void drawAppended();

    std::int32_t extendSound_ = 0;
};
