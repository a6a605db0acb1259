// The pause dialog: opening it (pause button, home key, back key in play) saves the game
// with every point earned so far and stops the music; its buttons slide in from the right
// one group after another, and slide out again before play resumes, a new game is shown or
// the home screen is opened. Also the sound and music switches.

#include <memory>

#include "audio/audio.h"
#include "base/inspector.h"
#include "base/scene_flow.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "game/game_sounds.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"
#include "rules/search.h"

namespace {

constexpr std::int32_t kSoundPause = 5;
constexpr std::int32_t kGroupHome = 0;
constexpr std::int32_t kGroupResume = 1;
constexpr std::int32_t kGroupNewGame = 2;
constexpr std::int32_t kGroupSwitches = 3;
constexpr std::int32_t kGroupTop = 4;
// Group g of the opening slide moves left a slot a tick at t = 4 + g .. 15 + g and right half
// a slot at 16 + g .. 19 + g; the closing slide moves left half a slot at 1 + g .. 4 + g and
// right a slot at 5 + g .. 16 + g.
constexpr std::int32_t kPauseShowAt = 2;
constexpr std::int32_t kPauseOpenLeftFrom = 4;
constexpr std::int32_t kPauseOpenRightFrom = 16;
constexpr std::int32_t kPauseOpenRightTo = 19;
constexpr std::int32_t kPauseOpenDoneTick = 25;
constexpr std::int32_t kPauseCloseLeftFrom = 1;
constexpr std::int32_t kPauseCloseRightFrom = 5;
constexpr std::int32_t kPauseCloseRightTo = 16;
constexpr std::int32_t kPauseCloseDoneTick = 22;

void setPair(engine::MenuItem* item, const std::string& normal, const std::string& pressed) {
    setNewImgKIV(item, normal, pressed);
}

}  // namespace

std::array<engine::MenuItem*, 9> PauseDialog::all() const {
    return {pauseBlocker,       pausePanel,        pauseCloseButton,
            pauseTitle,         pauseSoundButton,  pauseMusicButton,
            pauseNewGameButton, pauseResumeButton, pauseHomeButton};
}

void PauseDialog::registerWith(inspect::Registry& r) {
    r.item("pauseBlocker", pauseBlocker);
    r.item("pausePanel", pausePanel);
    r.item("pauseCloseButton", pauseCloseButton);
    r.item("pauseTitle", pauseTitle);
    r.item("pauseSoundButton", pauseSoundButton);
    r.item("pauseMusicButton", pauseMusicButton);
    r.item("pauseNewGameButton", pauseNewGameButton);
    r.item("pauseResumeButton", pauseResumeButton);
    r.item("pauseHomeButton", pauseHomeButton);
}

void GAME2VEXMORGame::createPause() {
    PauseDialog& d = pauseDialog;
    const float s = board.designScale;
    const float r = kiv_rateScale;
    const float cx = board.centerX;
    const float cy = dialogCenterY;
    // Every picture is made hidden; the opening slide shows them.
    auto item = [this](const std::string& normal, const std::string& pressed, engine::Vec2 at,
                       float scale, ItemHandler handler) {
        auto made = makeItem(normal, pressed, at, scale, handler);
        made->setVisible(false);
        return made;
    };

    d.pauseBlocker = addBlocker(10.0f * s);
    d.pauseBlocker->setVisible(false);
    d.pausePanel = addChild(item(getImgGame(23), getImgGame(23), {cx, cy}, s, nullptr), 1);

    auto menu = engine::Menu::create();
    d.pauseCloseButton = menu->addChild(item(getImgWatchAnAds(422), getImgWatchAnAds(423),
                                             {cx + 320.0f * r, cy + 330.0f * r}, s,
                                             &GAME2VEXMORGame::onPauseResume));
    d.pauseTitle =
        addChild(item(getImgGame(383), getImgGame(383), {cx, cy + 240.0f * r}, s, nullptr), 1);
    d.pauseSoundButton =
        menu->addChild(item(imgSoundMusic[0], imgSoundMusic[1], {cx - 150.0f * r, cy + 120.0f * r},
                            s, &GAME2VEXMORGame::onSound));
    d.pauseMusicButton =
        menu->addChild(item(imgSoundMusic[4], imgSoundMusic[5], {cx + 150.0f * r, cy + 120.0f * r},
                            s, &GAME2VEXMORGame::onMusic));
    d.pauseNewGameButton = menu->addChild(
        item(getImgGame(5), getImgGame(6), {cx, cy}, s, &GAME2VEXMORGame::onPauseNewgame));
    d.pauseResumeButton =
        menu->addChild(item(getImgGame(379), getImgGame(380), {cx, cy - 120.0f * r}, s,
                            &GAME2VEXMORGame::onPauseResume));
    d.pauseHomeButton = menu->addChild(item(getImgGame(381), getImgGame(382), {cx, cy - 240.0f * r},
                                            s, &GAME2VEXMORGame::onPauseQuit));
    addChild(std::move(menu), 1);

    d.slide.items = {{
        {d.pauseCloseButton, kGroupTop, {}},
        {d.pauseTitle, kGroupTop, {}},
        {d.pauseSoundButton, kGroupSwitches, {}},
        {d.pauseMusicButton, kGroupSwitches, {}},
        {d.pauseNewGameButton, kGroupNewGame, {}},
        {d.pauseResumeButton, kGroupResume, {}},
        {d.pauseHomeButton, kGroupHome, {}},
    }};
    updatexyPause(kiv_scrWidth);
    d.slide.rememberWaiting();
}

void GAME2VEXMORGame::updatexyPause(float dx) {
    for (std::int32_t g = 0; g < kPauseGroupCount; ++g) {
        pauseDialog.slide.moveGroup(g, dx);
    }
}

