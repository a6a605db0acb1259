// The background music: one track at a time, played once and restarted by its finish
// call-back, so it follows the screen when the track ends.

#include "audio/audio.h"
#include "engine/audio.h"
#include "rules/plom_define.h"

static_assert(INVALID_AUDIO_ID == engine::AudioPlayer::INVALID_ID);

std::int32_t g_bgm_id = INVALID_AUDIO_ID;
std::string g_bgm_file;

namespace {

void dropTrack() {
    engine::AudioPlayer::stop(g_bgm_id);
    engine::AudioPlayer::uncache(g_bgm_file);
    g_bgm_id = INVALID_AUDIO_ID;
    g_bgm_file.clear();
}

}  // namespace

void playMusicGame() {
    if (!kiv_hasMusic) {
        return;
    }
    const char* next = kiv_isHomeScreen ? kHomeMusicFile : kGameMusicFile;
    if (g_bgm_id != INVALID_AUDIO_ID) {
        if (g_bgm_file == next) {
            // The same track again (it ended, or the next screen plays it too): it stays in
            // the cache, so restarting it neither reads nor decodes the file again.
            engine::AudioPlayer::stop(g_bgm_id);
            g_bgm_id = INVALID_AUDIO_ID;
        } else {
            dropTrack();
        }
    }
    g_bgm_file = next;
    g_bgm_id = engine::AudioPlayer::play(g_bgm_file, false, 1.0f);
    if (g_bgm_id == INVALID_AUDIO_ID) {
        // Nothing plays: keep the stopped state whole, so a later call starts cleanly.
        g_bgm_file.clear();
        return;
    }
    engine::AudioPlayer::setFinishCallback(g_bgm_id,
                                           [](int, const std::string&) { playMusicGame(); });
}

void stopMusicGame() {
    if (g_bgm_id != INVALID_AUDIO_ID) {
        dropTrack();
    }
}

void pauseMusicGame() {
    if (g_bgm_id != INVALID_AUDIO_ID) {
        engine::AudioPlayer::pause(g_bgm_id);
    }
}

void resumeMusicGame() {
    if (g_bgm_id != INVALID_AUDIO_ID) {
        engine::AudioPlayer::resume(g_bgm_id);
    }
}
