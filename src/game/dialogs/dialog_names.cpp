// The names scripts and the state dump see for the boosters' and dialogs' fields and pictures.

#include "base/inspector.h"
#include "engine/director.h"
#include "game/game_scene.h"

void GAME2VEXMORGame::registerBoosterAndDialogFields(inspect::Registry& r) {
    r.value("videoWaiting", [this] { return videoOffer.isWaiting(); });
    // Whether the per-frame step runs (a video or an interstitial on screen stops it).
    r.value("stepRunning",
            [this] { return engine::Director::instance().scheduler().isUpdateScheduled(this); });
    r.field("removeBurstActive", removeBurstActive);
    r.field("removeBurstStep", removeBurstStep);
    pauseDialog.registerWith(r);
    continueOffer.registerWith(r);
    gameOver.registerWith(r);
}
