// Short effects by id, and their preloading at start-up.

#include "audio/audio.h"
#include "audio/sound_table.h"
#include "engine/audio.h"
#include "rules/plom_define.h"

void cacheSoundKIV() {
    for (const char* name : kPreloadedSounds) {
        engine::AudioPlayer::preload(std::string("mp3/") + name + ".mp3", [](bool) {});
    }
}

namespace {
std::vector<std::int32_t>& history() {
    static std::vector<std::int32_t> ids;
    return ids;
}
}  // namespace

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
