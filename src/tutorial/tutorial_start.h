// The game the tutorial was opened on: its board, coin marks, score and coins. The tutorial
// plays on the shared board, so when it hands over to a game it did not deal and the saved
// game cannot take the board's place, this is what goes back.
// Standard library only; reads and writes the globals of rules/plom_define.h.
#pragma once

#include <cstdint>

#include "rules/plom_define.h"

struct TutorialStart {
    std::int32_t board[PLOMDefine::ROWS][PLOMDefine::COLS] = {};
    bool coins[PLOMDefine::ROWS][PLOMDefine::COLS] = {};
    std::int64_t score = 0;
    std::int64_t scoreNew = 0;
    std::int64_t coin = 0;

    // Remembers the globals as they are now.
    void take();
    // Writes the remembered values back into the globals.
    void restore() const;
};

// True when every slot holds a tile a game can start on (1 to 22).
bool boardIsPlayable();

// The saved game back in place of the tutorial's board, or the game the tutorial started on
// when the file is missing or unreadable, or leaves a slot unnamed or outside 1 to 22.
void reloadSavedGame(const TutorialStart& start);
