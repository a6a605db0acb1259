// The chain melody: each slot added to (or cut from) a chain plays the next note of a scale
// up and down. The game and tutorial scenes keep the step counter and share this rule.
// Depends on audio.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Sound ids of the fourteen steps: do re mi fa sol la si si la sol fa mi re do.
inline constexpr std::array<std::int32_t, 14> kChainMelody = {60, 61, 62, 63, 64, 65, 66,
                                                              66, 65, 64, 63, 62, 61, 60};

// Advances counter (the notes already played in this cycle; negative means silent) and
// returns the sound id of the note due, or nothing while silent. After the last step the
// cycle starts again.
std::optional<std::int32_t> nextChainNote(std::int32_t& counter);

// Advances counter and plays the note due through playSoundGame.
void playChainNote(std::int32_t& counter);

// Loads the melody's notes, which start-up does not preload: a scene that draws chains calls
// it as it opens, so its first chain reads no sound files.
void preloadChainMelody();
