// The game loop of a bot, and games spread over worker processes.

#include "sim_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include "rules/search.h"

namespace sim {

namespace {

// Workers send their results as raw bytes. A member such as a string would arrive as a pointer
// into the memory of another process.
static_assert(std::is_trivially_copyable_v<GameResult>, "results travel through a pipe");

// Runs a read or write call until all `size` bytes have gone through, past interruptions;
// false on an error or an early end of the pipe.
template <typename Byte, typename Call>
bool transferAll(int fd, Byte* p, std::size_t size, Call call) {
    // One call may move fewer bytes than asked: if 60 of 100 go through, p advances by 60 and 40
    // remain. A size of 0 succeeds without a call.
    while (size > 0) {
        const ssize_t n = call(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 means the worker closed its end before sending everything, so the slice is
        // incomplete.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    return transferAll(fd, static_cast<const char*>(data), size,
                       [](int f, const char* b, std::size_t n) { return ::write(f, b, n); });
}

bool readAll(int fd, void* data, std::size_t size) {
    return transferAll(fd, static_cast<char*>(data), size,
                       [](int f, char* b, std::size_t n) { return ::read(f, b, n); });
}

// out points at the slice's own first result: with from at 250, game 250 goes to out[0]. The seed
// sum is unsigned, so it wraps to 0 after 4294967295.
void playRange(std::uint32_t firstSeed, int from, int to, const GameConfig& config,
               GameResult* out) {
    for (int i = from; i < to; ++i) {
        out[i - from] = playGame(firstSeed + static_cast<std::uint32_t>(i), config);
    }
}

}  // namespace

// Plays on the process's globals, so two games can't run side by side in one process; playGames
// uses processes for that reason.
GameResult playGame(std::uint32_t seed, const GameConfig& config, const StepObserver& observe) {
    GameResult result;
    result.seed = seed;
    startGame(seed, config.deal, config.startCoins);
    // The bot's own generator: a different stream from the game's, fixed by the seed.
    bots::Bot bot(config.bot, seed ^ 0x9E3779B9u, config.budget);
    // Taken before the first move, so a game that is lost as dealt still reports a tile.
    result.highestTile = highestOnBoard();
    // The scene runs the lost test as it starts: a dealt board can be lost already.
    bool lost = checkLost();
    // Only merged chains count towards the cap; the booster branch continues without raising
    // moves.
    while (result.moves < config.maxMoves) {
        if (lost) {
            if (config.boosters == BoosterPolicy::Never) {
                break;
            }
            const bool canRemove = kiv_coin >= kiv_coinValue1Remove;
            const bool canSwap = kiv_coin >= kiv_coinValue3Swap;
            if (!canRemove && !canSwap) {
                break;
            }
            // -1 rules out a booster the balance can't pay for. At least one is affordable here,
            // as the test above has left the loop otherwise.
            const bots::BoosterChoice pick = bots::chooseBooster(
                bots::BotBoard::fromGlobals(), canRemove ? kiv_coinValue1Remove : -1,
                canSwap ? kiv_coinValue3Swap : -1);
            BoosterOutcome done;
            GameStep step;
            step.first = pick.first;
            step.second = pick.second;
            if (pick.kind == bots::BoosterChoice::Kind::Swap) {
                step.kind = GameStep::Kind::Swap;
                done = buySwap(pick.first, pick.second);
                result.swaps += done.done ? 1 : 0;
            } else if (pick.kind == bots::BoosterChoice::Kind::Remove) {
                step.kind = GameStep::Kind::Remove;
                done = buyRemove(pick.first);
                result.removes += done.done ? 1 : 0;
            }
            // lost is still true on this way out, so the game counts as lost and not as capped.
            if (!done.done) {
                break;
            }
            if (observe) {
                step.lostAfter = done.lost;
                observe(step);
            }
            result.coinsSpent += done.paid;
            result.coinsEarned += done.coins;
            result.highestTile = std::max(result.highestTile, highestOnBoard());
            // The board may still be lost after the booster; the next pass then reads the prices
            // and the balance again.
            lost = done.lost;
            continue;
        }
        const bots::Chain chain = bot.choose(bots::BotBoard::fromGlobals());
        const ChainOutcome outcome = playChain(chain);
        // Leaves before the move is counted; main turns the flag into exit status 1.
        if (!outcome.accepted) {
            result.illegal = true;
            break;
        }
        if (observe) {
            GameStep step;
            step.chain = chain;
            step.lostAfter = outcome.lost;
            observe(step);
        }
        ++result.moves;
        result.coinsEarned += outcome.coins;
        result.highestTile = std::max(result.highestTile, highestOnBoard());
        lost = outcome.lost;
    }
    // A board lost by the very last allowed move counts as lost: with a cap of 100, chain 100 ends
    // the loop with lost set, and capped stays false.
    result.capped = !lost && !result.illegal && result.moves >= config.maxMoves;
    result.score = kiv_scoreNew;
    result.coinsLeft = kiv_coin;
    result.evaluations = bot.evaluations();
    return result;
}

std::vector<GameResult> playGames(std::uint32_t firstSeed, int games, const GameConfig& config,
                                  int jobs) {
    std::vector<GameResult> results(static_cast<std::size_t>(std::max(games, 0)));
    // No more jobs than games, so no slice is empty; the inner max keeps the upper bound at 1 when
    // games is 0.
    jobs = std::clamp(jobs, 1, std::max(games, 1));
    if (jobs == 1) {
        playRange(firstSeed, 0, games, config, results.data());
        return results;
    }
    // Each worker plays a contiguous slice and sends its results back through a pipe; a
    // slice whose worker could not start or failed is played here instead.
    struct Worker {
        // Stays -1 when the pipe or the fork fails, which sends the slice to the fallback in the
        // second loop.
        pid_t pid = -1;
        int fd = -1;
        int from = 0;
        int to = 0;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (int j = 0; j < jobs; ++j) {
        Worker& w = workers[static_cast<std::size_t>(j)];
        // Each slice ends where the next begins: 10 games on 4 jobs give 0-2, 2-5, 5-7 and 7-10,
        // the end excluded.
        w.from = static_cast<int>(static_cast<std::int64_t>(games) * j / jobs);
        w.to = static_cast<int>(static_cast<std::int64_t>(games) * (j + 1) / jobs);
        int fds[2];
        if (::pipe(fds) != 0) {
            continue;
        }
        // The child gets its own copy of the globals, so its games can't disturb those of other
        // workers.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::vector<GameResult> mine(static_cast<std::size_t>(w.to - w.from));
            playRange(firstSeed, w.from, w.to, config, mine.data());
            const bool ok = writeAll(fds[1], mine.data(), mine.size() * sizeof(GameResult));
            ::close(fds[1]);
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            continue;
        }
        w.pid = pid;
        w.fd = fds[0];
    }
    for (Worker& w : workers) {
        bool ok = false;
        if (w.pid > 0) {
            // Read before waiting: a worker with more results than the pipe holds blocks in write
            // until they are read, so waiting first could hang both.
            ok = readAll(w.fd, results.data() + w.from,
                         static_cast<std::size_t>(w.to - w.from) * sizeof(GameResult));
            ::close(w.fd);
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Both are needed: all bytes arrived, and the worker itself ended normally with status
            // 0.
            ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        // Replaying from the same seeds overwrites any partly received results.
        if (!ok) {
            playRange(firstSeed, w.from, w.to, config, results.data() + w.from);
        }
    }
    return results;
}

}  // namespace sim
