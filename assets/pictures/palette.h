// The game's colours: one hue family per tile value (v % 10), the shade of each value, and
// the few interface colours every button and panel is drawn from. Depends on canvas.h.
#pragma once

#include "canvas.h"

namespace pictures {

// Hue family of tile value v: values 10 apart share a family (v % 10), the colour of the
// chain line and pulse pictures they share.
Rgb familyColour(int v);

// Body colour of the tile of value v (1..21).
Rgb tileColour(int v);

// Light tiles carry dark digits, the others white ones.
bool darkDigits(int v);

// The game's face value of tile value v, 2^v, as plain digits.
std::string faceValue(int v);

// Digits with commas between groups of three, as the game prints numbers.
std::string withCommas(long long n);

namespace ui {
inline const Rgb kInk = hex(0x141a33);       // darkest outline and text shadow
inline const Rgb kPanel = hex(0x232a4d);     // dialog body
inline const Rgb kPanelTop = hex(0x303a66);  // dialog body, top of the gradient
inline const Rgb kRim = hex(0x5a67a8);       // dialog border
inline const Rgb kGold = hex(0xffc83d);
inline const Rgb kGreen = hex(0x34c46a);
inline const Rgb kBlue = hex(0x3d8df5);
inline const Rgb kOrange = hex(0xff9a2e);
inline const Rgb kRed = hex(0xf0506e);
inline const Rgb kPurple = hex(0x8e63f2);
inline const Rgb kTeal = hex(0x22b8c4);
inline const Rgb kSlot = hex(0x1b2142);  // an empty board slot
inline const Rgb kWhite = hex(0xffffff);
}  // namespace ui

}  // namespace pictures
