// Interface pictures: buttons in their normal, pressed and disabled looks, dialog panels
// with titles, title and caption texts, badges and the dimming blockers behind dialogs.
// Depends on canvas.h, icons.h and palette.h.
#pragma once

#include <string>

#include "icons.h"
#include "palette.h"

namespace pictures {

enum class Look { Normal, Pressed, Disabled };

enum class Shape {
    Round,      // a disc
    Pill,       // a capsule, for buttons with words
    Square,     // a rounded square
    EdgeLeft,   // a capsule placed beyond the left screen edge: its symbol sits on the right
    EdgeRight,  // the mirror: placed beyond the right edge, symbol on the left
    Booster,    // a rounded square with a price tag hanging below it
};

enum class Tag { None, Right, Left, Centre };

struct ButtonSpec {
    Shape shape = Shape::Pill;
    Icon icon = Icon::None;
    std::string label;
    Rgb colour = ui::kBlue;
    Look look = Look::Normal;
    Tag tag = Tag::None;      // Booster only: where the price tag hangs
    Icon badge = Icon::None;  // small symbol in the upper right corner (lock, video)
};

void drawButton(cairo_t* cr, double w, double h, const ButtonSpec& spec);

// A dialog body with a header band carrying title (none when empty); the band's middle
// lies bandCentre pixels below the top edge, so a title picture laid on by the game fits it.
void drawPanel(cairo_t* cr, double w, double h, const std::string& title, Rgb accent,
               double bandCentre);

// Large bold words with a thick outline, optionally on a ribbon.
void drawTitle(cairo_t* cr, double w, double h, const std::string& text, Rgb fill, bool ribbon);

// Smaller words, optionally on a translucent capsule.
void drawCaption(cairo_t* cr, double w, double h, const std::string& text, Rgb fill, bool capsule);

// A round badge with a symbol or a short text.
void drawBadge(cairo_t* cr, double w, double h, Rgb colour, Icon icon, const std::string& text);

// A flat translucent fill: scaled over the whole screen behind a dialog, it dims the screen.
void drawBlocker(cairo_t* cr, double w, double h, Rgb colour, double alpha);

}  // namespace pictures
