// Each scene of the running game, started as the launcher starts it offscreen (without the
// Java host): per frame the CPU time of the main thread and the heap allocations, split by
// the kind of frame (steady, with touch events, changing a label's text, changing the
// scene's state). One iteration plays the scene's whole passage on a fresh start.
// - the splash, from its first frame to the home scene;
// - the home at rest, ten seconds after its entry settled;
// - the home's lucky wheel: opened, spun, turning to its stop, then its prize of 60 bursting
//   into coins that fly to the counter and count up (the second spin of seed 3; the first
//   one loads the wheel's sounds);
// - the game in play: ten seconds of a board waiting for a touch, then a finger drawing a
//   chain of three to and fro over the board and letting go short of a merge.
// - the game's pause dialog sliding open and closed;
// - a lost board's continue offer appearing, at rest and closed, and the game-over dialog
//   sliding in, at rest and sliding out to a new game;
// - the tutorial: both lessons drawn with the finger, their merges and pauses, the panel.
// The game's worst frame (a 36-chain merging with every pool busy) is in bench/game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/scene_base.h"
#include "app_run.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "frame_probe.h"
#include "game/game_scene.h"
#include "home/home_scene.h"
#include "rules/game_states.h"
#include "rules/plom_define.h"
#include "rules/search.h"
#include "tutorial/tutorial_scene.h"

namespace scenes {
namespace {

// A returning player whose saved board has no move left, with 150 coins.
constexpr const char* kLostData = "dialogs/data/lost";
// With kReturningPlayer, the second spin stops on the prize of 60: the fullest coin burst.
constexpr unsigned kWheelSeed = 3;

bool fail(benchmark::State& state, const char* what) {
    state.SkipWithError(what);
    return false;
}

// Reaches the home scene and lets its entry (buttons easing in, the banner check) settle.
bool reachHome(AppRun& run, benchmark::State& state) {
    if (!run.runUntilScene("GAME2VEXMORHome")) {
        return fail(state, "the home scene did not come");
    }
    engine::Offscreen::step(3 * kFps);
    return true;
}

// A frame with a touch down at the point, then one with the touch up: both measured, the
// events' handling included.
void measuredTap(FrameProbe& probe, FrameStats& stats, engine::Vec2 at) {
    stats.add(probe.frame([&] { engine::Offscreen::touchDown(0, at); }));
    stats.add(probe.frame([&] { engine::Offscreen::touchUp(0, at); }));
}

void BM_SplashScene(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, 1);
        FrameProbe probe(run);
        state.ResumeTiming();
        // Up to the frame that makes the home scene (a transition frame).
        for (int i = 0; i < 10 * kFps; ++i) {
            stats.add(probe.frame());
            const std::string name = run.sceneName();
            if (!name.empty() && name != "Logo") {
                break;
            }
        }
        if (run.sceneName() != "GAME2VEXMORHome") {
            fail(state, "the splash did not lead to the home scene");
        }
    }
    stats.report(state);
}
BENCHMARK(BM_SplashScene)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HomeSceneAtRest(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, 1);
        if (!reachHome(run, state)) {
            return;
        }
        FrameProbe probe(run);
        state.ResumeTiming();
        probe.frames(10 * kFps, stats);
    }
    stats.report(state);
}
BENCHMARK(BM_HomeSceneAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the wheel, spins it and runs until the prize has burst, flown to the counter and
// counted up; every frame measured into stats (when given). The prize paid, or -1.
int spinTheWheel(AppRun& run, FrameProbe& probe, FrameStats* stats, benchmark::State& state) {
    FrameStats unused;
    FrameStats& into = stats != nullptr ? *stats : unused;
    for (const char* button : {"wheelButton", "spinButton"}) {
        engine::Node* node = run.item(button);
        if (node == nullptr || !node->isVisibleInTree()) {
            fail(state, "no wheel or spin button on screen");
            return -1;
        }
        measuredTap(probe, into, worldCentre(*node));
    }
    bool burst = false;
    int prize = -1;
    for (int i = 0; i < 30 * kFps; ++i) {
        into.add(probe.frame());
        const std::int64_t s = run.state();
        if (!burst && s == GAME2VEXMORHome::kHomeCoinBurst) {
            burst = true;
            prize = static_cast<int>(run.field("prize"));
        }
        if (burst && s == GAME2VEXMORHome::kHomeMenu && run.field("homeCoinRollUp") == 0.0) {
            return prize;
        }
    }
    fail(state, "the spin did not end in a coin burst back on the home menu");
    return -1;
}

void BM_HomeSceneWheelAndCoinBurst(benchmark::State& state) {
    FrameStats stats;
    int prize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, kWheelSeed);
        if (!reachHome(run, state)) {
            return;
        }
        FrameProbe probe(run);
        // A first spin loads the wheel's sounds and pictures; the second one is measured.
        if (spinTheWheel(run, probe, nullptr, state) < 0) {
            return;
        }
        engine::Offscreen::step(kFps);
        state.ResumeTiming();
        prize = spinTheWheel(run, probe, &stats, state);
        if (prize < 0) {
            return;
        }
    }
    stats.report(state);
    state.counters["prize"] = prize;
}
BENCHMARK(BM_HomeSceneWheelAndCoinBurst)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the home's play button to the board waiting for a touch, its entry settled.
GAME2VEXMORGame* reachGame(AppRun& run, benchmark::State& state) {
    if (!reachHome(run, state)) {
        return nullptr;
    }
    if (!run.tap("playButton") || !run.runUntilScene("GAME2VEXMORGame")) {
        fail(state, "the play button did not open the game");
        return nullptr;
    }
    if (!run.runUntil([] { return kiv_stateGame == kStatePlay; }, 10 * kFps)) {
        fail(state, "the board never waited for a touch");
        return nullptr;
    }
    engine::Offscreen::step(3 * kFps);
    return dynamic_cast<GAME2VEXMORGame*>(run.layer());
}

