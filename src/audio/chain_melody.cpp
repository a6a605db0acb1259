/*
 * Turns a caller-owned step counter into the next note of a repeating melody, and plays or
 * preloads its sounds.
 */
#include "audio/chain_melody.h"

#include <algorithm>

#include "audio/audio.h"

// Counter 13 gives the last note and becomes 14; the next call wraps to the first note and leaves
// 1. From -2, two calls are silent while it climbs to 0.
std::optional<std::int32_t> nextChainNote(std::int32_t& counter) {
    const std::int32_t steps = static_cast<std::int32_t>(kChainMelody.size());
    const std::int32_t played = counter;
    counter = played < steps ? played + 1 : 1;
    if (played < 0) {
        return std::nullopt;
    }
    return kChainMelody[static_cast<std::size_t>(played < steps ? played : 0)];
}

void playChainNote(std::int32_t& counter) {
    if (std::optional<std::int32_t> id = nextChainNote(counter)) {
        playSoundGame(*id);
    }
}

void preloadChainMelody() {
    for (auto it = kChainMelody.begin(); it != kChainMelody.end(); ++it) {
        // True only at an id's first appearance, so the seven sounds shared by fourteen steps are
        // each loaded once.
        if (std::find(kChainMelody.begin(), it, *it) == it) {
            preloadSoundGame(*it);
        }
    }
}
