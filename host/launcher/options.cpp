/*
 * Turns the command line into one Options value, or into nullopt with a message for the user.
 * parse walks the arguments once, separates names from values and passes each value to a small
 * checker that converts it or refuses it. List options such as --consent and --host are first cut
 * into key and value pairs, then handled pair by pair, while --ads pairs are collected and applied
 * after the loop. Checks that involve several options, and defaults that depend on them, also wait
 * until after the loop, so the order of different options on the command line does not matter to
 * them.
 */
#include "options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "adsdk/options.h"
#include "script/decimal.h"

namespace launcher {

namespace {

// Keeps empty parts: "a,,b" gives three, a trailing separator adds an empty last one, and empty
// text gives one empty part. Callers rely on this to refuse stray commas and to count the parts.
std::vector<std::string> splitList(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return out;
        }
        start = at + 1;
    }
}

// Whole-number parser with an inclusive range; out is written only on success, so a caller's
// default survives a refused value.
bool toLong(const std::string& text, long& out, long min, long max) {
    // At most 12 characters, which a 64-bit long holds, so strtol cannot overflow and errno need
    // not be checked.
    if (text.empty() || text.size() > 12) {
        return false;
    }
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so end must have reached the end of the
    // text: "12px" stops after 12 and is refused.
    if (end != text.c_str() + text.size() || v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

bool toDouble(const std::string& text, double& out) {
    return script::parseDecimal(text, out);
}

// Accepts these lower-case spellings only, and leaves out untouched for anything else.
bool toFlag(const std::string& text, bool& out) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0" || text == "no" || text == "off") {
        out = false;
        return true;
    }
    return false;
}

// One digit per purpose, between 1 and 64 of them; "0101" passes, while "012" and an empty text do
// not.
bool isPurposeString(const std::string& text) {
    return !text.empty() && text.size() <= 64 && text.find_first_not_of("01") == std::string::npos;
}

// K=V entries of a list option.
bool entries(const std::string& option, const std::string& value,
             std::vector<std::pair<std::string, std::string>>& out, std::string& error) {
    for (const std::string& e : splitList(value, ',')) {
        const std::size_t eq = e.find('=');
        // A key is required but a value is not: "answer=" passes here with an empty value, for the
        // key's own check to judge. "=x" and the empty part left by a trailing comma are refused.
        if (eq == std::string::npos || eq == 0) {
            error = option + ": '" + e + "' is not KEY=VALUE";
            return false;
        }
        // Splits at the first '=', so any later one stays in the value. Pairs before a bad entry
        // are already in out, but the callers give up on failure.
        out.emplace_back(e.substr(0, eq), e.substr(eq + 1));
    }
    return true;
}