void BM_GameSceneInPlay(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, 1);
        if (reachGame(run, state) == nullptr) {
            return;
        }
        FrameProbe probe(run);
        state.ResumeTiming();
        probe.frames(10 * kFps, stats);
    }
    stats.report(state);
}
BENCHMARK(BM_GameSceneInPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// A finger on a triple of the board: down on its first slot, out to the third, then back
// and forth between the second and third twenty times with stops between the slots, and
// back to the first before letting go (a chain of one merges nothing).
void BM_GameSceneDrawingAChain(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, 1);
        GAME2VEXMORGame* game = reachGame(run, state);
        if (game == nullptr) {
            return;
        }
        HintSearch hint;
        bool found = false;
        for (int k = 0; k < PLOMDefine::SLOTS && !found; ++k) {
            found = hint.getHint(k / PLOMDefine::COLS, k % PLOMDefine::COLS);
        }
        if (!found) {
            fail(state, "the saved board has no triple");
            return;
        }
        engine::Vec2 at[3];
        for (int i = 0; i < 3; ++i) {
            at[i] = game->board.slotCenter(hint.hintRows[i], hint.hintCols[i]);
        }
        FrameProbe probe(run);
        // Each event with the frame that delivers it, then a frame without.
        const auto move = [&](engine::Vec2 p) {
            stats.add(probe.frame([&] { engine::Offscreen::touchMove(0, p); }));
            stats.add(probe.frame());
        };
        const auto between = [](engine::Vec2 a, engine::Vec2 b) {
            return engine::Vec2{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        };
        state.ResumeTiming();
        stats.add(probe.frame([&] { engine::Offscreen::touchDown(0, at[0]); }));
        stats.add(probe.frame());
        move(at[1]);
        move(at[2]);
        for (int i = 0; i < 20; ++i) {
            move(between(at[2], at[1]));
            move(at[1]);
            move(between(at[1], at[2]));
            move(at[2]);
        }
        move(at[1]);
        move(at[0]);
        stats.add(probe.frame([&] { engine::Offscreen::touchUp(0, at[0]); }));
        probe.frames(kFps, stats);
        if (kiv_stateGame != kStatePlay) {
            fail(state, "letting go merged something");
            return;
        }
    }
    stats.report(state);
}
BENCHMARK(BM_GameSceneDrawingAChain)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pause dialog: pressed open from play, its items sliding in group by group, a second
// at rest, then closed with the resume button, sliding out again. The first round loads the
// dialog's pictures and is reported on its own (first_round_*); three more are measured.
bool pauseRound(AppRun& run, FrameProbe& probe, FrameStats& stats, benchmark::State& state) {
    for (const auto& [button, until] :
         {std::pair{"pauseButton", kStatePauseOpen}, std::pair{"pauseResumeButton", kStatePlay}}) {
        engine::Node* node = run.item(button);
        if (node == nullptr || !node->isVisibleInTree()) {
            return fail(state, "a pause dialog button is not on screen");
        }
        measuredTap(probe, stats, worldCentre(*node));
        for (int i = 0; i < 5 * kFps && kiv_stateGame != until; ++i) {
            stats.add(probe.frame());
        }
        if (kiv_stateGame != until) {
            return fail(state, "the pause dialog did not finish sliding");
        }
        probe.frames(kFps, stats);
    }
    return true;
}

