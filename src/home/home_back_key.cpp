// The back key: closes what is open, and on the menu asks to be pressed twice to quit,
// with a trembling notice that hides itself after 0.8 s of home-tick time.
#include <cstdlib>

#include "engine/director.h"
#include "engine/menu.h"
#include "home/home_nodes.h"
#include "home/home_scene.h"
#include "resources/image_tables.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

void GAME2VEXMORHome::createQuit() {
    const float W = kiv_scrWidth;
    const float s = kiv_scrWidth / 800.0f;
    backAgainBg = addChild(home_nodes::picture(getImgHome(75), {W / 2.0f, toastY}, s), 1);
    backAgainBg->setVisible(false);
    backAgainText = addChild(home_nodes::picture(getImgHome(23), {W / 2.0f, toastY}, s), 1);
    backAgainText->setVisible(false);
}

void GAME2VEXMORHome::onKeyBackClicked() {
    switch (homeState) {
        case kHomeMenu:
            backArmedTime = 0.0f;
            if (backArmed) {
                quitGame();
            } else {
                armBackNotice();
            }
            break;
        case kHomeOptions:
            onCloseOption(nullptr);
            break;
        case kHomeWheel:
            onLuckyWheel_close(nullptr);
            break;
        default:
            // The coin burst and its flight cannot be interrupted.
            break;
    }
}

void GAME2VEXMORHome::armBackNotice() {
    backArmed = true;
    backAgainText->setPosition(kiv_scrWidth / 2.0f, toastY);
    backAgainBg->setVisible(true);
    backAgainText->setVisible(true);
}

void GAME2VEXMORHome::quitGame() {
    saveKIV();
    engine::Director::instance().end();
}

void GAME2VEXMORHome::tickBackNotice(float dt) {
    if (!backArmed) {
        return;
    }
    backArmedTime += dt;
    if (backArmedTime <= kBackArmedSeconds) {
        const auto jx = static_cast<float>(std::rand() % 3 - 1);
        const auto jy = static_cast<float>(std::rand() % 3 - 1);
        backAgainText->setPosition(kiv_scrWidth / 2.0f + jx, toastY + jy);
        return;
    }
    backAgainBg->setVisible(false);
    backAgainText->setVisible(false);
    backArmed = false;
}
