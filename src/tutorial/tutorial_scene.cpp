#include "tutorial/tutorial_scene.h"

#include "engine/scene.h"

std::unique_ptr<engine::Scene> GAME2TUTORIAL::scene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<GAME2TUTORIAL>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

GAME2TUTORIAL::GAME2TUTORIAL() = default;

GAME2TUTORIAL::~GAME2TUTORIAL() = default;

bool GAME2TUTORIAL::init() {
    return engine::Layer::init();
}

void GAME2TUTORIAL::onEntryFinished() {
    SceneBase::onEntryFinished();
}
