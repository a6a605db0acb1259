// The small white symbols drawn on buttons and badges (pause, home, hammer, swap ...).
// Depends on canvas.h (cairo) only.
#pragma once

#include "canvas.h"

namespace pictures {

enum class Icon {
    None,
    Pause,
    Play,
    Home,
    Renew,
    Undo,
    Hammer,
    Swap,
    Shuffle,
    Bulb,
    Picture,
    Palette,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Close,
    Gear,
    Podium,
    Shield,
    Document,
    Question,
    Skip,
    Share,
    Star,
    Video,
    Grid,
    Gift,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Wheel,
    Copy,
    Lock,
    Check,
    Cross,
    Infinity,
    Bomb,
    Target,
    Cup,
};

// Draws the symbol filled with colour, centred on (cx, cy) inside a square of edge size.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb colour);

}  // namespace pictures