// One --consent entry as a quarnel.consent.* property.
bool consentEntry(Options& o, const std::string& key, const std::string& value,
                  std::string& error) {
    // Sets the message and returns false, so that a branch can refuse a value in a single return
    // statement.
    const auto bad = [&](const char* what) {
        error = "--consent " + key + ": '" + value + "' is not " + what;
        return false;
    };
    if (key == "geography") {
        if (value != "eea" && value != "not_eea" && value != "unknown") {
            return bad("eea, not_eea or unknown");
        }
        // Entries are appended, never replaced: a key given twice is stored twice, in command-line
        // order.
        o.consent.emplace_back("geography", value);
    } else if (key == "answer") {
        static const std::set<std::string> kAnswers{"ask", "accept", "reject", "custom", "dismiss"};
        if (!kAnswers.contains(value)) {
            return bad("ask, accept, reject, custom or dismiss");
        }
        o.consent.emplace_back("answer", value);
    } else if (key == "purposes" || key == "interests") {
        if (!isPurposeString(value)) {
            return bad("a string of 0 and 1, purpose 1 first");
        }
        // The command line's short names change to the property names here, as they do for the
        // keys with dashes below.
        o.consent.emplace_back(key == "purposes" ? "purposeConsents" : "purposeLegitimateInterests",
                               value);
    } else if (key == "form-available") {
        bool on = false;
        if (!toFlag(value, on)) {
            return bad("true or false");
        }
        // Stored as true or false whichever spelling was typed, so "on" becomes "true".
        o.consent.emplace_back("formAvailable", on ? "true" : "false");
    } else if (key == "request-error" || key == "load-error") {
        long code = 0;
        if (!toLong(value, code, 0, 4)) {
            return bad("an error code 0 to 4");
        }
        // Written back from the parsed number, so "03" is stored as "3".
        o.consent.emplace_back(key == "request-error" ? "requestError" : "loadError",
                               std::to_string(code));
    } else if (key == "request-error-count" || key == "load-error-count") {
        long count = 0;
        if (!toLong(value, count, -1, 1000000)) {
            return bad("a count (-1: every time)");
        }
        o.consent.emplace_back(
            key == "request-error-count" ? "requestErrorCount" : "loadErrorCount",
            std::to_string(count));
    } else if (key == "latency") {
        double seconds = 0.0;
        if (value == "never") {
            // -1 stands for never. Typed seconds cannot produce it, since the next branch refuses
            // negative ones.
            o.consent.emplace_back("latencyMs", "-1");
        } else if (toDouble(value, seconds) && seconds >= 0.0 && seconds <= 3600.0) {
            // Seconds become whole milliseconds, rounded to the nearest: 0.25 gives 250, and the
            // limit of 3600 gives 3600000.
            o.consent.emplace_back("latencyMs", std::to_string(std::lround(seconds * 1000.0)));
        } else {
            return bad("seconds or never");
        }
    } else if (key == "ump") {
        // This key sets a field of its own and adds nothing to o.consent.
        if (!toFlag(value, o.useConsentUMP)) {
            return bad("true or false");
        }
    } else {
        error = "--consent: unknown key '" + key +
                "' (geography, answer, purposes, interests, form-available, request-error, "
                "request-error-count, load-error, load-error-count, latency, ump)";
        return false;
    }
    return true;
}

// Like consentEntry, but the results go straight into fields of Options, so a repeated key
// overwrites the earlier value.
bool hostEntry(Options& o, const std::string& key, const std::string& value, std::string& error) {
    if (key == "safe-area-delay") {
        double seconds = 0.0;
        if (value == "never") {
            // A negative delay means the report never comes; typed seconds must be 0 or more, so
            // the two cannot be confused.
            o.safeAreaDelay = -1.0;
        } else if (toDouble(value, seconds) && seconds >= 0.0) {
            o.safeAreaDelay = seconds;
        } else {
            error = "--host safe-area-delay: '" + value + "' is not seconds or never";
            return false;
        }
        return true;
    }
    if (key == "jvm") {
        if (!toFlag(value, o.jvm)) {
            error = "--host jvm: '" + value + "' is not true or false";
            return false;
        }
        return true;
    }
    error = "--host: unknown key '" + key + "' (safe-area-delay, jvm)";
    return false;
}

// Splits at the first 'x': 800x1280 gives 800 and 1280, whereas 800x1280x2 fails because "1280x2"
// is not a number. Both sides must be at least 1, which leaves a width of 0 free to mean that no
// size was given.
bool size(const std::string& value, Options& o, std::string& error) {
    const std::size_t x = value.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !toLong(value.substr(0, x), w, 1, 16384) ||
        !toLong(value.substr(x + 1), h, 1, 16384)) {
        error = "--size: '" + value + "' is not WIDTHxHEIGHT (e.g. 800x1280)";
        return false;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return true;
}

