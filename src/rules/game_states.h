// Values of kiv_stateGame, the game and tutorial scenes' state number. The numbers are the
// game's own and never change; 0 never occurs.
// Standard library only.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kStatePlay = 1;                // the board waits for a touch
inline constexpr std::int32_t kStatePauseOpen = 2;           // pause dialog open
inline constexpr std::int32_t kStateGameOverOpen = 3;        // game-over dialog open
inline constexpr std::int32_t kStateFalling = 4;             // refilled tiles falling
inline constexpr std::int32_t kStateRefill = 6;              // one tick of gravity and spawning
inline constexpr std::int32_t kStateMerge = 12;              // merge sequence of a released chain
inline constexpr std::int32_t kStatePauseOpening = 15;       // pause dialog opening
inline constexpr std::int32_t kStatePauseClosing = 16;       // pause dialog closing
inline constexpr std::int32_t kStateNewGameShow = 20;        // new-game show
inline constexpr std::int32_t kStateGameOverOpening = 21;    // game-over dialog opening
inline constexpr std::int32_t kStateGameOverClosing = 22;    // game-over dialog closing
inline constexpr std::int32_t kStateContinueRequested = 24;  // continue offer requested
inline constexpr std::int32_t kStateLostShake = 25;          // no move left: the board shakes
inline constexpr std::int32_t kStateContinueOpen = 26;       // continue offer open
inline constexpr std::int32_t kStateSwapChoose = 27;         // swap booster: choosing two tiles
inline constexpr std::int32_t kStateSwapAnimation = 28;      // swap animation
inline constexpr std::int32_t kStateSettle = 29;             // lost test and autosave
inline constexpr std::int32_t kStateRemoveChoose = 34;       // remove booster: choosing a tile
inline constexpr std::int32_t kStateRemovePause = 35;        // pause after a removal