void BM_GameSceneDialogsSliding(benchmark::State& state) {
    FrameStats first;
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run(kReturningPlayer, 1);
        if (reachGame(run, state) == nullptr) {
            return;
        }
        FrameProbe probe(run);
        state.ResumeTiming();
        if (!pauseRound(run, probe, first, state)) {
            return;
        }
        for (int round = 0; round < 3; ++round) {
            if (!pauseRound(run, probe, stats, state)) {
                return;
            }
        }
    }
    stats.report(state);
    FrameStats::Figures f = first.figures();
    state.counters["first_round_worst_us"] = f.worstMicros;
    state.counters["first_round_allocs_steady"] = static_cast<double>(f.steadyAllocations);
}
BENCHMARK(BM_GameSceneDialogsSliding)->Unit(benchmark::kMillisecond)->Iterations(3);

// A point on the dialogs' blockers, away from every button: a touch there does nothing.
engine::Vec2 blockerPoint() {
    const engine::Size size = engine::Director::instance().visibleSize();
    return {size.width * 0.05f, size.height * 0.5f};
}

// A second of a dialog at rest, with two taps on its blocker in the middle.
void restWithTaps(FrameProbe& probe, FrameStats& stats) {
    probe.frames(kFps / 3, stats);
    measuredTap(probe, stats, blockerPoint());
    probe.frames(kFps / 3, stats);
    measuredTap(probe, stats, blockerPoint());
    probe.frames(kFps / 3, stats);
}

// Runs measured frames until the game's state is `until`; false when it does not come.
bool framesUntil(FrameProbe& probe, FrameStats& stats, std::int32_t until) {
    for (int i = 0; i < 5 * kFps && kiv_stateGame != until; ++i) {
        stats.add(probe.frame());
    }
    return kiv_stateGame == until;
}

bool tapItem(AppRun& run, FrameProbe& probe, FrameStats& stats, const char* name) {
    engine::Node* node = run.item(name);
    if (node == nullptr || !node->isVisibleInTree()) {
        return false;
    }
    measuredTap(probe, stats, worldCentre(*node));
    return true;
}

