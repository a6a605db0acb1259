// The dialog panels the game places its own buttons and labels on: the continue offer, the
// game-over dialog and the home screen's options dialog, and the small pictures drawn for
// them. Each is drawn around the positions the screens give their items, in slot units (a
// tenth of the screen width: 80 px at the design scale the panels are shown at).
// Depends on canvas.h, palette.h, widgets.h and scenery.h.
#pragma once

#include <cairo.h>

namespace pictures {

// The slot unit in the dialogs' pixels.
inline constexpr double kSlotUnit = 80;

// The largest score the score and best fields of the dialogs are laid out for, and the
// label sizes the game writes them in (continue offer, game-over dialog).
inline constexpr long long kWidestScore = 1'234'567;
inline constexpr double kContinueScoreSize = 72;
inline constexpr double kGameOverScoreSize = 74;

// Picture sizes.
inline constexpr int kContinuePanelW = 760, kContinuePanelH = 740;
inline constexpr int kGameOverPanelW = 772, kGameOverPanelH = 800;
inline constexpr int kOptionsPanelW = 760, kOptionsPanelH = 1060;

// "Game/continue_bg.png": the body, the title band under "CONTINUE?", the score and best
// fields with their headings, the coin row and the booster well.
void drawContinuePanel(cairo_t* cr, double w, double h);

// "Game/gameOver_bg.png": the body with its "GAME OVER" band, the score and best fields with
// their headings and the well of the three buttons.
void drawGameOverPanel(cairo_t* cr, double w, double h);

// "Home/settingsText.png": the options dialog's title with the whole panel hanging below it
// (the dialog has no panel picture of its own), and a socket at the upper right corner in
// which the close button, drawn before the title, shows through.
void drawOptionsPanel(cairo_t* cr, double w, double h);

// "Game/cup.png": the continue offer's cup, drawn above the picture's centre so that it
// stands between the headings of the score fields, clear of seven-digit scores.
void drawContinueCup(cairo_t* cr, double w, double h);

}  // namespace pictures
