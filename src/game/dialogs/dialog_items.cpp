// The pieces the dialogs and the booster row build their buttons from: a menu item that
// calls one of the scene's handlers, and the blocker under each dialog.

#include <memory>

#include "engine/menu.h"
#include "game/game_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"

std::unique_ptr<engine::MenuItem> GAME2VEXMORGame::makeItem(const std::string& normal,
                                                            const std::string& pressed,
                                                            engine::Vec2 at, float scale,
                                                            ItemHandler handler) {
    engine::MenuItem::Handler fire;
    if (handler != nullptr) {
        fire = [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); };
    }
    auto made = engine::MenuItem::create(normal, pressed, std::move(fire));
    made->setPosition(at);
    made->setScale(scale);
    return made;
}

engine::MenuItem* GAME2VEXMORGame::addBlocker(float scale) {
    auto menu = engine::Menu::create();
    engine::MenuItem* blocker = menu->addChild(makeItem(getImgGame(27), getImgGame(27),
                                                        {kiv_scrWidth / 2.0f, kiv_scrHeight / 2.0f},
                                                        scale, &GAME2VEXMORGame::onNone));
    addChild(std::move(menu), 1);
    return blocker;
}
