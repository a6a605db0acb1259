// The game screen as its construction lays it out: background, top bar, booster row,
// board, then the continue offer, the game-over dialog and the merged-tile effect, each
// picture at its table position and scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "composer.h"
#include "game_views.h"
#include "resources/image_tables.h"
#include "rules/number_text.h"

namespace mockups {

namespace {

using Board = std::array<std::array<int, 6>, 6>;

// A mid-game board with one- to four-digit tiles and a run of 32s to chain.
constexpr Board kBoard = {{
    {3, 1, 2, 6, 4, 7},
    {8, 5, 9, 1, 2, 3},
    {2, 5, 5, 7, 8, 4},
    {6, 1, 3, 5, 5, 9},
    {10, 11, 4, 2, 12, 1},
    {7, 13, 6, 1, 3, 2},
}};
// Slots as (row, column) that carry a coin. None of them lies on kChain at present.
constexpr std::array<std::pair<int, int>, 8> kCoins = {
    {{0, 3}, {1, 0}, {2, 4}, {3, 1}, {4, 2}, {4, 5}, {5, 0}, {5, 4}}};
// Slots of the drawn chain in joining order. All must hold the same value in kBoard (here 5), and
// successive slots must be neighbours, diagonals included, because segmentRotation knows no other
// case. addMerge reads the third entry, so at least three are needed.
constexpr std::array<std::pair<int, int>, 5> kChain = {{{1, 1}, {2, 1}, {2, 2}, {3, 3}, {3, 4}}};

bool hasCoin(int r, int c) {
    for (auto [cr, cc] : kCoins) {
        if (cr == r && cc == c) {
            return true;
        }
    }
    return false;
}

// The value a chain of n equal tiles of value v merges into.
int mergedValue(int v, int n) {
    // The rise is the whole part of log2(n), held at 5, since two equal tiles make one of the next
    // value. Five tiles of value 5 rise by 2 and give 7; eight tiles of value 19 would give 22 and
    // are held at 20.
    const int rise = n >= 32 ? 5 : n >= 16 ? 4 : n >= 8 ? 3 : n >= 4 ? 2 : n >= 2 ? 1 : 0;
    return std::min(v + rise, 20);
}

// The numbers shown on the screen. The defaults cover both booster prices; composeGame changes
// some of them for single views.
struct Figures {
    long long coins = 250, best = 48'216, score = 23'904;
    long long removePrice = 20, swapPrice = 100;
    bool removeVideo = false, swapVideo = false;  // coins short, a video ready: the badge
};

void addBackground(Composer& c, const GameLayout& g, int style) {
    c.pic(getImgDefault(style), g.centerX, g.f.H * 0.5f, backgroundScale(g.f));
}

// Offsets are multiplied by the layout scale s; y counts down from the top edge H, and x counts
// from the left edge except for picture 1, which hangs from the right. Picture 13 goes first so
// the rest lies above it.
void addTopBar(Composer& c, const GameLayout& g, const Figures& n) {
    const float s = g.f.s, W = g.f.W, H = g.f.H;
    c.pic(getImgGame(13), g.centerX, H - 50 * s, s);
    c.pic(getImgGame(439), 80 * s, H - 30 * s, 0.3f * s)->setRotation(40);
    c.pic(getImgDefault(21), 80 * s, H - 30 * s, 0.95f * s);
    c.pic(getImgDefault(20), 290 * s, H - 30 * s, 0.95f * s);
    c.pic(getImgGame(1), W - 60 * s, H - 50 * s, 0.42f * s);
    c.text(cvtInt2CharCurScore(n.coins), 46 * s, {250, 171, 83, 255}, 80 * s, H - 72 * s);
    c.text(cvtInt2CharCurScore(n.best), 46 * s, {247, 209, 22, 255}, 290 * s, H - 72 * s);
    c.text(cvtInt2CharCurScore(n.score), 72 * s, {30, 240, 0, 255}, 550 * s, H - 55 * s);
    c.pic(getImgGame(456), g.centerX, H - 50 * s, s);
    const float progress = 190;
    // The picture keeps its size and slides with progress: its centre is at -centerX for 0 and at
    // W - centerX for 300. With W = 800, a progress of 190 gives 506.7 - centerX.
    c.pic(getImgGame(457), W * progress / 300 - g.centerX, H - 50 * s, s);
}

// Draws the remove button on the left and the swap button on the right, each with either a video
// badge or a coin and price. Both variants are added and setVisible picks one, so a missing file
// counts in Composer::missing() even when its picture is hidden.
void addBoosterRow(Composer& c, const GameLayout& g, const Figures& n, View view) {
    const float s = g.f.s, ws = g.f.ws, y = g.markRowY;
    // The two buttons mirror each other, 2.2 ws in from either edge.
    const float rx = 2.2f * ws, sx = g.f.W - 2.2f * ws;
    // a mode shows its button pressed: the pair in reverse order
    c.pic(getImgGame(view == View::Remove ? 55 : 54), rx, y, s);
    c.pic(getImgGame(view == View::Swap ? 61 : 60), sx, y, s);
    c.pic(getImgGame(21), g.f.W + 25 * s, y, 1.2f * s);
    c.pic(getImgGame(409), -25 * s, y, 1.2f * s);
    c.pic(getImgGame(472), rx + 40 * s, y - 60 * s, s)->setVisible(n.removeVideo);
    c.pic(getImgGame(472), sx - 40 * s, y - 60 * s, s)->setVisible(n.swapVideo);
    c.pic(getImgGame(427), rx + 25 * s, y - 66 * s, 0.8f * s)->setVisible(!n.removeVideo);
    c.text(cvtInt2CharCurScore(n.removePrice), 32 * s, engine::WHITE, rx + 65 * s, y - 66 * s)
        ->setVisible(!n.removeVideo);
    c.text(cvtInt2CharCurScore(n.swapPrice), 32 * s, engine::WHITE, sx - 25 * s, y - 66 * s)
        ->setVisible(!n.swapVideo);
    c.pic(getImgGame(427), sx - 65 * s, y - 66 * s, 0.8f * s)->setVisible(!n.swapVideo);
}

// The rotation that lays a horizontal segment from slot a to slot b.
float segmentRotation(std::pair<int, int> a, std::pair<int, int> b) {
    // Expects two neighbouring slots and gives the same angle whichever comes first, because a
    // segment has no direction.
    if (a.first == b.first) {
        return 0;
    }
    if (a.second == b.second) {
        return 90;
    }
    // Row and column growing together is one diagonal: (2,2) to (3,3) gives 45. Whatever is left
    // counts as the other diagonal, so slots further apart would silently get 135.
    const bool down = (a.first == b.first + 1 && a.second == b.second + 1) ||
                      (b.first == a.first + 1 && b.second == a.second + 1);
    return down ? 45 : 135;
}

struct BoardPictures {
    std::vector<engine::Sprite*> tiles;  // row by row
    // Relies on addBoard pushing the tiles row by row, six to a row: tile(2, 4) reads index 16. No
    // range check is made.
    engine::Sprite* tile(int r, int c) const { return tiles[static_cast<size_t>(r * 6 + c)]; }
};

// The board in construction order: slots, pulses, chain segments, tiles, swap marks, the
// merge preview, the finger line and head tile, the per-slot coin and mode marks.
BoardPictures addBoard(Composer& c, const GameLayout& g, View view) {
    // Everything here shares one order value, so the sequence of the blocks below is the stacking.
    // Moving a block changes what covers what, such as the chain segments that must run beneath
    // the tiles.
    const float s = g.f.s, t = g.tileScale;
    const bool chainDrawn = view == View::Chain || view == View::Merge;
    // Any chain slot would do, since they share one value; the first is taken.
    const int v = kBoard[kChain[0].first][kChain[0].second];
    const int n = static_cast<int>(kChain.size());
    const auto [lastR, lastC] = kChain.back();
    const auto [swapR, swapC] = std::pair{2, 4};
    // The tile picked in the swap view. Its value is 8, which slot (1,0) also holds, and that
    // matters for the tilt and the hand marks below.
    const int swapValue = kBoard[swapR][swapC];

    for (int r = 0; r < 6; ++r) {
        for (int col = 0; col < 6; ++col) {
            c.pic(getImgGame(198), g.slotX(col), g.slotY(r), t * 1.05f);
        }
    }
    // Pulses live a few frames: only the newest joins still breathe.
    if (view == View::Chain) {
        // Indexes of the last two chain slots, (3,3) and (3,4), with their growth over the tile
        // scale. The subtraction is unsigned, so a chain shorter than two would wrap to a huge
        // index.
        const std::pair<size_t, float> pulses[] = {{kChain.size() - 2, 1.02f},
                                                   {kChain.size() - 1, 1.3f}};
        for (auto [k, factor] : pulses) {
            // Circle and line pictures are chosen by the last digit of the value, so 2 and 12
            // share one.
            c.pic(getImgNumberCircle(v % 10), g.slotX(kChain[k].second), g.slotY(kChain[k].first),
                  t * factor);
        }
    }
    if (view == View::Swap) {
        c.pic(getImgNumberCircle(swapValue % 10), g.slotX(swapC), g.slotY(swapR), t * 1.15f);
    }
    if (chainDrawn) {
        // during the merge the segment after each collected copy is gone
        for (size_t k = view == View::Merge ? 2 : 1; k < kChain.size(); ++k) {
            // A picture is placed by its centre, so the segment goes to the midpoint of its two
            // slots and is then turned to lie along them. Slot (3,3) to (3,4) sits half a column
            // to the right and stays at rotation 0.
            auto a = kChain[k - 1], b = kChain[k];
            engine::Sprite* line =
                c.pic(getImgNumberLine(v % 10), (g.slotX(a.second) + g.slotX(b.second)) / 2,
                      (g.slotY(a.first) + g.slotY(b.first)) / 2, t);
            line->setRotation(segmentRotation(a, b));
        }
    }
    BoardPictures board;
    // In both booster modes the tiles are tilted by 4 degrees; in the other views they stand
    // straight.
    const float shake = view == View::Remove || view == View::Swap ? 4.0f : 0.0f;
    for (int r = 0; r < 6; ++r) {
        for (int col = 0; col < 6; ++col) {
            // In the merge view the board no longer shows the chain's tiles; addMerge draws the
            // moving copies later.
            bool emptied = false;
            if (view == View::Merge) {
                for (auto [cr, cc] : kChain) {
                    emptied = emptied || (cr == r && cc == col);
                }
            }
            // An emptied slot still gets a sprite, with the picture for value 0, so the tile list
            // keeps 36 entries and tile(r, c) stays right.
            const int value = emptied ? 0 : kBoard[r][col];
            engine::Sprite* tile = c.pic(getImgNumber(value), g.slotX(col), g.slotY(r), t * 1.05f);
            // Compared by value, not by slot: in the swap view both tiles of value 8 stand still,
            // at (1,0) and (2,4).
            const bool still = view == View::Swap && value == swapValue;
            tile->setRotation(still ? 0 : shake);
            board.tiles.push_back(tile);
        }
    }
    // Added at the preview's place and moved onto the picked slot in the swap view; elsewhere it
    // stays hidden.
    engine::Sprite* mark1 = c.pic(getImgGame(195), g.centerX, g.markRowY, t);
    mark1->setVisible(view == View::Swap);
    if (view == View::Swap) {
        mark1->setPosition(g.slotX(swapC), g.slotY(swapR));
    }
    // Hidden in every view, as only one slot is picked in the swap view.
    c.pic(getImgGame(195), g.centerX, g.markRowY, t)->setVisible(false);
    c.pic(getImgGame(402), g.centerX, g.markRowY, s * 0.65f)->setRotation(25);
    // The five-tile chain of value 5 previews 7; without a chain the picture for 0 is used.
    const int preview = chainDrawn ? mergedValue(v, n) : 0;
    c.pic(getImgNumber(preview), g.centerX, g.markRowY, s * 0.65f);
    c.pic(getImgGame(403), g.centerX, g.markRowY, s * 0.65f)->setVisible(view == View::Chain);
    c.pic(getImgGame(404), g.centerX, g.markRowY, s * 0.65f)->setVisible(false);
    if (view == View::Chain) {
        // the finger has moved on toward the lower right of the last tile
        const float lx = g.slotX(lastC), ly = g.slotY(lastR);
        // Y grows upward, so subtracting from ly moves the finger down.
        const float fx = lx + 0.55f * g.pitch, fy = ly - 0.5f * g.pitch;
        const float dx = fx - lx, dy = fy - ly;
        // The factor turns radians into degrees.
        const float angle = std::atan2(dy, dx) * 57.29578f;
        engine::Sprite* finger =
            c.pic(getImgNumberLine(v % 10), (lx + fx) / 2, (ly + fy) / 2, t * 1.05f);
        // Replaces the x scale given to pic, so the line is stretched to the distance between tile
        // and finger: a distance of 90 gives 0.5.
        finger->setScaleX(std::hypot(dx, dy) / 180.0f);
        // atan2 counts counter-clockwise while the sprite turns clockwise, so the angle is first
        // brought into 0 to 360 and then reversed. Here atan2 gives about -42.3, which becomes
        // 317.7 and then a rotation of 42.3, pointing to the lower right.
        finger->setRotation(360.0f - (angle < 0 ? angle + 360.0f : angle));
        // The last tile is drawn again at its board scale so that it covers the start of the
        // finger line, which was added after the tiles.
        c.pic(getImgNumber(v), lx, ly, t * 1.05f);
    }
    // A second pass over the slots, because these marks must lie above all tiles, and also above
    // the finger line.
    for (int r = 0; r < 6; ++r) {
        for (int col = 0; col < 6; ++col) {
            const float x = g.slotX(col), y = g.slotY(r);
            bool emptied = false;
            if (view == View::Merge) {
                for (auto [cr, cc] : kChain) {
                    emptied = emptied || (cr == r && cc == col);
                }
            }
            // The emptied test has no effect with the present tables, but it keeps a coin off a
            // collected slot once a coin and the chain share one.
            c.pic(getImgGame(197), x, y, t * 1.05f)->setVisible(hasCoin(r, col) && !emptied);
            c.pic(getImgGame(218), x, y, t * 1.05f)->setVisible(view == View::Remove);
            // Marks the tiles that differ in value from the picked one; exchanging two equal tiles
            // would change nothing.
            const bool hand = view == View::Swap && kBoard[r][col] != swapValue;
            c.pic(getImgGame(196), x, y, t * 1.05f)->setVisible(hand);
        }
    }
    return board;
}

// The copies that stand for a released chain's tiles, the first one already collected and
// the second halfway to the third, and the merged-tile effect at the last slot.
void addMerge(Composer& c, const GameLayout& g) {
    // Must run after addBoard, which has put the picture for 0 into the chain's slots; the copies
    // are laid over them.
    const float t = g.tileScale, s = g.f.s;
    const int v = kBoard[kChain[0].first][kChain[0].second];
    // Index 0 is skipped because that copy is already collected.
    for (size_t k = 1; k < kChain.size(); ++k) {
        float x = g.slotX(kChain[k].second), y = g.slotY(kChain[k].first);
        if (k == 1) {
            // Halfway between slots (2,1) and (2,2), so the copy appears in motion.
            x = (x + g.slotX(kChain[2].second)) / 2;
            y = (y + g.slotY(kChain[2].first)) / 2;
        }
        // The last slot gets the picture for 0 here, since its tile is drawn larger as part of the
        // effect at the end. Copies of value 5 therefore show for indexes 1 to 3 only.
        const int picture = k + 1 == kChain.size() ? 0 : v;
        c.pic(getImgNumber(picture), x, y, t * 1.05f);
    }
    c.pic(getImgDefault(100 + v), g.slotX(kChain[0].second) - 6 * s,
          g.slotY(kChain[0].first) + 30 * s, s * 1.2f);
    const float lx = g.slotX(kChain.back().second), ly = g.slotY(kChain.back().first);
    c.pic(getImgGame(439), lx, ly, t * 1.5f)->setRotation(75);
    // Drawn last, so the enlarged tile lies on top of the effect picture.
    c.pic(getImgNumber(v), lx, ly, t * 1.15f);
}

// Offsets are in units of ws from the dialog's centre. Picture 27 is centred on the screen instead
// and enlarged ten times; it lies over the finished game screen and under everything the dialog
// adds.
void addContinue(Composer& c, const GameLayout& g, const Figures& n) {
    const float s = g.f.s, ws = g.f.ws, cx = g.centerX, cy = g.dialogY();
    c.pic(getImgGame(27), g.f.W / 2, g.f.H / 2, 10 * s);
    c.pic(getImgGame(463), cx, cy, s);
    c.pic(getImgGame(431), cx, cy + 3 * ws, 0.8f * s);
    c.pic(getImgGame(428), cx, cy + 1.5f * ws, 0.8f * s);
    c.text(cvtInt2CharCurScore(n.score), 72 * s, {0, 255, 0, 255}, cx - 2.1f * ws, cy + 1.5f * ws);
    c.text(cvtInt2CharCurScore(n.best), 72 * s, {255, 255, 0, 255}, cx + 2.1f * ws, cy + 1.5f * ws);
    c.pic(getImgGame(427), cx - 0.7f * ws, cy - 0.1f * ws, 1.4f * s);
    c.text(cvtInt2CharCurScore(n.coins), 56 * s, engine::WHITE, cx + 0.2f * ws, cy - 0.1f * ws);
    c.pic(getImgWatchAnAds(422), cx + 3.56f * ws, cy + 4.2f * ws, 1.2f * s);
    c.pic(getImgGame(451), cx, cy - 1.2f * ws, s);
    // A button changes to its other picture only when the coins fall short and no video is ready.
    // With 250 coins against 20 and 100 neither is short, so 54 and 60 are used; 12 coins against
    // 40 without a video would choose 62.
    const bool removeShort = n.coins < n.removePrice, swapShort = n.coins < n.swapPrice;
    c.pic(getImgGame(removeShort && !n.removeVideo ? 56 : 54), cx - 1.8f * ws, cy - 2.4f * ws, s);
    c.pic(getImgGame(swapShort && !n.swapVideo ? 62 : 60), cx + 1.8f * ws, cy - 2.4f * ws, s);
    c.pic(getImgGame(427), cx - 2.1f * ws, cy - 3.4f * ws, 0.9f * s)->setVisible(!n.removeVideo);
    c.text(cvtInt2CharCurScore(n.removePrice), 30 * s, engine::WHITE, cx - 1.5f * ws,
           cy - 3.4f * ws)
        ->setVisible(!n.removeVideo);
    c.pic(getImgGame(472), cx - 1.5f * ws, cy - 3.2f * ws, s)->setVisible(n.removeVideo);
    c.pic(getImgGame(472), cx + 1.5f * ws, cy - 3.2f * ws, s)->setVisible(n.swapVideo);
    c.pic(getImgGame(427), cx + 1.5f * ws, cy - 3.4f * ws, 0.9f * s)->setVisible(!n.swapVideo);
    c.text(cvtInt2CharCurScore(n.swapPrice), 30 * s, engine::WHITE, cx + 2.1f * ws, cy - 3.4f * ws)
        ->setVisible(!n.swapVideo);
}

// Built like the continue offer: the enlarged picture 27 first, then the panel, then figures and
// buttons over it.
void addGameOver(Composer& c, const GameLayout& g, const Figures& n) {
    const float s = g.f.s, ws = g.f.ws, cx = g.centerX, cy = g.dialogY();
    c.pic(getImgGame(27), g.f.W / 2, g.f.H / 2, 12 * s);
    c.pic(getImgGame(28), cx, cy, s);
    c.text(cvtInt2CharCurScore(n.best), 74 * s, {255, 210, 0, 255}, cx + 2.2f * ws, cy + 0.6f * ws);
    c.text(cvtInt2CharCurScore(n.score), 74 * s, {40, 200, 40, 255}, cx - 2.18f * ws,
           cy + 0.6f * ws);
    c.pic(getImgGame(394), cx, cy - 2.5f * ws, s);
    c.pic(getImgWatchAnAds(422), cx + 3.8f * ws, cy + 4.6f * ws, 1.25f * s);
    c.pic(getImgGame(385), cx - 2.6f * ws, cy - 2.7f * ws, 0.75f * s);
    c.pic(getImgGame(390), cx + 2.6f * ws, cy - 2.7f * ws, 0.75f * s);
}

}  // namespace

// Adds the shared game screen first and then what the view puts over it. The result is false when
// a picture was missing, although the scene is still composed to the end.
bool composeGame(engine::Node& root, const ScreenSpec& spec, View view) {
    const GameLayout g = gameLayoutFor(spec);
    Composer c(root);
    Figures n;
    if (view == View::Merge) {
        // Twelve coins cover neither booster, so this view shows both cases of the row at once:
        // the video badge for remove, and the plain price of 40 for swap.
        n.coins = 12;
        n.removeVideo = true;
        n.swapPrice = 40;
    }
    if (view == View::Continue || view == View::GameOver) {
        // the widest figures the dialogs must hold
        n.score = 1'234'567;
        n.best = 9'876'543;
    }
    // This order is the stacking: the background must come first, and dialogs or merge copies
    // last.
    addBackground(c, g, 9);
    addTopBar(c, g, n);
    addBoosterRow(c, g, n, view);
    addBoard(c, g, view);
    if (view == View::Continue) {
        addContinue(c, g, n);
    }
    if (view == View::GameOver) {
        addGameOver(c, g, n);
    }
    if (view == View::Merge) {
        addMerge(c, g);
    }
    return c.missing() == 0;
}

}  // namespace mockups
