// The bot mode's options (--bot, --games, --early-close): parsed beside the launcher's own
// and checked against them once all are read. Depends on the bots' names only.
#pragma once

#include <string>

#include "bots.h"

namespace launcher {

struct Options;

struct BotSettings {
    bool enabled = false;
    bots::BotKind kind = bots::BotKind::Greedy;
    long games = 1;
    bool gamesGiven = false;
    // Share of rewarded videos the bot closes before they pay.
    double earlyClose = 0.0;
};

// True when arg is one of the bot's options (it then takes a value).
bool isBotOption(const std::string& arg);
// Applies one of them; false with a one-line error for a bad value.
bool botOption(Options& o, const std::string& arg, const std::string& value, std::string& error);
// After every option: the bot plays offscreen on a data dir of its own, without a script,
// and with a seed (one is chosen and printed when none is given). False with an error.
bool checkBotOptions(Options& o, std::string& error);
// The lines of --help.
const char* botHelp();

}  // namespace launcher
