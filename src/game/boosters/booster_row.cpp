// The booster row: the two priced buttons (remove, swap) with their prices, coin icons and
// video badges, the free hint and background buttons beyond the screen's edges, and the look
// of the priced buttons by coins and video.

#include <memory>

#include "audio/audio.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "game/game_sounds.h"
#include "kalimo/ads/ads_manager.h"
#include "resources/image_tables.h"
#include "resources/menu_images.h"
#include "rules/number_text.h"
#include "rules/plom_define.h"

namespace {

constexpr const char* kPriceFont = "Arial";
constexpr std::int32_t kSoundChangeBg = 25;
// Added to a booster's price after each paid use: a price of 100 becomes 120, then 140.
constexpr std::int64_t kPriceRise = 20;

engine::MenuItem* addPicture(engine::Node& layer, const std::string& path, engine::Vec2 at,
                             float scale, bool visible = true) {
    auto item = engine::MenuItem::create(path, path);
    item->setPosition(at);
    item->setScale(scale);
    item->setVisible(visible);
    // Ownership passes to the layer, so the pointer kept by the scene is only a reference to a
    // child.
    return layer.addChild(std::move(item), 1);
}

engine::Label* addPrice(engine::Node& layer, std::int64_t price, float size, engine::Vec2 at) {
    auto label = engine::Label::create(cvtInt2CharCurScore(price), kPriceFont, size);
    label->setTextColor(engine::WHITE);
    label->setPosition(at);
    return layer.addChild(std::move(label), 1);
}

bool videoReady() {
    AdsManager* ads = AdsManager::getInstance();
    // No ads manager counts as no video, so the buttons then depend on coins alone.
    return ads != nullptr && ads->isVideoReady();
}

}  // namespace

// Needs the board's designScale and markRowY, the slot width, the screen width, both prices and
// the button picture paths beforehand, since every position, label and picture here comes from
// them.
void GAME2VEXMORGame::createBot() {
    const float s = board.designScale;
    const float ws = kiv_wSlot;
    const float y = board.markRowY;
    // The two priced buttons mirror each other: on a screen 750 wide with slots of 100, they stand
    // at x 220 and 530.
    const float removeX = 2.2f * ws;
    const float swapX = kiv_scrWidth - 2.2f * ws;

    auto menu = engine::Menu::create();
    removeButton = menu->addChild(makeItem(imgBoosterButtons[0], imgBoosterButtons[1], {removeX, y},
                                           s, &GAME2VEXMORGame::onRemove));
    swapButton = menu->addChild(makeItem(imgBoosterButtons[3], imgBoosterButtons[4], {swapX, y}, s,
                                         &GAME2VEXMORGame::onSwap));
    // Its centre lies 25 design units past the right edge, and the hint button's equally far past
    // the left one.
    changeBgButton =
        menu->addChild(makeItem(getImgGame(21), getImgGame(22), {kiv_scrWidth + 25.0f * s, y},
                                1.2f * s, &GAME2VEXMORGame::onChangeBg));
    hintButton = menu->addChild(makeItem(getImgGame(409), getImgGame(410), {-25.0f * s, y},
                                         1.2f * s, &GAME2VEXMORGame::onHint));
    // The menu is handed over here. The button pointers taken above stay usable because the items
    // belong to the menu, not to this local variable.
    addChild(std::move(menu), 1);

    const std::string badge = getImgGame(472);
    const std::string coin = getImgGame(427);
    // The badge takes the place of the coin icon and price under its button, so it starts hidden
    // and updateBotButtonStatus shows one or the other.
    removeVideoBadge = addPicture(*this, badge, {removeX + 40.0f * s, y - 60.0f * s}, s, false);
    swapVideoBadge = addPicture(*this, badge, {swapX - 40.0f * s, y - 60.0f * s}, s, false);
    removeCoinIcon = addPicture(*this, coin, {removeX + 25.0f * s, y - 66.0f * s}, 0.8f * s);
    removePriceLabel =
        addPrice(*this, kiv_coinValue1Remove, 32.0f * s, {removeX + 65.0f * s, y - 66.0f * s});
    swapPriceLabel =
        addPrice(*this, kiv_coinValue3Swap, 32.0f * s, {swapX - 25.0f * s, y - 66.0f * s});
    // The offsets are not mirrored here: the coin goes at -65 and the price at -25, so the coin
    // stands left of the price on both sides.
    swapCoinIcon = addPicture(*this, coin, {swapX - 65.0f * s, y - 66.0f * s}, 0.8f * s);
    // Comes last because it reads the buttons, badges, icons and labels created above.
    updateBotButtonStatus();
}

