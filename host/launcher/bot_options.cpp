/*
 * Turns the bot's command-line options into the BotSettings held in Options. isBotOption picks out
 * the arguments, botOption stores one value at a time, and checkBotOptions weighs the result
 * against the other settings, so it has to run last: options may come in any order. Failures
 * return false and leave their text in error.
 */
#include "bot_options.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "options.h"
#include "script/decimal.h"

namespace launcher {

namespace {

// The error text in botOption spells this limit out, so change both together.
constexpr long kMaxGames = 1000000;

}  // namespace

bool isBotOption(const std::string& arg) {
    return arg == "--bot" || arg == "--games" || arg == "--early-close";
}

bool botOption(Options& o, const std::string& arg, const std::string& value, std::string& error) {
    BotSettings& b = o.bot;
    if (arg == "--bot") {
        if (!bots::parseBotKind(value, b.kind)) {
            error = "--bot: '" + value + "' is not random, greedy or lookahead";
            return false;
        }
        b.enabled = true;
        return true;
    }
    char* end = nullptr;
    if (arg == "--games") {
        const long n = std::strtol(value.c_str(), &end, 10);
        // strtol stops at the first odd character, so "12x" leaves end on the x and is refused; a
        // number too large for long saturates and fails the upper limit.
        if (value.empty() || *end != '\0' || n < 1 || n > kMaxGames) {
            error = "--games: '" + value + "' is not a number of games 1 to 1000000";
            return false;
        }
        b.games = n;
        b.gamesGiven = true;
        return true;
    }
    // Whatever is neither --bot nor --games lands here, so callers ask isBotOption first.
    double p = 0.0;
    if (!script::parseDecimal(value, p) || p < 0.0 || p > 1.0) {
        error = "--early-close: '" + value + "' is not a share 0 to 1";
        return false;
    }
    b.earlyClose = p;
    return true;
}

bool checkBotOptions(Options& o, std::string& error) {
    const BotSettings& b = o.bot;
    if (!b.enabled) {
        // gamesGiven is needed because --games 1 equals the default.
        if (b.gamesGiven || b.earlyClose > 0.0) {
            error = "--games and --early-close belong to --bot (see --help)";
            return false;
        }
        return true;
    }
    if (!o.offscreen) {
        error = "--bot plays offscreen only: add --offscreen";
        return false;
    }
    if (!o.script.empty() || o.frames >= 0) {
        error = "--bot plays by itself: it takes no --script or --frames";
        return false;
    }
    // The bot overwrites the saved game many times over: never the player's own by default.
    if (o.dataDir.empty()) {
        error = "--bot needs --data-dir DIR (it plays on that folder's saved game)";
        return false;
    }
    // A given seed is kept, even 0.
    if (!o.seed) {
        o.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    return true;
}

const char* botHelp() {
    return R"(  --bot NAME               offscreen: a bot plays whole games through the screen (random,
                           greedy or lookahead), answers the dialogs and the ads, and prints a
                           report; exit 1 on a stuck scene or a saved game that does not load
  --games N                games the bot plays (default 1)
  --early-close P          share of rewarded videos the bot closes before they pay (default 0)
)";
}

}  // namespace launcher