// Nothing is stored until all four numbers are valid, so a refused list leaves the insets as they
// were.
bool insets(const std::string& value, Options& o, std::string& error) {
    const std::vector<std::string> parts = splitList(value, ',');
    long v[4] = {};
    if (parts.size() != 4) {
        error = "--insets: '" + value + "' is not TOP,BOTTOM,LEFT,RIGHT";
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!toLong(parts[static_cast<std::size_t>(i)], v[i], 0, 16384)) {
            error =
                "--insets: '" + parts[static_cast<std::size_t>(i)] + "' is not a number of pixels";
            return false;
        }
    }
    // The order is that of the command line, top, bottom, left, right: 10,20,0,0 sets top to 10
    // and bottom to 20.
    o.insets.top = static_cast<int>(v[0]);
    o.insets.bottom = static_cast<int>(v[1]);
    o.insets.left = static_cast<int>(v[2]);
    o.insets.right = static_cast<int>(v[3]);
    return true;
}

}  // namespace

// The first problem found ends the parse, so error describes a single fault. argv[0] is skipped.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    std::vector<std::string> adsEntries;
    std::set<std::string> adsKeys;
    // An option listed here also needs a branch in the chain below, otherwise its value would be
    // accepted and ignored.
    static const std::set<std::string> kValued{
        "--size",    "--insets", "--density", "--seed",   "--data-dir", "--res",  "--ads",
        "--consent", "--host",   "--script",  "--record", "--frames",   "--dump",
    };
    static const std::set<std::string> kFlags{"--offscreen", "--keep-running-unfocused", "--help",
                                              "--version", "-h"};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only arguments that begin with -- are split, and at the first '=': --ads=seed=5 becomes
        // --ads with the value seed=5.
        if (const std::size_t eq = arg.find('=');
            arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        if (kFlags.contains(arg)) {
            if (hasValue) {
                error = arg + " takes no value";
                return std::nullopt;
            }
            // Flags accumulate, so repeating one or changing their order makes no difference;
            // pauseOnFocusLoss can only be switched off here.
            o.offscreen = o.offscreen || arg == "--offscreen";
            o.pauseOnFocusLoss = o.pauseOnFocusLoss && arg != "--keep-running-unfocused";
            o.help = o.help || arg == "--help" || arg == "-h";
            o.version = o.version || arg == "--version";
            continue;
        }
        const bool botArg = isBotOption(arg);
        const bool faultArg = isSaveFaultOption(arg);
        if (!kValued.contains(arg) && !botArg && !faultArg) {
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return std::nullopt;
        }
        // hasValue tells an empty value from a missing one: "--dump=" goes on to the path check,
        // while a final "--dump" is refused here.
        if (!hasValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value (see --help)";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like and is skipped by the loop: in
            // "--seed --help" the text --help becomes the seed's value and is refused as a number.
            value = argv[++i];
        }
        // Bot and save-fault options are parsed by their own functions, and the continue keeps
        // them out of the chain below.
        if (botArg) {
            if (!botOption(o, arg, value, error)) {
                return std::nullopt;
            }
            continue;
        }
        if (faultArg) {
            if (!saveFaultOption(o.saveFaults, arg, value, error)) {
                return std::nullopt;
            }
            continue;
        }
        if (arg == "--size") {
            if (!size(value, o, error)) {
                return std::nullopt;
            }
        } else if (arg == "--insets") {
            if (!insets(value, o, error)) {
                return std::nullopt;
            }
        } else if (arg == "--density") {
            double d = 0.0;
            // The upper limit of 16 is enforced as well, although the message mentions only the
            // lower one.
            if (!toDouble(value, d) || d <= 0.0 || d > 16.0) {
                error = "--density: '" + value + "' is not a density above 0 (e.g. 2)";
                return std::nullopt;
            }
            o.density = static_cast<float>(d);
        } else if (arg == "--seed") {
            long seed = 0;
            // The range is that of an unsigned 32-bit number, so the cast below loses nothing.
            if (!toLong(value, seed, 0, 4294967295L)) {
                error = "--seed: '" + value + "' is not a number 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--data-dir" || arg == "--res" || arg == "--script" ||
                   arg == "--record" || arg == "--dump") {
            if (value.empty()) {
                error = arg + " needs a path";
                return std::nullopt;
            }
            (arg == "--data-dir" ? o.dataDir
             : arg == "--res"    ? o.resDir
             : arg == "--script" ? o.script
             : arg == "--record" ? o.record
                                 : o.dump) = value;
        } else if (arg == "--frames") {
            // 0 is a valid count and runs no frames; a negative count, which cannot be typed,
            // means no limit.
            if (!toLong(value, o.frames, 0, 1000000000L)) {
                error = "--frames: '" + value + "' is not a number of frames";
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            std::vector<std::pair<std::string, std::string>> kv;
            if (!entries(arg, value, kv, error)) {
                return std::nullopt;
            }
            for (const auto& [k, v] : kv) {
                // Put back together as K=V, the form adsdk::applyOptions takes, after entries has
                // checked that each has a key.
                adsEntries.push_back(k + "=" + v);
                adsKeys.insert(k);
            }
        } else if (arg == "--consent" || arg == "--host") {
            std::vector<std::pair<std::string, std::string>> kv;
            if (!entries(arg, value, kv, error)) {
                return std::nullopt;
            }
            for (const auto& [k, v] : kv) {
                if (!(arg == "--consent" ? consentEntry(o, k, v, error)
                                         : hostEntry(o, k, v, error))) {
                    return std::nullopt;
                }
            }
        }
    }
    // Returned before the combined checks, so --help works next to an incomplete set of options.
    // The loop has still run to its end, so an unknown option beside --help is reported as an
    // error.
    if (o.help || o.version) {
        return o;
    }
    if (!checkBotOptions(o, error)) {
        return std::nullopt;
    }
    // A recording replays only with the seed it ran with: it gets one to write down.
    if (!o.record.empty() && !o.seed) {
        // Chosen before the ad network's seed is set below, so that the game and the ads share it
        // and the recorder can write it down.
        o.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    // Deterministic runs: the services count their latencies in frame time.
    const bool frameClock = o.offscreen || !o.record.empty();
    o.ads.manualClock = frameClock;
    // Set after the loop, so --density counts wherever it stood on the command line.
    o.ads.density = o.density;
    if (o.seed) {
        o.ads.seed = *o.seed;
    }
    // The entries go in after the clock, density and seed have been set. applyOptions returns the
    // entries it refused, and the first of them ends the parse.
    for (const std::string& refused : adsdk::applyOptions(o.ads, adsEntries)) {
        const std::string key = refused.substr(0, refused.find('='));
        const std::vector<std::string> known = adsdk::optionKeys();
        // Separates a bad value from a bad key: if fill-rate=x is refused, the key is known and
        // the value is blamed, while a misspelt key gets the list of known ones.
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            error = "--ads: '" + refused + "' has a value " + key + " cannot take";
        } else {
            std::string keys;
            for (const std::string& k : known) {
                keys += (keys.empty() ? "" : ", ") + k;
            }
            error = "--ads: unknown key '" + key + "' (" + keys + ")";
        }
        return std::nullopt;
    }
    // Puts the consent platform on the same clock as the ads, so both count in frame time in
    // offscreen and recorded runs.
    if (frameClock) {
        o.consent.emplace_back("manualClock", "true");
    }
    if (!o.record.empty() && o.offscreen) {
        error = "--record records a windowed session; it cannot be used with --offscreen";
        return std::nullopt;
    }
    // One of the three must put an end to the run, as there is no window to close. A negative
    // frames value means that --frames was not given.
    if (o.offscreen && o.script.empty() && o.frames < 0 && !o.bot.enabled) {
        error =
            "--offscreen needs --script FILE or --frames N (or --bot NAME; it would run for ever)";
        return std::nullopt;
    }
    // Checked here so that a wrong folder is reported as a bad option before the game starts.
    if (!o.resDir.empty() && !std::filesystem::is_directory(o.resDir)) {
        error = "--res: '" + o.resDir + "' is not a folder";
        return std::nullopt;
    }
    // Applies only when --size was not given. A windowed run keeps the 0, which leaves the choice
    // to the window.
    if (o.offscreen && o.width == 0) {
        o.width = 800;
        o.height = 1280;
    }
    return o;
}

// Fixed text with the bot and save-fault sections spliced in from their own modules. The defaults,
// keys and ranges of the other options are repeated by hand, so a change to a checker above, such
// as a new consent key or another offscreen size, has to be made here too.
std::string helpText() {
    return R"(Usage: quarnel [options]
Runs Quarnel in a window (the default) or offscreen, and plays scenario scripts.

  --offscreen              no window and no audio device; virtual clock, 1/60 s a frame
  --keep-running-unfocused windowed: keep playing when the window loses focus (by default it
                           goes to the background, as minimising does)
  --size WxH               screen in design units (offscreen default 800x1280; windowed:
                           the window's size, default a portrait window fitted to the display)
  --insets T,B,L,R         simulated safe-area insets in pixels (default 0,0,0,0)
  --density D              density the host reports (default 2)
  --seed N                 seed of the game's random generator instead of the time (also
                           seeds the simulated ad network)
  --data-dir DIR           writable directory (saved game, settings, leaderboard, consent
                           strings); default: $XDG_DATA_HOME/quarnel (~/.local/share/quarnel)
  --res DIR                resource root (default: the build's res/)
  --ads K=V[,K=V...]       simulated ad network: seed, fill-rate (0..1), latency, latency-jitter
                           (seconds), manual-clock, no-fill-error, initialize-error,
                           admob-init-fails, show-error, show-failure-rate (0..1),
                           never-reports-closing, video-duration,
                           auto-close-after (seconds, -1 waits for Close), reward-amount,
                           reward-type, rewards-per-video, reward-delay (seconds after
                           the close: a late reward), video-show-outcomes and
                           interstitial-show-outcomes (the first shows' answers in order,
                           '/' between: ok, never, invalid or an error code), density
  --consent K=V[,K=V...]   simulated consent platform: geography=eea|not_eea|unknown,
                           answer=ask|accept|reject|custom|dismiss (default: ask in a window,
                           reject offscreen), purposes=0101... and interests=0101... (what a
                           custom answer stores, purpose 1 first), form-available=true|false,
                           request-error=CODE, request-error-count=N (-1: always),
                           load-error=CODE, load-error-count=N, latency=SECONDS|never,
                           ump=true|false (false: no consent platform is used)
  --host K=V[,K=V...]      simulated host: safe-area-delay=SECONDS|never (when the host reports
                           the safe area, in frame time; never keeps the splash waiting),
                           jvm=true|false (false: no Java host at all)
  --script FILE            play the script, then exit: 0 when every expect held, 1 when one
                           failed, 2 for a bad option or script line (reported before anything runs)
  --record FILE            windowed: write the player's touches and keys as a script that
                           replays the session offscreen (the services then run on frame
                           time; without --seed a seed is chosen and written in the file)
  --frames N               run N frames, then exit (offscreen without a script)
  --dump FILE              write the state dump at exit
)" + std::string(botHelp()) +
           R"(  --help, --version

Script commands (one a line, # starts a comment):
  wait 2.5s | wait 30f             advance by time or by frames
  until EXPR [within 20s]          run frames until EXPR holds (default limit 30 s)
  frame 0.5s                       run exactly one frame of that length
  tap NAME | tap X Y               touch down on an item (or a point), a frame, up, a frame
  drag R,C R,C ...                 drag across board slots (two frames a slot)
  move                             drag the chain the greedy bot picks on the board (a failed
                                   expect when the board has none)
  touch down|move|up|cancel X Y [ID]   one raw touch, delivered with the next frame
  key back|home [down|up]          a key press (or one half of it), with the next frame
  background | foreground          the app leaves / returns to the screen
  screenshot FILE.png | dump FILE.json   relative to the script's folder
  expect EXPR                      check the state dump; a failure is reported, the run goes on
EXPR: PATH OP VALUE, PATH dotted into the state dump (.length, .last), OP one of
  == != < <= > >= has lacks contains excludes, VALUE a number, true, false, null, a word,
  "quoted text" or $PATH[+N|-N].

)" + std::string(saveFaultHelp());
}

}  // namespace launcher
