// Short effects by id, and their preloading at start-up.

#include <cstddef>

#include "audio/audio.h"
#include "audio/sound_table.h"
#include "engine/audio.h"
#include "rules/plom_define.h"

namespace {

// Room for the effects of a long session, made before the first frame: recording a sound then
// allocates nothing. Past it the list still grows, by doubling.
constexpr std::size_t kSoundHistoryReserve = 16384;

std::vector<std::int32_t>& history() {
    static std::vector<std::int32_t> ids;
    return ids;
}

}  // namespace

void cacheSoundKIV() {
    for (const char* name : kPreloadedSounds) {
        engine::AudioPlayer::preload(std::string("mp3/") + name + ".mp3", [](bool) {});
    }
    history().reserve(kSoundHistoryReserve);
}

void preloadSoundGame(std::int32_t id) {
    auto it = g_soundFiles.find(id);
    if (it != g_soundFiles.end()) {
        engine::AudioPlayer::preload(it->second);
    }
}

const std::vector<std::int32_t>& soundHistory() {
    return history();
}

void clearSoundHistory() {
    history().clear();
}

void playSoundGame(std::int32_t id) {
    if (!kiv_hasSound) {
        return;
    }
    auto it = g_soundFiles.find(id);
    if (it != g_soundFiles.end()) {
        history().push_back(id);
        engine::AudioPlayer::play(it->second, false, 1.0f);
    }
}
