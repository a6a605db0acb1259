#include "home/home_scene.h"

#include "engine/scene.h"

std::unique_ptr<engine::Scene> GAME2VEXMORHome::scene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<GAME2VEXMORHome>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

GAME2VEXMORHome::GAME2VEXMORHome() = default;

GAME2VEXMORHome::~GAME2VEXMORHome() = default;

bool GAME2VEXMORHome::init() {
    return engine::Layer::init();
}

void GAME2VEXMORHome::onEntryFinished() {
    SceneBase::onEntryFinished();
}
