// The names scripts and the state dump see for the boosters' and dialogs' fields and pictures.

#include "audio/audio.h"
#include "base/inspector.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "game/game_scene.h"

void GAME2VEXMORGame::registerBoosterAndDialogFields(inspect::Registry& r) {
    r.value("videoWaiting", [this] { return videoOffer.isWaiting(); });
    // Whether the per-frame step runs (a video or an interstitial on screen stops it).
    r.value("stepRunning",
            [this] { return engine::Director::instance().scheduler().isUpdateScheduled(this); });
    r.value("musicPlaying", [] {
        return g_bgm_id != INVALID_AUDIO_ID && engine::AudioPlayer::isPlaying(g_bgm_id);
    });
    r.field("removeBurstActive", removeBurstActive);
    r.field("removeBurstStep", removeBurstStep);
    pauseDialog.registerWith(r);
    continueOffer.registerWith(r);
    gameOver.registerWith(r);
}
