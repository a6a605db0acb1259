// A small application on the engine in a real window: a few spinning and fading nodes, a
// label, a button pressed by a synthetic mouse click and the back key by a synthetic
// Escape. Prints what it saw and exits 0 when the window opened, drew and closed cleanly.
#include <SDL.h>

#include <cstdio>

#include "engine/application.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class Demo : public engine::Application {
  public:
    bool onLaunched() override {
        engine::Director& d = engine::Director::instance();
        if (d.view() == nullptr) {
            d.setView(engine::View::create("Quarnel engine demo"));
        }
        if (d.view() == nullptr) {
            return false;
        }
        d.setAnimationInterval(1.0 / 60.0);
        addResetListener([this] { reset = true; });

        auto scene = engine::Scene::create();
        auto* spinner = scene->addChild(engine::Node::create());
        spinner->setPosition({kWidth / 2.0f, kHeight / 2.0f});
        auto* square = spinner->addChild(engine::ColorLayer::create({40, 160, 255, 255}, 80, 80));
        square->setPosition({-40, -40});
        spinner->schedule(
            [spinner](float dt) { spinner->setRotation(spinner->getRotation() + 90 * dt); }, "spin",
            0.0f);
        auto* label = scene->addChild(engine::Label::create("engine demo", "Arial", 28));
        label->setPosition({kWidth / 2.0f, kHeight - 60.0f});

        // The button is a menu item whose pictures do not exist: its size is set by hand so
        // the click still lands, and a missing picture must simply draw nothing.
        auto* menu = scene->addChild(engine::Menu::create());
        auto item = engine::MenuItem::create("none.png", "none.png",
                                             [this](engine::MenuItem*) { ++pressed; });
        item->setContentSize({100, 100});
        item->setPosition({60, 60});
        menu->addChild(std::move(item));

        auto keys = std::make_unique<engine::KeyListener>();
        keys->onKeyPressed = [this](int code) { back += code == engine::KEY_BACK ? 1 : 0; };
        scene->addKeyListener(std::move(keys));

        scene->schedule([](float) { click(60, kHeight - 60); }, "click", 0.0f, 0, 0.2f, false);
        scene->schedule([](float) { escape(); }, "escape", 0.0f, 0, 0.3f, false);
        scene->schedule([this](float) { ++frames; }, "count", 0.0f);
        scene->schedule([](float) { engine::Director::instance().end(); }, "end", 0.0f, 0, 0.75f,
                        false);
        d.runWithScene(std::move(scene));
        return true;
    }

    void surfaceAttributes(engine::SurfaceAttributes& attributes) override {
        attributes.stencilBits = 0;
    }

    static void click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }

    static void escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }

    int frames = 0;
    int pressed = 0;
    int back = 0;
    bool reset = false;
};

}  // namespace

int main() {
    Demo demo;
    engine::RunOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.maxFrames = 600;  // a safety net: the demo ends itself after 0.75 s
    const int code = demo.run(options);
    const int stencil = demo.requestedAttributes().stencilBits;
    std::printf("exit=%d frames=%d pressed=%d back=%d reset=%d stencil=%d\n", code, demo.frames,
                demo.pressed, demo.back, demo.reset ? 1 : 0, stencil);
    const bool ok = code == 0 && demo.frames >= 10 && demo.pressed == 1 && demo.back == 1 &&
                    demo.reset && stencil == 0;
    return ok ? 0 : 2;
}