// The saved board without a move, opened from the home: once its shake has ended the
// continue offer appears (it has no slide), rests a second with two taps on its blocker and
// is closed with its close button; the game-over dialog then slides in, rests a second with
// two taps, and its new-game button slides it out. offer gets the frames from the shake's
// end to the close (the close's release included), over the rest up to the new-game show.
bool playLostGame(FrameStats* offer, FrameStats* over, benchmark::State& state) {
    FrameStats unused;
    FrameStats& offerStats = offer != nullptr ? *offer : unused;
    FrameStats& overStats = over != nullptr ? *over : unused;
    state.PauseTiming();
    AppRun run(kLostData, 11);
    if (!reachHome(run, state)) {
        return false;
    }
    if (!run.tap("playButton") || !run.runUntilScene("GAME2VEXMORGame")) {
        return fail(state, "the play button did not open the game");
    }
    if (!run.runUntil([] { return kiv_stateGame == kStateContinueRequested; }, 5 * kFps)) {
        return fail(state, "the lost board did not ask for the continue offer");
    }
    FrameProbe probe(run);
    state.ResumeTiming();
    if (!framesUntil(probe, offerStats, kStateContinueOpen)) {
        return fail(state, "the continue offer did not open");
    }
    restWithTaps(probe, offerStats);
    if (kiv_stateGame != kStateContinueOpen) {
        return fail(state, "a tap on the continue offer's blocker did something");
    }
    if (!tapItem(run, probe, offerStats, "continueCloseButton") ||
        kiv_stateGame != kStateGameOverOpening) {
        return fail(state, "the continue offer's close button did not open the game-over dialog");
    }
    if (!framesUntil(probe, overStats, kStateGameOverOpen)) {
        return fail(state, "the game-over dialog did not finish sliding in");
    }
    restWithTaps(probe, overStats);
    // As after an interstitial shown at an earlier game over of this launch: this close
    // shows none, so the slide out is the dialog's alone.
    m_countLostAds = 0;
    if (!tapItem(run, probe, overStats, "overNewGameButton") ||
        kiv_stateGame != kStateGameOverClosing) {
        return fail(state, "the game-over dialog's new-game button did not close it");
    }
    if (!framesUntil(probe, overStats, kStateNewGameShow)) {
        return fail(state, "the game-over dialog did not slide out to a new game");
    }
    return true;
}

void BM_GameSceneContinueOffer(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        if (!playLostGame(&stats, nullptr, state)) {
            return;
        }
    }
    stats.report(state);
}
BENCHMARK(BM_GameSceneContinueOffer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameSceneGameOverDialog(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        if (!playLostGame(nullptr, &stats, state)) {
            return;
        }
    }
    stats.report(state);
}
BENCHMARK(BM_GameSceneGameOverDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tutorial on a first launch: play on the home opens it; both lessons drawn with the
// finger (two frames a slot, as a script's drag), each merge and its pause, then the final
// panel for a second.
void BM_TutorialScene(benchmark::State& state) {
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        AppRun run("", 7);
        if (!run.runUntilScene("GAME2VEXMORHome") || !run.tap("playButton") ||
            !run.runUntilScene("GAME2TUTORIAL", 2 * kFps)) {
            fail(state, "play on the first launch's home did not open the tutorial");
            return;
        }
        FrameProbe probe(run);
        state.ResumeTiming();
        probe.frames(2, stats);
        const auto drag = [&](std::initializer_list<std::pair<int, int>> slots) {
            bool first = true;
            engine::Vec2 at;
            for (const auto& [r, c] : slots) {
                const engine::Node* tile =
                    run.item("tileSprites." + std::to_string(r) + "." + std::to_string(c));
                if (tile == nullptr) {
                    return fail(state, "no tile picture on the tutorial's board");
                }
                at = worldCentre(*tile);
                stats.add(probe.frame([&] {
                    if (first) {
                        engine::Offscreen::touchDown(0, at);
                    } else {
                        engine::Offscreen::touchMove(0, at);
                    }
                }));
                first = false;
                stats.add(probe.frame());
            }
            stats.add(probe.frame([&] { engine::Offscreen::touchUp(0, at); }));
            return true;
        };
        const auto until = [&](std::int64_t step) {
            for (int i = 0; i < 3 * kFps && run.state() != step; ++i) {
                stats.add(probe.frame());
            }
            return run.state() == step || fail(state, "a lesson did not move on");
        };
        if (!drag({{2, 1}, {2, 2}, {2, 3}}) || !until(kTutorialRowPause) || !until(kTutorialV) ||
            !drag({{2, 1}, {1, 2}, {2, 3}}) || !until(kTutorialVPause) || !until(kTutorialDone)) {
            return;
        }
        probe.frames(kFps, stats);
    }
    stats.report(state);
}
BENCHMARK(BM_TutorialScene)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace scenes
