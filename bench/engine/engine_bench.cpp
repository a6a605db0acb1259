// Frame costs of the engine without rasterising: what every offscreen frame and every
// windowed frame before the renderer pays.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/alloc_counter.h"

namespace {

using engine::Director;
using engine::Offscreen;

constexpr float kFrame = 1.0f / 60.0f;

std::string tilePicture() {
    static std::string path;
    if (path.empty()) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("engine-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "tile.png").string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 180, 180, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    return path;
}

// 600 sprites, all on screen (a 20 x 30 grid over the 720 x 1280 view), each turning and
// pulsing every frame.
class SpriteField : public engine::Layer {
  public:
    SpriteField() {
        const std::string tile = tilePicture();
        for (int i = 0; i < 600; ++i) {
            auto* s = addChild(engine::Sprite::create(tile), i % 3);
            s->setPosition({18.0f + static_cast<float>(i % 20) * 36.0f,
                            20.0f + static_cast<float>(i / 20) * 42.0f});
            visible_.push_back(s);
        }
    }
    void onEntryFinished() override {
        engine::Layer::onEntryFinished();
        scheduleUpdate();
    }
    void update(float dt) override {
        t_ += dt;
        for (std::size_t i = 0; i < visible_.size(); ++i) {
            engine::Sprite* s = visible_[i];
            s->setRotation(s->getRotation() + 3.0f);
            s->setScale(0.5f + 0.1f * static_cast<float>((static_cast<int>(t_ * 60.0f) + i) % 5));
        }
    }

  private:
    std::vector<engine::Sprite*> visible_;
    float t_ = 0.0f;
};

// Something like the game screen at rest: a board of 36 buttons in a menu, bars, labels,
// a per-frame step, two keyed timers and slow scale actions on a few pictures.
class GameLike : public engine::Layer {
  public:
    GameLike() {
        const std::string tile = tilePicture();
        auto* menu = addChild(engine::Menu::create(), 1);
        for (int i = 0; i < 36; ++i) {
            auto* item = menu->addChild(engine::MenuItem::create(tile, tile));
            item->setPosition({60.0f + static_cast<float>(i % 6) * 100.0f,
                               200.0f + static_cast<float>(i / 6) * 100.0f});
            item->setScale(0.5f);
            tiles_.push_back(item);
        }
        for (int i = 0; i < 100; ++i) {
            auto* s = addChild(engine::Sprite::create(tile), 2);
            s->setVisible(i < 20);
            s->setPosition({static_cast<float>(i) * 7.0f, 900.0f});
        }
        for (int i = 0; i < 5; ++i) {
            addChild(engine::Label::create("1,234,567", "Arial", 46.0f), 3)
                ->setPosition({100.0f + 120.0f * static_cast<float>(i), 1200.0f});
        }
    }
    void onEntryFinished() override {
        engine::Layer::onEntryFinished();
        // Captures too large for std::function's small buffer: a copy of it would allocate.
        auto touches = std::make_unique<engine::TouchListener>();
        touches->onTouchesMoved = [this, last = engine::Vec2{}, path = std::array<float, 8>{}](
                                      const std::vector<engine::Touch>& t) mutable {
            last = t.front().location;
            path[0] = last.x;
            moved_ += static_cast<int>(path[0] >= 0.0f);
        };
        addTouchListener(std::move(touches));
        scheduleUpdate();
        schedule([this](float) { ++banner_; }, "banner", 0.1f);
        schedule([this](float) { ++ticks_; }, "tick", 0.02f);
        for (int i = 0; i < 4; ++i) {
            breathe(tiles_[static_cast<std::size_t>(i)]);
        }
    }
    void update(float) override {
        for (engine::MenuItem* t : tiles_) {
            t->setRotation(t->getRotation() + 1.0f);
        }
    }

  private:
    // A long, slow swell: making new actions is the scene's cost, not the frame's, so the
    // steady frame keeps the ones it has.
    void breathe(engine::MenuItem* item) {
        item->runAction(engine::makeSequence(engine::ScaleTo::create(500.0f, 0.6f),
                                             engine::ScaleTo::create(500.0f, 0.5f)));
    }
    std::vector<engine::MenuItem*> tiles_;
    int banner_ = 0;
    int ticks_ = 0;
    int moved_ = 0;
};

template <class L>
void startScene() {
    Offscreen::start({720.0f, 1280.0f});
    auto scene = engine::Scene::create();
    scene->addChild(std::make_unique<L>());
    Director::instance().runWithScene(std::move(scene));
    Offscreen::step(2);
}

// Update, traversal and the draw list handed over: everything of a windowed frame except
// the renderer's own work.
void BM_Frame600Sprites(benchmark::State& state) {
    startScene<SpriteField>();
    Director& d = Director::instance();
    for (auto _ : state) {
        d.mainLoop(kFrame);
        benchmark::DoNotOptimize(d.drawList().size());
    }
    const auto drawn = d.drawList().size();
    state.counters["drawn"] = static_cast<double>(drawn);
    Offscreen::stop();
    if (drawn != 600) {
        state.SkipWithError("not every sprite was drawn");
    }
}
BENCHMARK(BM_Frame600Sprites)->Unit(benchmark::kMicrosecond);

// One offscreen frame of a game-like screen: steps, timers, actions, traversal; no pixels.
void BM_SimulationFrame(benchmark::State& state) {
    startScene<GameLike>();
    for (auto _ : state) {
        Offscreen::step(1);
    }
    Offscreen::stop();
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations per steady frame of both scenes (the goal is none).
template <class L>
void BM_SteadyFrameAllocations(benchmark::State& state) {
    startScene<L>();
    // Let actions cycle once so that every buffer has reached its steady size.
    Offscreen::step(120);
    long frames = 0;
    const alloc_counter::Scope allocations;
    for (auto _ : state) {
        Offscreen::step(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.allocations()) / static_cast<double>(frames)
                   : 0.0;
    Offscreen::stop();
}
BENCHMARK(BM_SteadyFrameAllocations<SpriteField>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameAllocations<GameLike>)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Heap allocations of one touch-move event delivered through the menus and the scene's
// all-at-once listener (the goal is none: a drag sends one every frame).
void BM_TouchMoveAllocations(benchmark::State& state) {
    startScene<GameLike>();
    // Below the board, so no menu item claims the finger and the listener hears it.
    Offscreen::touchDown(0, {360.0f, 60.0f});
    for (int i = 0; i < 8; ++i) {
        Offscreen::touchMove(0, {360.0f + static_cast<float>(i), 60.0f});
    }
    long events = 0;
    const alloc_counter::Scope allocations;
    for (auto _ : state) {
        Offscreen::touchMove(0, {360.0f + static_cast<float>(events % 50), 60.0f});
        ++events;
    }
    state.counters["allocs_per_event"] =
        events > 0 ? static_cast<double>(allocations.allocations()) / static_cast<double>(events)
                   : 0.0;
    Offscreen::touchUp(0, {360.0f, 60.0f});
    Offscreen::stop();
}
BENCHMARK(BM_TouchMoveAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A label's text change: its measurement, through SDL_ttf's HarfBuzz shaping. Arg 0: the
// label goes back to texts it showed before (a counter passing values again, a caption
// switched back and forth), which are measured once; arg 1: every text is new (a score
// counting up), measured each time. One change an iteration.
void BM_LabelTextChange(benchmark::State& state) {
    Offscreen::start({720.0f, 1280.0f});
    auto label = engine::Label::create("0", "Arial", 48.0f);
    // Ten texts met again and again, or four thousand, each long gone from the sizes kept
    // by the time it comes round again.
    std::vector<std::string> texts(state.range(0) == 1 ? 4096 : 10);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = std::to_string(1000000 + 17 * i);
    }
    if (state.range(0) == 0) {
        for (const std::string& t : texts) {
            label->setString(t);
        }
    }
    std::size_t next = 0;
    long changes = 0;
    const alloc_counter::Scope allocations;
    for (auto _ : state) {
        label->setString(texts[next]);
        next = next + 1 == texts.size() ? 0 : next + 1;
        ++changes;
    }
    state.counters["allocs_per_change"] =
        changes > 0 ? static_cast<double>(allocations.allocations()) / static_cast<double>(changes)
                    : 0.0;
    label.reset();
    Offscreen::stop();
}
BENCHMARK(BM_LabelTextChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