// The flag and the price are references, so the caller's own variables change. Coins are not
// compared with the price here, so that has to be settled before the call.
void GAME2VEXMORGame::payForBooster(bool& free, std::int64_t& price, engine::Label* priceLabel) {
    if (!free) {
        // The old price is charged before it rises: with 300 coins and a price of 100, 200 coins
        // remain and the next use costs 120.
        kiv_coin -= price;
        price += kPriceRise;
        updateCoinLabel();
        if (priceLabel != nullptr) {
            priceLabel->setString(cvtInt2CharCurScore(price));
        }
    }
    // A free use is spent once and leaves both coins and price as they were.
    free = false;
    // Coins or a price may have changed, which can alter the look of both buttons, not just the
    // one used.
    updateBotButtonStatus();
}

void GAME2VEXMORGame::updateBotButtonStatus() {
    struct Side {
        engine::MenuItem* button;
        engine::MenuItem* badge;
        engine::MenuItem* coinIcon;
        engine::Label* price;
        std::int64_t cost;
        // References to the scene's paths avoid copying six strings per call; a Side must not
        // outlive this method.
        const std::string& normal;
        const std::string& pressed;
        const std::string& disabled;
    };
    const Side sides[] = {
        {removeButton, removeVideoBadge, removeCoinIcon, removePriceLabel, kiv_coinValue1Remove,
         imgBoosterButtons[0], imgBoosterButtons[1], imgBoosterButtons[2]},
        {swapButton, swapVideoBadge, swapCoinIcon, swapPriceLabel, kiv_coinValue3Swap,
         imgBoosterButtons[3], imgBoosterButtons[4], imgBoosterButtons[5]},
    };
    for (const Side& side : sides) {
        // Having exactly the price is enough.
        const bool enough = kiv_coin >= side.cost;
        // Without video ads only the button pictures follow the coins; badge, coin icon and price
        // keep their present visibility.
        if (!kiv_canUseVideoAds) {
            setNewImgKIV(side.button, enough ? side.normal : side.disabled,
                         enough ? side.pressed : side.disabled);
            continue;
        }
        // The ads manager is asked only when coins fall short. With a cost of 120, 150 coins show
        // the price, while 80 coins show the badge if a video is ready and the disabled picture
        // with the price if not.
        const bool offerVideo = !enough && videoReady();
        const bool active = enough || offerVideo;
        setNewImgKIV(side.button, active ? side.normal : side.disabled,
                     active ? side.pressed : side.disabled);
        if (side.badge != nullptr) {
            side.badge->setVisible(offerVideo);
        }
        if (side.coinIcon != nullptr) {
            side.coinIcon->setVisible(!offerVideo);
        }
        if (side.price != nullptr) {
            side.price->setVisible(!offerVideo);
        }
    }
}

void GAME2VEXMORGame::onHint(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundClick);
    // The hint's own search, skipping empty slots: during a merge the emptied slots are
    // connected zeros, which are no move.
    shuffleSlotOrder();
    for (std::int32_t k = 0; k < PLOMDefine::SLOTS; ++k) {
        const std::int32_t r = slotOrderRows[k];
        const std::int32_t c = slotOrderCols[k];
        // The value test comes first so that getHint is not started from an emptied slot.
        if (kiv_arrPlom_current[r][c] == 0 || !getHint(r, c)) {
            continue;
        }
        // A successful getHint leaves the move's three slots in hintRows and hintCols, and each
        // one pulses in its own value's colour picture.
        for (std::int32_t i = 0; i < 3; ++i) {
            const engine::Vec2 at = board.slotCenter(hintRows[i], hintCols[i]);
            board.setupEffectCircleBg(at.x, at.y, kiv_arrPlom_current[hintRows[i]][hintCols[i]]);
        }
        // One move per press is enough. If the scan finds none, the press has no effect beyond its
        // click and the reshuffled slot order.
        return;
    }
}

void GAME2VEXMORGame::onChangeBg(engine::MenuItem* /*sender*/) {
    playSoundGame(kSoundChangeBg);
    // Steps to the next background and wraps around; a style out of range also restarts at 0. With
    // five backgrounds, 3 gives 4, while 4, -1 and 9 give 0, so the index below stays under the
    // count.
    kiv_style = kiv_style < 0 || kiv_style >= PLOMDefine::BACKGROUND_COUNT - 1 ? 0 : kiv_style + 1;
    const std::string& path = imgBgKIV[static_cast<std::size_t>(kiv_style)];
    setNewImgKIV(background, path, path);
}

void GAME2VEXMORGame::setMenusEnabled(bool enabled) {
    for (engine::Node* child : getChildren()) {
        // Only menus directly under the scene are switched: the cast gives null for other
        // children, and menus nested deeper are not visited.
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            menu->setEnabled(enabled);
        }
    }
}
