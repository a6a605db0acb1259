// Frames of the game scene offscreen, timed one by one, with the heap allocations each makes:
// - the worst frame: every frame of a 36-tile chain's merge, refill and fall while every
//   effect pool is kept full (pulses, pop-ups, burst pieces, bonus coins, coin flights, the
//   ticket); the figure is the slowest of them;
// - a steady play frame: the board waiting for a touch, no label changing;
// - a scripted five-minute game: 18,000 frames in which a player draws the first chain of
//   three the hint search finds whenever the board waits, and a new game follows a lost one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/settings.h"
#include "game/game_scene.h"
#include "platform/screen_utils.h"
#include "resources/image_tables.h"
#include "rules/game_setup.h"
#include "rules/plom_define.h"
#include "rules/search.h"
#include "support/alloc_counter.h"
#include "support/label_texts.h"
#include "support/thread_cpu.h"

namespace {

// Opens the game scene on an 800 x 1280 screen with a banner area, on a fresh data folder.
GAME2VEXMORGame* openGame() {
    static const std::string data = [] {
        const auto dir = std::filesystem::temp_directory_path() / "quarnel-game-bench";
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    std::filesystem::remove(std::filesystem::path(data) / "initgame.dat");
    if (engine::Offscreen::isStarted()) {
        engine::Offscreen::stop();
    }
    engine::FileUtils::setResourceRoot(QUARNEL_RES_DIR);
    engine::FileUtils::setWritablePath(data);
    engine::Offscreen::start({800.0f, 1280.0f});
    ScreenUtils::_bannerSizeGL = {640.0f, 100.0f};
    ScreenUtils::takeEngineValues(ScreenUtils::currentEngineValues());
    g_sdFolder = data;
    std::srand(1);
    setupGameData(800.0f, 1280.0f);
    for (std::int32_t i = 0; i < PLOMDefine::BACKGROUND_COUNT; ++i) {
        imgBgKIV[static_cast<std::size_t>(i)] = getImgDefault(i);
    }
    // The effects the splash preloads, as in a started game.
    cacheSoundKIV();
    kiv_score = kiv_scoreNew = 0;
    kiv_nSpin = 0;
    kiv_progressBar = 0;
    engine::Director::instance().runWithScene(GAME2VEXMORGame::scene());
    engine::Offscreen::step(1);
    return dynamic_cast<GAME2VEXMORGame*>(SceneBase::running());
}

struct FrameCost {
    double micros = 0.0;
    std::uint64_t allocations = 0;
};

FrameCost timedFrame() {
    const std::uint64_t before = alloc_counter::count();
    const double start = bench_support::threadCpuMicros();
    engine::Offscreen::step(1);
    return {bench_support::threadCpuMicros() - start, alloc_counter::count() - before};
}

// Keeps every effect pool of the scene full.
void fillPools(GAME2VEXMORGame& g) {
    BoardView& b = g.board;
    for (int i = 0; i < 60; ++i) {
        b.setupEffectCircleBg(400.0f, 600.0f, 3);
        b.setupEffectColorPlus(400.0f, 600.0f, 8, 3);
        b.setupEffectCut(400.0f, 300.0f);
        g.setupEffectCoinGen(400.0f, 600.0f, 380.0f, 640.0f);
        g.setupEffectCoinPlus(400.0f, 600.0f);
    }
    if (!g.ticketToCenter && !g.ticketToCounter) {
        g.setupEffectLuckyWheelGenAndPlus();
    }
}

void drawSnakeChain(GAME2VEXMORGame& g) {
    const auto centre = [&g](int i) {
        const int row = 5 - i / 6;
        const int k = i % 6;
        return g.board.slotCenter(row, (i / 6) % 2 == 0 ? k : 5 - k);
    };
    engine::Offscreen::touchDown(0, centre(0));
    engine::Offscreen::step(2);
    for (int i = 1; i < 36; ++i) {
        engine::Offscreen::touchMove(0, centre(i));
        engine::Offscreen::step(2);
    }
    engine::Offscreen::touchUp(0, centre(35));
}

void BM_WorstFrame36ChainAllPoolsBusy(benchmark::State& state) {
    GAME2VEXMORGame* g = openGame();
    double worst = 0.0;
    double total = 0.0;
    std::uint64_t worstAllocs = 0;
    std::uint64_t quietAllocs = 0;
    std::uint64_t silentAllocs = 0;
    std::int64_t frames = 0;
    bench_support::LabelTexts labels;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& row : kiv_arrPlom_current) {
            std::fill(std::begin(row), std::end(row), 1);
        }
        kiv_stateGame = kStatePlay;
        g->board.refreshTiles();
        drawSnakeChain(*g);
        state.ResumeTiming();
        // The merge (6 * 36 + 8 ticks), the refill and the 20-tick fall.
        while (kiv_stateGame != kStateSettle && kiv_stateGame != kStatePlay) {
            state.PauseTiming();
            fillPools(*g);
            state.ResumeTiming();
            labels.changedSinceLastRead();
            static const bool traceAllocs = std::getenv("GAME_BENCH_ALLOC_TRACE") != nullptr;
            const std::size_t audioBefore = engine::AudioPlayer::recording().size();
            alloc_counter::traceAllocations(traceAllocs && frames > 1000);
            const FrameCost cost = timedFrame();
            alloc_counter::traceAllocations(false);
            if (!labels.changedSinceLastRead()) {
                quietAllocs = std::max(quietAllocs, cost.allocations);
                // The audio player keeps each started sound by id until it ends.
                if (engine::AudioPlayer::recording().size() == audioBefore) {
                    silentAllocs = std::max(silentAllocs, cost.allocations);
                }
            }
            worst = std::max(worst, cost.micros);
            worstAllocs = std::max(worstAllocs, cost.allocations);
            total += cost.micros;
            ++frames;
        }
    }
    state.counters["worst_frame_us"] = worst;
    state.counters["mean_frame_us"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstAllocs);
    // The most any frame allocated in which no label's text changed (the texts are read
    // outside the timed frame).
    state.counters["quiet_frame_allocs"] = static_cast<double>(quietAllocs);
    // The same for frames in which no sound started or ended either.
    state.counters["silent_quiet_frame_allocs"] = static_cast<double>(silentAllocs);
    state.counters["frames"] = static_cast<double>(frames);
    engine::Offscreen::stop();
}
BENCHMARK(BM_WorstFrame36ChainAllPoolsBusy)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's music playing through its ends: the frame in which the track ends and starts
// again from its beginning (its finish call-back runs in it). Per iteration one restart.
void BM_MusicTrackRestart(benchmark::State& state) {
    openGame();
    kiv_hasMusic = true;
    playMusicGame();
    double worst = 0.0;
    std::uint64_t worstAllocs = 0;
    for (auto _ : state) {
        const std::int32_t playing = g_bgm_id;
        FrameCost restart;
        // A track lasts well under ten minutes.
        for (int i = 0; i < 60 * 600 && g_bgm_id == playing; ++i) {
            restart = timedFrame();
        }
        if (g_bgm_id == playing || g_bgm_id == INVALID_AUDIO_ID) {
            state.SkipWithError("the music did not start again");
            break;
        }
        worst = std::max(worst, restart.micros);
        worstAllocs = std::max(worstAllocs, restart.allocations);
    }
    state.counters["restart_frame_us"] = worst;
    state.counters["restart_frame_allocs"] = static_cast<double>(worstAllocs);
    stopMusicGame();
    engine::Offscreen::stop();
}
BENCHMARK(BM_MusicTrackRestart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SteadyPlayFrame(benchmark::State& state) {
    GAME2VEXMORGame* g = openGame();
    (void)g;
    // Let the entry's score, pulses and flights settle.
    engine::Offscreen::step(120);
    kiv_stateGame = kStatePlay;
    kiv_nSpin = 3;  // the progress bar stands still: no fill moves, no ticket
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = alloc_counter::count();
        engine::Offscreen::step(1);
        allocations += alloc_counter::count() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    engine::Offscreen::stop();
}
BENCHMARK(BM_SteadyPlayFrame)->Unit(benchmark::kMicrosecond);

// The player of the scripted game: whenever the board waits, the first triple the hint search
// finds is drawn like a finger would (two frames per slot).
class ScriptedPlayer {
  public:
    explicit ScriptedPlayer(GAME2VEXMORGame& g) : game_(g) {}

    void frame() {
        if (step_ == 0 && kiv_stateGame == kStatePlay) {
            if (!hints_.findHint()) {
                return;
            }
            for (int i = 0; i < 3; ++i) {
                path_[i] = game_.board.slotCenter(hints_.hintRows[i], hints_.hintCols[i]);
            }
            engine::Offscreen::touchDown(0, path_[0]);
            step_ = 1;
        } else if (step_ > 0) {
            ++step_;
            if (step_ == 3) {
                engine::Offscreen::touchMove(0, path_[1]);
            } else if (step_ == 5) {
                engine::Offscreen::touchMove(0, path_[2]);
            } else if (step_ == 7) {
                engine::Offscreen::touchUp(0, path_[2]);
                step_ = 0;
            }
        } else if (kiv_stateGame == kStateContinueRequested) {
            // What the game-over dialog's new-game button leads to.
            kiv_stateGame = kStateNewGameShow;
            game_.tickCounter = 0;
            ++newGames_;
        }
        engine::Offscreen::step(1);
    }
    int newGames() const { return newGames_; }

  private:
    GAME2VEXMORGame& game_;
    HintSearch hints_;
    engine::Vec2 path_[3];
    int step_ = 0;
    int newGames_ = 0;
};

void BM_ScriptedFiveMinuteGame(benchmark::State& state) {
    constexpr int kFrames = 5 * 60 * 60;
    std::int64_t best = 0;
    int newGames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GAME2VEXMORGame* g = openGame();
        ScriptedPlayer player(*g);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            player.frame();
        }
        state.PauseTiming();
        best = std::max(best, kiv_best);
        newGames = player.newGames();
        engine::Offscreen::stop();
        state.ResumeTiming();
    }
    state.counters["best_score"] = static_cast<double>(best);
    state.counters["new_games"] = newGames;
    state.counters["spins"] = kiv_nSpin;
}
BENCHMARK(BM_ScriptedFiveMinuteGame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace
