// Larger pictures: the sixteen backgrounds, bars, the cup, galaxy and glow pictures, the
// lucky-wheel disc and pointer, the tutorial hand, the logo pictures and the animated rings.
// Depends on canvas.h, icons.h, palette.h, board_art.h.
#pragma once

#include <string>

#include "palette.h"

namespace pictures {

inline constexpr int kBackgroundCount = 16;
void drawBackground(cairo_t* cr, double w, double h, int index);

void drawCup(cairo_t* cr, double w, double h);
void drawCoin(cairo_t* cr, double w, double h);

// A swirling glow; the variant "above" adds sparkles only, to lie over the turning one.
void drawGalaxy(cairo_t* cr, double w, double h, bool above);

// The turning swirl behind a tile being merged (and behind the top bar's coin): a bright
// ring of spiral arms and sparkles that stands out around the tile on every background.
void drawMergeGalaxy(cairo_t* cr, double w, double h);

// Light rays around the centre, for the turning backdrops of the play buttons.
void drawSunburst(cairo_t* cr, double w, double h, Rgb colour);

// Frame k of n of the ring that pulses out of the home play button.
void drawPlayRing(cairo_t* cr, double w, double h, int k, int n);

// Frame k of n of the twinkle over the coin counter.
void drawCoinTwinkle(cairo_t* cr, double w, double h, int k, int n);

// Prize in coins of the wheel segment k (0..7) counted counter-clockwise from the top.
int wheelPrize(int segment);
void drawWheelDisc(cairo_t* cr, double w, double h);
void drawWheelPointer(cairo_t* cr, double w, double h);
void drawWheelTicket(cairo_t* cr, double w, double h);

// The tutorial hand, its fingertip on the picture's centre; pressed shows a tap ripple.
void drawHand(cairo_t* cr, double w, double h, bool pressed);

// The game's word mark on coloured letter tiles; subtitle below it when not empty.
void drawWordMark(cairo_t* cr, double w, double h, const std::string& subtitle);
void drawLogoEmblem(cairo_t* cr, double w, double h);
// The desktop icon: the emblem's move on a rounded square filling the picture.
void drawAppIcon(cairo_t* cr, double w, double h);

// The translucent bars across the top and bottom of the playing screen.
void drawBar(cairo_t* cr, double w, double h, bool top, Rgb accent);

// A thin bar centred fromBottom pixels above the bottom edge of a taller picture (the
// progress bar's frame and fill, which the game centres on the top bar's middle line).
void drawBottomStrip(cairo_t* cr, double w, double h, double thickness, double fromBottom,
                     bool fill);

// The coin balance capsule of the top bar.
void drawCoinCounter(cairo_t* cr, double w, double h, bool pressed);

// A backdrop for the whole 6 x 6 board.
void drawBoardBackdrop(cairo_t* cr, double w, double h);

// A placeholder strip where a banner ad would stand.
void drawAdStrip(cairo_t* cr, double w, double h);

}  // namespace pictures
