#include "game/game_scene.h"

#include "engine/scene.h"

std::unique_ptr<engine::Scene> GAME2VEXMORGame::scene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<GAME2VEXMORGame>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

GAME2VEXMORGame::GAME2VEXMORGame() = default;

GAME2VEXMORGame::~GAME2VEXMORGame() = default;

bool GAME2VEXMORGame::init() {
    return engine::Layer::init();
}

void GAME2VEXMORGame::onEntryFinished() {
    SceneBase::onEntryFinished();
}
