// The continue offer: after the lost shake it shows the score, the best and the coins and
// offers to remove a tile or swap two, for coins at the booster's price or, when they fall
// short, for a rewarded video; either way leads into the booster's mode. Closing it opens the
// game-over dialog.

#include <memory>

#include "audio/audio.h"
#include "base/inspector.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/dialogs/dialog_font.h"
#include "game/game_scene.h"
#include "game/game_sounds.h"
#include "kalimo/ads/ads_manager.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/number_text.h"
#include "rules/plom_define.h"

namespace {

// Builds the dialog of a lost board once, hidden, and later shows or hides it as a whole.
// showContinue fills in the numbers and lets updateContinueBotButtonStatus choose between price
// and video badge for each booster. The button handlers then close the dialog and enter a booster
// mode directly, or go through videoOffer first when the coins fall short. Nothing is charged
// here: the booster modes pay when they are carried out, and freeRemove or freeSwap marks a
// rewarded one. Hiding the dialog leaves kiv_stateGame alone, so whoever closes it has to set the
// next state.
constexpr std::int32_t kSoundGameOver = 28;

void setText(engine::Label* label, std::int64_t value) {
    if (label != nullptr) {
        label->setString(cvtInt2CharCurScore(value));
    }
}

void show(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

// showContinue reaches the nodes only through this list, so a picture added to the dialog has to
// be added here too, or it would not be hidden with the rest. The array size has to grow with it.
std::array<engine::Node*, 18> ContinueOffer::all() const {
    return {continueBlocker,
            continuePanel,
            continueTitle,
            continueCup,
            continueScoreLabel,
            continueBestLabel,
            continueCoinIcon,
            continueCoinLabel,
            continueCloseButton,
            continueVideoPicture,
            continueRemoveButton,
            continueSwapButton,
            continueRemoveCoinIcon,
            continueRemovePriceLabel,
            continueRemoveVideoBadge,
            continueSwapVideoBadge,
            continueSwapCoinIcon,
            continueSwapPriceLabel};
}

// Each name matches its field, so the inspector's names stay in step with the struct.
void ContinueOffer::registerWith(inspect::Registry& r) {
    r.item("continueBlocker", continueBlocker);
    r.item("continuePanel", continuePanel);
    r.item("continueTitle", continueTitle);
    r.item("continueCup", continueCup);
    r.item("continueScoreLabel", continueScoreLabel);
    r.item("continueBestLabel", continueBestLabel);
    r.item("continueCoinIcon", continueCoinIcon);
    r.item("continueCoinLabel", continueCoinLabel);
    r.item("continueCloseButton", continueCloseButton);
    r.item("continueVideoPicture", continueVideoPicture);
    r.item("continueRemoveButton", continueRemoveButton);
    r.item("continueSwapButton", continueSwapButton);
    r.item("continueRemoveCoinIcon", continueRemoveCoinIcon);
    r.item("continueRemovePriceLabel", continueRemovePriceLabel);
    r.item("continueRemoveVideoBadge", continueRemoveVideoBadge);
    r.item("continueSwapVideoBadge", continueSwapVideoBadge);
    r.item("continueSwapCoinIcon", continueSwapCoinIcon);
    r.item("continueSwapPriceLabel", continueSwapPriceLabel);
}

void GAME2VEXMORGame::createContinue() {
    ContinueOffer& d = continueOffer;
    const float s = board.designScale;
    const float ws = kiv_wSlot;
    const float cx = board.centerX;
    // Positions below are offsets from this centre in slot widths, so the layout grows with the
    // board; sizes follow designScale instead.
    const float cy = dialogCenterY - 0.4f * ws;
    // The null handler makes makeItem leave the callback empty, so these pictures do nothing when
    // pressed.
    auto picture = [&](const std::string& path, engine::Vec2 at, float scale) {
        return addChild(makeItem(path, path, at, scale, nullptr), 1);
    };
    // The "0" is a placeholder that showContinue replaces before the label is seen.
    auto label = [this](float size, engine::Color colour, engine::Vec2 at) {
        auto made = engine::Label::create("0", kDialogFont, size);
        made->setTextColor(colour);
        made->setPosition(at);
        return addChild(std::move(made), 1);
    };

    d.continueBlocker = addBlocker(10.0f * s);
    d.continuePanel = picture(getImgGame(463), {cx, cy}, s);
    d.continueTitle = picture(getImgGame(431), {cx, cy + 3.0f * ws}, 0.8f * s);
    d.continueCup = picture(getImgGame(428), {cx, cy + 1.5f * ws}, 0.8f * s);
    d.continueScoreLabel = label(72.0f * s, {0, 255, 0, 255}, {cx - 2.1f * ws, cy + 1.5f * ws});
    d.continueBestLabel = label(72.0f * s, {255, 255, 0, 255}, {cx + 2.1f * ws, cy + 1.5f * ws});
    d.continueCoinIcon = picture(getImgGame(427), {cx - 0.7f * ws, cy - 0.1f * ws}, 1.4f * s);
    d.continueCoinLabel = label(56.0f * s, engine::WHITE, {cx + 0.2f * ws, cy - 0.1f * ws});
    // The close button, the video picture and the two boosters share one menu, which owns them;
    // the dialog keeps only plain pointers.
    auto menu = engine::Menu::create();
    d.continueCloseButton = menu->addChild(makeItem(getImgWatchAnAds(422), getImgWatchAnAds(423),
                                                    {cx + 3.56f * ws, cy + 4.2f * ws}, 1.2f * s,
                                                    &GAME2VEXMORGame::onContinueClose));
    d.continueVideoPicture = menu->addChild(makeItem(
        getImgGame(451), getImgGame(451), {cx, cy - 1.2f * ws}, s, &GAME2VEXMORGame::onNone));
    d.continueRemoveButton = menu->addChild(makeItem(imgBoosterButtons[0], imgBoosterButtons[1],
                                                     {cx - 1.8f * ws, cy - 2.4f * ws}, s,
                                                     &GAME2VEXMORGame::onContinueRemove));
    d.continueSwapButton = menu->addChild(makeItem(imgBoosterButtons[3], imgBoosterButtons[4],
                                                   {cx + 1.8f * ws, cy - 2.4f * ws}, s,
                                                   &GAME2VEXMORGame::onContinueSwap));
    addChild(std::move(menu), 1);
    d.continueRemoveCoinIcon = picture(getImgGame(427), {cx - 2.1f * ws, cy - 3.4f * ws}, 0.9f * s);
    d.continueRemovePriceLabel = label(30.0f * s, engine::WHITE, {cx - 1.5f * ws, cy - 3.4f * ws});
    // The badge lies over the price: with a slot of 100 they sit at the same x, 20 units apart in
    // height. Only one of the two may be visible, which updateContinueBotButtonStatus sees to.
    d.continueRemoveVideoBadge = picture(getImgGame(472), {cx - 1.5f * ws, cy - 3.2f * ws}, s);
    d.continueSwapVideoBadge = picture(getImgGame(472), {cx + 1.5f * ws, cy - 3.2f * ws}, s);
    d.continueSwapCoinIcon = picture(getImgGame(427), {cx + 1.5f * ws, cy - 3.4f * ws}, 0.9f * s);
    d.continueSwapPriceLabel = label(30.0f * s, engine::WHITE, {cx + 2.1f * ws, cy - 3.4f * ws});
    // Hiding returns early, so building the dialog changes neither the state nor the music.
    showContinue(false);
}

void GAME2VEXMORGame::showContinue(bool visible) {
    // Showing first turns on everything, badges included; the button update further down then
    // hides what does not apply, so it has to come after this loop.
    for (engine::Node* node : continueOffer.all()) {
        show(node, visible);
    }
    if (!visible) {
        return;
    }
    // The best is raised before the labels are written, so a new record shows in both: a score of
    // 500 over a best of 420 gives 500 twice.
    if (kiv_best < kiv_score) {
        kiv_best = kiv_score;
    }
    const ContinueOffer& d = continueOffer;
    setText(d.continueScoreLabel, kiv_score);
    setText(d.continueBestLabel, kiv_best);
    setText(d.continueCoinLabel, kiv_coin);
    setText(d.continueRemovePriceLabel, kiv_coinValue1Remove);
    setText(d.continueSwapPriceLabel, kiv_coinValue3Swap);
    updateContinueBotButtonStatus();
    kiv_stateGame = kStateContinueOpen;
    stopMusicGame();
}

// Readiness is read once per call, so a video that loads later changes the buttons only at the
// next call.
void GAME2VEXMORGame::updateContinueBotButtonStatus() {
    AdsManager* ads = AdsManager::getInstance();
    const bool ready = ads != nullptr && ads->isVideoReady();
    const ContinueOffer& d = continueOffer;
    struct Side {
        engine::MenuItem* button;
        engine::MenuItem* badge;
        engine::MenuItem* coinIcon;
        engine::Label* price;
        std::int64_t cost;
        // Index of the booster's first picture: +0 and +1 are the normal and pressed pair, +2 the
        // inactive one. An inactive swap button therefore uses picture 5 for both.
        std::size_t normal;
    };
    const Side sides[] = {
        {d.continueRemoveButton, d.continueRemoveVideoBadge, d.continueRemoveCoinIcon,
         d.continueRemovePriceLabel, kiv_coinValue1Remove, 0},
        {d.continueSwapButton, d.continueSwapVideoBadge, d.continueSwapCoinIcon,
         d.continueSwapPriceLabel, kiv_coinValue3Swap, 3},
    };
    for (const Side& side : sides) {
        const bool enough = kiv_coin >= side.cost;
        // A video is offered only for a price the coins cannot meet. With 50 coins, prices of 40
        // and 60 and a video ready, remove shows its price and swap shows the badge.
        const bool offerVideo = kiv_canUseVideoAds && !enough && ready;
        const bool active = enough || offerVideo;
        setNewImgKIV(side.button, imgBoosterButtons[side.normal + (active ? 0 : 2)],
                     imgBoosterButtons[side.normal + (active ? 1 : 2)]);
        show(side.badge, offerVideo);
        // Without video ads the badge is never shown, so the coin icon and price simply stay
        // visible from showContinue.
        if (kiv_canUseVideoAds) {
            show(side.coinIcon, !offerVideo);
            show(side.price, !offerVideo);
        }
    }
}

void GAME2VEXMORGame::onContinueRemove(engine::MenuItem* /*sender*/) {
    if (kiv_coin < kiv_coinValue1Remove) {
        if (kiv_canUseVideoAds) {
            playSoundGame(kSoundClick);
            // When no video is ready the offer does nothing, and the dialog stays open.
            onContinueRemove_byVideo();
        } else {
            playSoundGame(kSoundMiss);
        }
        return;
    }
    playSoundGame(kSoundUp);
    showContinue(false);
    // The mode is entered directly because doRemove accepts only the play and choosing states, and
    // the state here is still the open dialog. The price is taken when a tile is touched.
    enterRemoveMode();
}

void GAME2VEXMORGame::onContinueSwap(engine::MenuItem* /*sender*/) {
    if (kiv_coin < kiv_coinValue3Swap) {
        if (kiv_canUseVideoAds) {
            playSoundGame(kSoundClick);
            onContinueSwap_byVideo();
        } else {
            playSoundGame(kSoundMiss);
        }
        return;
    }
    playSoundGame(kSoundUp);
    showContinue(false);
    // enterSwapMode does not reset the tick counter, unlike enterRemoveMode, so it is done here.
    tickCounter = 0;
    enterSwapMode();
}

void GAME2VEXMORGame::onContinueRemove_byVideo() {
    // The dialog stays open during the video. The grant runs only if the reward was earned, after
    // the menus and the per-frame step are back on; otherwise the player returns to the same
    // choice.
    videoOffer.offer(*this, [this] { doContinueRemove_byVideo(); });
}

void GAME2VEXMORGame::onContinueSwap_byVideo() {
    videoOffer.offer(*this, [this] { doContinueSwap_byVideo(); });
}

void GAME2VEXMORGame::doContinueRemove_byVideo() {
    showContinue(false);
    enterRemoveMode();
    // Entering the mode does not touch the flag, so it may be set afterwards; it is handed to
    // payForBooster at the tile touch.
    freeRemove = true;
}

void GAME2VEXMORGame::doContinueSwap_byVideo() {
    showContinue(false);
    tickCounter = 0;
    enterSwapMode();
    freeSwap = true;
}

void GAME2VEXMORGame::onContinueClose(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundGameOver);
    showContinue(false);
    stopMusicGame();
    // The counter restarts together with the state change, so the game-over opening begins from
    // tick 0.
    tickCounter = 0;
    kiv_stateGame = kStateGameOverOpening;
}
