// The splash scene's construction, game data and logo animation.
#include "app/logo.h"

#include <string>
#include <string_view>
#include <vector>

#include "audio/audio.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/game_scene.h"
#include "home/home_scene.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"

std::unique_ptr<engine::Scene> Logo::scene() {
    return sceneWith<Logo>();
}

void Logo::preloadPictures() {
    const std::string pictures[] = {getImgLogo(1), getImgLogo(2)};
    engine::ImageCache::preload(pictures);
}

Logo::Logo() {
    // The splash never shows the banner.
    bannerPending = false;
    // Maps each start-up state to its step; a step moves on by writing currentState. DONE has no
    // entry, as no work is left by then. The lambdas hold this, which is sound because the table
    // is a member of the same object.
    stateHandlers = {
        {INIT, [this](float dt) { updateInit(dt); }},
        {CONFIG, [this](float dt) { updateConfig(dt); }},
        {CONSENT, [this](float dt) { updateConsent(dt); }},
        {ADS, [this](float dt) { updateAds(dt); }},
        {OTHERS, [this](float dt) { updateOthers(dt); }},
        {NEXT_SCENE, [this](float dt) { updateNextScene(dt); }},
    };
    inspect::Registry& r = inspector();
    r.field("currentState", currentState);
    r.field("readyForNextScene", readyForNextScene);
    r.item("circleItem", circleItem);
    r.item("lineItem", lineItem);
}

Logo::~Logo() = default;

bool Logo::init() {
    return engine::Layer::init();
}

void Logo::onEntryFinished() {
    SceneBase::onEntryFinished();
    // The order matters: myInit() reads kiv_showTuto, which preloadNextScenes() tests, and clears
    // readyForNextScene, which the animation later sets. createBg() must have made circleItem and
    // lineItem before startLogoAnimation() uses them.
    myInit();
    createBg();
    preloadNextScenes();
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onKeyPressed = [](int) {};
    keys->onKeyReleased = [](int) {};
    addKeyListener(std::move(keys));
    scheduleUpdate();
    startLogoAnimation();
}

void Logo::update(float dt) {
    runStateHandler(stateHandlers, static_cast<UpdateStates>(currentState), dt);
}

void Logo::myInit() {
    g_sdFolder = engine::FileUtils::writablePath();
    // The writable path ends with '/'; the saved game's path adds its own.
    if (g_sdFolder.size() > 1 && g_sdFolder.back() == '/') {
        // For example "/data/files/" becomes "/data/files". A path of just "/" is left alone by
        // the size test, since stripping it would leave an empty string.
        g_sdFolder.pop_back();
    }
    const engine::Rect visible = ScreenUtils::_visibleRect;
    setupGameData(visible.size.width, visible.size.height);
    for (std::int32_t i = 0; i < PLOMDefine::BACKGROUND_COUNT; ++i) {
        imgBgKIV[static_cast<std::size_t>(i)] = getImgDefault(i);
    }
    readyForNextScene = false;
    cacheSoundKIV();
    // Both flags count as true when nothing is stored yet. g_isFirstLaunch is stored as false when
    // the splash hands over to the home scene.
    g_isFirstLaunch = engine::Settings::getBool("g_isFirstLaunch", true);
    kiv_showTuto = engine::Settings::getBool("kiv_showTuto", true);
}

void Logo::createBg() {
    circleImage = getImgLogo(1);
    lineImage = getImgLogo(2);
    const engine::Vec2 centre{kiv_scrWidth * 0.5f, kiv_scrHeight * 0.5f};

    // Decorations, not buttons: on the layer itself, so no menu claims a touch on them.
    auto circle = engine::MenuItem::create(circleImage, circleImage);
    circle->setPosition(centre);
    circle->setScale(0.0f);
    circle->setVisible(false);
    // The layer takes ownership; circleItem is a plain pointer that is valid only while the layer
    // keeps the child. The same goes for lineItem.
    circleItem = addChild(std::move(circle), 1);

    auto line = engine::MenuItem::create(lineImage, lineImage);
    line->setPosition(centre);
    // The line keeps this size throughout, while the circle grows from 0 to 2.0 times
    // kiv_rateScale. With a rate of 0.5 the line stands at 0.9 and the circle peaks at 1.0.
    line->setScale(kiv_rateScale * 1.8f);
    line->setVisible(false);
    lineItem = addChild(std::move(line), 1);
}

void Logo::preloadNextScenes() {
    // Home is queued first because it is the scene the splash opens; the tutorial and game
    // pictures follow.
    engine::ImageCache::preload(GAME2VEXMORHome::pictures());
    if (kiv_showTuto) {
        // A first play opens the tutorial, which shows its own pictures beside the board's.
        for (const ImageTable& table : imageTables()) {
            // The string_view makes this a comparison of characters, not of pointer addresses.
            if (std::string_view(table.folder) == "Tutorial/") {
                std::vector<std::string> paths;
                for (const ImageEntry& entry : table.entries) {
                    paths.emplace_back(entry.path);
                }
                engine::ImageCache::preload(paths);
            }
        }
    }
    engine::ImageCache::preload(GAME2VEXMORGame::pictures());
}

void Logo::startLogoAnimation() {
    circleItem->setVisible(true);
    // The circle grows for 1 s, the line appears, the circle shrinks for 1 s, and only then is
    // readyForNextScene set. updateNextScene() waits for that flag, so start-up steps that finish
    // early do not cut the animation short. With the 0.8 s delay after it, the splash lasts at
    // least about 2.8 s.
    circleItem->runAction(
        engine::makeSequence(engine::ScaleTo::create(1.0f, 2.0f * kiv_rateScale),
                             engine::CallFunc::create([this] { lineItem->setVisible(true); }),
                             engine::ScaleTo::create(1.0f, 0.0f), engine::CallFunc::create([this] {
                                 circleItem->setVisible(false);
                                 readyForNextScene = true;
                             })));
}
