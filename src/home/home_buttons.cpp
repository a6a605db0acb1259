// The main menu's buttons: play (the tutorial the first time, otherwise the game after ten
// home ticks), the leaderboard and the background change.
#include "audio/audio.h"
#include "base/scene_flow.h"
#include "engine/menu.h"
#include "engine/settings.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "platform/game_center.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

// The main menu answers only while it is the screen's state. Outside the dialogs (whose
// blockers cover it) that leaves the coins flying to the counter: opening the options or
// the wheel then, or the tutorial, would stop the flight and leave the prize unpaid.

void GAME2VEXMORHome::onPlay(engine::MenuItem* /*sender*/) {
    if (homeState != kHomeMenu) {
        return;
    }
    g_isFirstLaunch = false;
    if (kiv_showTuto) {
        openTutorial(26);
        return;
    }
    playSoundGame(26);
    stopMusicGame();
    playRequested = true;
    playWait = 0;
}

void GAME2VEXMORHome::openTutorial(std::int32_t sound) {
    engine::Settings::setBool("kiv_showTuto", false);
    playSoundGame(sound);
    stopMusicGame();
    // The tutorial ends by reloading the saved game; what changed since the last save
    // (wheel coins, spins, the background) must be in the file by then.
    saveKIV();
    scene_flow::replaceWith(scene_flow::SceneId::Tutorial);
}

void GAME2VEXMORHome::onTop10(engine::MenuItem* /*sender*/) {
    if (homeState != kHomeMenu) {
        return;
    }
    playSoundGame(34);
    if (GameCenter* center = GameCenter::getInstance()) {
        // The leaderboard takes a 32-bit score: the low 32 bits of the best.
        center->submitScore(static_cast<std::int32_t>(kiv_best));
        center->showLeaderBoard();
    }
}

void GAME2VEXMORHome::onChangeBg(engine::MenuItem* /*sender*/) {
    if (homeState != kHomeMenu) {
        return;
    }
    playSoundGame(25);
    kiv_style = kiv_style >= PLOMDefine::BACKGROUND_COUNT - 1 ? 0 : kiv_style + 1;
    const std::string& path = home_nodes::backgroundOfStyle(kiv_style);
    setNewImgKIV(homeBackground, path, path);
}
