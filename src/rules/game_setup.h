// The game data brought up at start-up: screen factors from the visible area, the first board,
// the saved game over it, and the check that rejects a loaded board holding impossible values.
// The splash scene reads the visible area and calls setupGameData with it.
// Standard library only; reads and writes the globals of rules/plom_define.h.
#pragma once

// Screen factors from the visible width and height (design units); clears score, target and best.
void setupScreenFactors(float width, float height);
// Deals the start-up board: values 1 to 3 row by row, no coins, every mark cleared.
void dealStartBoard();
// Re-deals the whole board (no coins) and clears score and target when any slot holds a value
// outside 1..22; visit marks and best score stay. Returns true when it re-dealt.
bool validateLoadedBoard();
// All of start-up's data steps in order: factors, first board, loadKIV, validation.
// g_sdFolder must be set first.
void setupGameData(float width, float height);
