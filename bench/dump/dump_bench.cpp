// What a script's check costs each frame it is evaluated: the part of the state dump it reads
// built and the check evaluated on it, as the launcher's player does, for a field, an item's
// flag, the length of a computed array, a global, an ad view's state and top-level keys; and
// the whole dump as a `dump` command writes it. On the home screen at rest and in the game
// with the board waiting for a touch (a returning player's saved game).
#include <benchmark/benchmark.h>

#include <string>

#include "app/dump/state_dump.h"
#include "app_run.h"
#include "engine/offscreen.h"
#include "rules/game_states.h"
#include "rules/plom_define.h"
#include "script/expr.h"

namespace {

constexpr int kFps = 60;
constexpr const char* kData = "home/data/spins_3";

enum class Where { Home, Game };

bool reach(scenes::AppRun& run, Where where) {
    if (!run.runUntilScene("GAME2VEXMORHome")) {
        return false;
    }
    engine::Offscreen::step(3 * kFps);
    if (where == Where::Home) {
        return true;
    }
    if (!run.tap("playButton") || !run.runUntilScene("GAME2VEXMORGame") ||
        !run.runUntil([] { return kiv_stateGame == kStatePlay; }, 10 * kFps)) {
        return false;
    }
    engine::Offscreen::step(3 * kFps);
    return true;
}

// The dump a check is evaluated on, as the player builds it.
nlohmann::json checkDump(const script::Expr& e) {
    return state_dump::forPaths(script::pathsOf(e));
}

void check(benchmark::State& state, Where where, const char* text) {
    std::string error;
    const auto expr = script::parseExpr(text, error);
    if (!expr) {
        state.SkipWithError(error.c_str());
        return;
    }
    scenes::AppRun run(kData, 1);
    if (!reach(run, where)) {
        state.SkipWithError("the scene did not come");
        return;
    }
    for (auto _ : state) {
        script::Result r = script::evaluate(*expr, checkDump(*expr));
        benchmark::DoNotOptimize(r);
    }
}

void wholeDump(benchmark::State& state, Where where) {
    scenes::AppRun run(kData, 1);
    if (!reach(run, where)) {
        state.SkipWithError("the scene did not come");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = state_dump::text();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

#define QUARNEL_CHECK(name, where, text) \
    BENCHMARK_CAPTURE(check, name, where, text)->Unit(benchmark::kMicrosecond)

QUARNEL_CHECK(HomeField, Where::Home, "fields.wheelAngle == 0");
QUARNEL_CHECK(HomeItemVisible, Where::Home, "items.playButton.visible == true");
QUARNEL_CHECK(HomeSlotCentersLength, Where::Home, "fields.slotCenters.length == 6");
QUARNEL_CHECK(HomeScene, Where::Home, "scene == GAME2VEXMORHome");
QUARNEL_CHECK(HomeCoins, Where::Home, "coins.2.3 == 0");
QUARNEL_CHECK(HomeGlobal, Where::Home, "globals.kiv_coin > 0");
QUARNEL_CHECK(HomeAdState, Where::Home, "ads.video.state == 2");
QUARNEL_CHECK(GameField, Where::Game, "fields.chainLength == 0");
QUARNEL_CHECK(GameItemVisible, Where::Game, "items.pauseButton.visible == true");
QUARNEL_CHECK(GameGridItem, Where::Game, "items.tileSprites.2.3.rotation == 0");
QUARNEL_CHECK(GameSlotCentersLength, Where::Game, "fields.slotCenters.length == 6");
QUARNEL_CHECK(GameScene, Where::Game, "scene == GAME2VEXMORGame");
QUARNEL_CHECK(GameCoins, Where::Game, "coins.2.3 == 0");
QUARNEL_CHECK(GameGlobal, Where::Game, "globals.kiv_score == $globals.kiv_scoreNew");
QUARNEL_CHECK(GameAdState, Where::Game, "ads.video.state == 2");

BENCHMARK_CAPTURE(wholeDump, Home, Where::Home)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeDump, Game, Where::Game)->Unit(benchmark::kMicrosecond);

}  // namespace