void GAME2VEXMORGame::showPause(bool show) {
    for (engine::MenuItem* item : pauseDialog.all()) {
        if (item != nullptr) {
            item->setVisible(show);
        }
    }
    if (!show) {
        return;
    }
    setPair(pauseDialog.pauseSoundButton, imgSoundMusic[kiv_hasSound ? 0 : 2],
            imgSoundMusic[kiv_hasSound ? 1 : 3]);
    setPair(pauseDialog.pauseMusicButton, imgSoundMusic[kiv_hasMusic ? 4 : 6],
            imgSoundMusic[kiv_hasMusic ? 5 : 7]);
}

void GAME2VEXMORGame::creditPendingScore() {
    board.creditScorePopups();
    if (kiv_score < kiv_scoreNew) {
        kiv_score = kiv_scoreNew;
        updateScoreLabel();
    }
    if (kiv_best < kiv_score) {
        kiv_best = kiv_score;
        updateBestLabel();
    }
}

void GAME2VEXMORGame::onPause() {
    if (videoOffer.isWaiting()) {
        return;
    }
    if (kiv_stateGame != kStatePlay && kiv_stateGame != kStateRemoveChoose) {
        return;
    }
    freeRemove = false;
    // The save below writes the shown score: points still counting up (or still flying as
    // pop-ups) are put into it first, or going home now would lose them.
    creditPendingScore();
    if (kiv_stateGame == kStateRemoveChoose) {
        clearRemoveMode();
    }
    saveKIV();
    movesSinceSave = 0;
    kiv_stateGame = kStatePauseOpening;
    tickCounter = 0;
    playSoundGame(kSoundPause);
    stopMusicGame();
}

void GAME2VEXMORGame::doingPauseShow(std::int32_t t) {
    if (t == kPauseShowAt) {
        showPause(true);
    }
    const float ws = kiv_wSlot;
    for (std::int32_t g = 0; g < kPauseGroupCount; ++g) {
        if (t >= kPauseOpenLeftFrom + g && t < kPauseOpenRightFrom + g) {
            pauseDialog.slide.moveGroup(g, -ws);
        } else if (t >= kPauseOpenRightFrom + g && t <= kPauseOpenRightTo + g) {
            pauseDialog.slide.moveGroup(g, kiv_1part2Slot);
        }
    }
    if (tickCounter >= kPauseOpenDoneTick) {
        kiv_stateGame = kStatePauseOpen;
    }
}

void GAME2VEXMORGame::doingPauseClose(std::int32_t t) {
    const float ws = kiv_wSlot;
    for (std::int32_t g = 0; g < kPauseGroupCount; ++g) {
        if (t >= kPauseCloseLeftFrom + g && t < kPauseCloseRightFrom + g) {
            pauseDialog.slide.moveGroup(g, -kiv_1part2Slot);
        } else if (t >= kPauseCloseRightFrom + g && t <= kPauseCloseRightTo + g) {
            pauseDialog.slide.moveGroup(g, ws);
        }
    }
    if (tickCounter < kPauseCloseDoneTick) {
        return;
    }
    showPause(false);
    // A closing slide started from the middle of the opening one ends elsewhere; the next
    // opening starts from the waiting places.
    pauseDialog.slide.putAway();
    kiv_stateGame = kStatePlay;
    if (quitToHome) {
        quitToHome = false;
        scene_flow::replaceWith(scene_flow::SceneId::Home);
        return;
    }
    playMusicGame();
    if (startNewGame) {
        startNewGame = false;
        kiv_stateGame = kStateNewGameShow;
        tickCounter = 0;
        return;
    }
    if (checkLost()) {
        enterLostShake();
    }
}

void GAME2VEXMORGame::onPauseResume(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundClick);
    kiv_stateGame = kStatePauseClosing;
    tickCounter = 0;
}

void GAME2VEXMORGame::onPauseNewgame(engine::MenuItem* sender) {
    onPauseResume(sender);
    startNewGame = true;
}

void GAME2VEXMORGame::onPauseQuit(engine::MenuItem* sender) {
    onPauseResume(sender);
    quitToHome = true;
}

void GAME2VEXMORGame::onSound(engine::MenuItem* /*sender*/) {
    kiv_hasSound = !kiv_hasSound;
    // Switching on clicks with the new setting; switching off is silent.
    playSoundGame(kSoundClick);
    setPair(pauseDialog.pauseSoundButton, imgSoundMusic[kiv_hasSound ? 0 : 2],
            imgSoundMusic[kiv_hasSound ? 1 : 3]);
    saveKIV();
}

void GAME2VEXMORGame::onMusic(engine::MenuItem* /*sender*/) {
    kiv_hasMusic = !kiv_hasMusic;
    setPair(pauseDialog.pauseMusicButton, imgSoundMusic[kiv_hasMusic ? 4 : 6],
            imgSoundMusic[kiv_hasMusic ? 5 : 7]);
    if (kiv_hasMusic) {
        playMusicGame();
    } else {
        stopMusicGame();
    }
    saveKIV();
}

void GAME2VEXMORGame::onNone(engine::MenuItem* /*sender*/) {}

void GAME2VEXMORGame::onKeyBackClicked() {
    if (videoOffer.isWaiting()) {
        return;
    }
    switch (kiv_stateGame) {
        case kStatePlay:
        case kStateSwapChoose:
        case kStateRemoveChoose:
            onPause();
            break;
        case kStatePauseOpen:
            onPauseQuit(nullptr);
            break;
        case kStateGameOverOpen:
            onGameOverNewgame(nullptr);
            break;
        case kStateContinueOpen:
            onContinueClose(nullptr);
            break;
        default:
            break;
    }
}
