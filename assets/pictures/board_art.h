// Pictures of the board: number tiles, slots and their marks, the selection pulse and chain
// line of each colour family, score pop-ups, the chain ring and the small effect pieces.
// Depends on canvas.h, icons.h, palette.h.
#pragma once

#include <string>

#include "icons.h"
#include "palette.h"

namespace pictures {

// Share of a tile picture's width its body fills, and of a slot picture's width its well
// fills. The chain's lines are drawn beneath the tiles and show only in the gaps between
// the bodies, so the bodies leave a clear gap (a third of a tile at the board's pitch).
inline constexpr double kTileBodyShare = 0.82;
inline constexpr double kSlotBodyShare = 0.90;

// Tile of value v (1..21) showing 2^v; v = 0 is the empty-slot picture.
void drawTile(cairo_t* cr, double w, double h, int v);

enum class SlotLook { Dark, Grey, Faint, Tinted, Glow, Frame, Mystery };

// An empty board slot; tint is used by Tinted, Glow and Frame.
void drawSlot(cairo_t* cr, double w, double h, SlotLook look, Rgb tint);

// The breathing halo behind a chained tile, in the colour family of v.
void drawPulse(cairo_t* cr, double w, double h, int v);

// The chain segment of colour family v, drawn horizontally across the whole width.
void drawChainLine(cairo_t* cr, double w, double h, int v);

// The points of one tile of value v: 2^v, and 2 below value 2.
long long tilePoints(int v);

// "+points" of one tile of value v in its family colour.
std::string popupText(int v);
void drawPopup(cairo_t* cr, double w, double h, int v);
double popupWidth(int v);  // the picture width that fits popupText(v)

// A mark laid over a tile: a symbol in a small disc on one corner of the tile body, clear of
// the digits of every face value, or in its centre.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight, Centre };
void drawTileMark(cairo_t* cr, double w, double h, Icon icon, Rgb colour, Corner corner,
                  double relSize);
// The centre of a corner mark of radius r on a tile picture of w x h.
void tileMarkCentre(double w, double h, Corner corner, double r, double& cx, double& cy);

// A gold coin of radius r centred on (cx, cy).
void drawCoinAt(cairo_t* cr, double cx, double cy, double r);

// The coin that rides on a tile, in its lower right corner.
void drawTileCoin(cairo_t* cr, double w, double h);

// The turning ring around the merge preview and its two state overlays.
enum class RingLook { Turning, ChainOk, ChainShort, Plain };
void drawRing(cairo_t* cr, double w, double h, RingLook look, Rgb colour);

// A small burst piece or sparkle of the given style (0..) and colour.
void drawSpark(cairo_t* cr, double w, double h, int style, Rgb colour);

}  // namespace pictures
