// The greedy bot's search on boards taken from real games, and whole games per bot, on one
// core. items_per_second is chain evaluations per second for the searches, games per second
// for the games.

#include <benchmark/benchmark.h>

#include <vector>

#include "bots.h"
#include "sim_game.h"

namespace {

// The boards a greedy player faced in a few games, each as the bot saw it.
const std::vector<bots::BotBoard>& gameBoards() {
    static const std::vector<bots::BotBoard> boards = [] {
        std::vector<bots::BotBoard> out;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            sim::startGame(seed, sim::Deal::NewGame, sim::kStartCoins);
            bots::Bot bot(bots::BotKind::Greedy, seed);
            for (int move = 0; move < 400; ++move) {
                const bots::BotBoard board = bots::BotBoard::fromGlobals();
                const bots::Chain chain = bot.choose(board);
                if (chain.empty()) {
                    break;
                }
                out.push_back(board);
                if (sim::playChain(chain).lost) {
                    break;
                }
            }
        }
        return out;
    }();
    return boards;
}

void BM_GreedySearch(benchmark::State& state) {
    const std::vector<bots::BotBoard>& boards = gameBoards();
    bots::Bot bot(bots::BotKind::Greedy, 1, static_cast<std::uint32_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bot.chooseGreedy(boards[i]));
        i = i + 1 == boards.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(bot.evaluations()));
    state.counters["evaluations/board"] = benchmark::Counter(
        static_cast<double>(bot.evaluations()) / static_cast<double>(state.iterations()));
    state.counters["boards"] = static_cast<double>(boards.size());
}
BENCHMARK(BM_GreedySearch)->Arg(bots::kDefaultBudget)->Arg(65536);

// A board of one value everywhere: the search runs into its budget on every call.
void BM_GreedySearchFullBoard(benchmark::State& state) {
    bots::BotBoard board;
    board.value.fill(1);
    bots::Bot bot(bots::BotKind::Greedy, 1, bots::kDefaultBudget);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bot.chooseGreedy(board));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(bot.evaluations()));
}
BENCHMARK(BM_GreedySearchFullBoard);

void BM_Games(benchmark::State& state) {
    sim::GameConfig config;
    config.bot = static_cast<bots::BotKind>(state.range(0));
    config.boosters = static_cast<sim::BoosterPolicy>(state.range(1));
    std::uint32_t seed = 1;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const sim::GameResult r = sim::playGame(seed++, config);
        moves += r.moves;
        benchmark::DoNotOptimize(r.score);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(bots::botKindName(config.bot)) +
                   (config.boosters == sim::BoosterPolicy::WhenLost ? " + boosters" : ""));
}
BENCHMARK(BM_Games)
    ->Args({static_cast<int>(bots::BotKind::Random), 0})
    ->Args({static_cast<int>(bots::BotKind::Greedy), 0})
    ->Args({static_cast<int>(bots::BotKind::Lookahead), 0})
    ->Args({static_cast<int>(bots::BotKind::Greedy), 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
