/*
 * Turns textual key=value settings into fields of NetworkOptions. A static table pairs each key
 * with a setter that parses the text, checks its range and writes the field only if both succeed.
 * applyOptions splits each entry and passes it to applyOption, which looks up the key and works on
 * a copy, so a refused value changes nothing. Parsers report failure as an empty optional and
 * setters as false; nothing here throws for bad text on purpose.
 */
#include "adsdk/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

namespace adsdk {

namespace {

std::optional<double> parseNumber(std::string_view text) {
    // strtod wants a terminated text; the values are short.
    std::string s(text);
    if (s.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole text must be used, so "1.5x" is refused. The finite check stops "inf", "nan" and
    // numbers too large for a double, which strtod accepts or turns into infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<long long> parseInteger(std::string_view text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Stricter than strtod: leading spaces and a plus sign are refused, as are empty text,
    // trailing characters and values that overflow.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// Matches exactly and in lower case only, so "True" is refused.
std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") {
        return true;
    }
    if (text == "false" || text == "0" || text == "no" || text == "off") {
        return false;
    }
    return std::nullopt;
}

using Setter = std::function<bool(NetworkOptions&, std::string_view)>;

// Builds a setter for one double field; both bounds are allowed values.
Setter number(double NetworkOptions::*field, double lo, double hi) {
    return [field, lo, hi](NetworkOptions& o, std::string_view text) {
        auto v = parseNumber(text);
        if (!v || *v < lo || *v > hi) {
            return false;
        }
        o.*field = *v;
        return true;
    };
}

Setter integer(int NetworkOptions::*field, long long lo, long long hi) {
    return [field, lo, hi](NetworkOptions& o, std::string_view text) {
        auto v = parseInteger(text);
        if (!v || *v < lo || *v > hi) {
            return false;
        }
        // The cast loses nothing as long as the table gives bounds that fit an int.
        o.*field = static_cast<int>(*v);
        return true;
    };
}

Setter flag(bool NetworkOptions::*field) {
    return [field](NetworkOptions& o, std::string_view text) {
        auto v = parseBool(text);
        if (!v) {
            return false;
        }
        o.*field = *v;
        return true;
    };
}

// A list of show outcomes, one after another with '/' between (a ',' ends the option):
// ok, never, invalid or an error code from 1 to 1000.
Setter outcomes(std::vector<int> NetworkOptions::*field) {
    // Builds the list aside and stores it only when every item is good. "ok/never/7" gives 0,
    // OUTCOME_NEVER and 7. Empty text is accepted and clears the list, while "ok//7" fails at the
    // empty item in the middle.
    return [field](NetworkOptions& o, std::string_view text) {
        std::vector<int> list;
        while (!text.empty()) {
            const std::size_t slash = text.find('/');
            const std::string_view item = text.substr(0, slash);
            if (item == "ok") {
                list.push_back(0);
            } else if (item == "never") {
                list.push_back(OUTCOME_NEVER);
            } else if (item == "invalid") {
                // A plain 0 is refused here; success has to be written as "ok".
                list.push_back(OUTCOME_INVALID);
            } else if (auto code = parseInteger(item); code && *code >= 1 && *code <= 1000) {
                list.push_back(static_cast<int>(*code));
            } else {
                return false;
            }
            if (slash == std::string_view::npos) {
                break;
            }
            text.remove_prefix(slash + 1);
            // Without this check "ok/" would pass, because the loop would simply end on the empty
            // rest.
            if (text.empty()) {
                return false;
            }
        }
        o.*field = std::move(list);
        return true;
    };
}

struct Entry {
    const char* key;
    Setter set;
};

// Built on first use and shared afterwards. A key must be listed here to be accepted by
// applyOption() and named by optionKeys().
const std::vector<Entry>& table() {
    constexpr double kBig = 1.0e6;
    static const std::vector<Entry> entries = {
        {"seed",
         [](NetworkOptions& o, std::string_view t) {
             auto v = parseInteger(t);
             // Parsed as a wider type so the limit can be checked before the cast: 4294967295
             // passes and 4294967296 is refused.
             if (!v || *v < 0 || *v > std::numeric_limits<std::uint32_t>::max()) {
                 return false;
             }
             o.seed = static_cast<std::uint32_t>(*v);
             return true;
         }},
        {"fill-rate", number(&NetworkOptions::fillRate, 0.0, 1.0)},
        {"latency", number(&NetworkOptions::latency, 0.0, kBig)},
        {"latency-jitter", number(&NetworkOptions::latencyJitter, 0.0, kBig)},
        {"manual-clock", flag(&NetworkOptions::manualClock)},
        {"no-fill-error", integer(&NetworkOptions::noFillError, 1, 1000)},
        {"initialize-error", integer(&NetworkOptions::initializeError, 0, 1000)},
        {"admob-init-fails", flag(&NetworkOptions::admobInitFails)},
        {"show-error", integer(&NetworkOptions::showError, 0, 1000)},
        {"show-failure-rate", number(&NetworkOptions::showFailureRate, 0.0, 1.0)},
        {"never-reports-closing", flag(&NetworkOptions::neverReportsClosing)},
        {"video-duration", number(&NetworkOptions::videoDuration, 0.0, kBig)},
        {"auto-close-after", number(&NetworkOptions::autoCloseAfter, -1.0, kBig)},
        {"reward-amount",
         [](NetworkOptions& o, std::string_view t) {
             auto v = parseNumber(t);
             if (!v || *v < 0.0 || *v > kBig) {
                 return false;
             }
             o.rewardAmount = static_cast<float>(*v);
             return true;
         }},
        {"reward-type",
         [](NetworkOptions& o, std::string_view t) {
             o.rewardType = std::string(t);
             return true;
         }},
        {"rewards-per-video", integer(&NetworkOptions::rewardsPerVideo, 0, 100)},
        {"reward-delay", number(&NetworkOptions::rewardDelay, 0.0, kBig)},
        {"video-show-outcomes", outcomes(&NetworkOptions::videoShowOutcomes)},
        {"interstitial-show-outcomes", outcomes(&NetworkOptions::interstitialShowOutcomes)},
        {"density",
         [](NetworkOptions& o, std::string_view t) {
             auto v = parseNumber(t);
             // Zero is excluded because banner sizes are multiplied by the density and would
             // vanish.
             if (!v || *v <= 0.0 || *v > 16.0) {
                 return false;
             }
             o.density = static_cast<float>(*v);
             return true;
         }},
    };
    return entries;
}

}  // namespace

// Returns false for an unknown key as well as for a bad value; the options are untouched in both
// cases.
bool applyOption(NetworkOptions& options, std::string_view key, std::string_view value) {
    for (const Entry& e : table()) {
        if (key == e.key) {
            NetworkOptions changed = options;
            if (!e.set(changed, value)) {
                return false;
            }
            options = std::move(changed);
            return true;
        }
    }
    return false;
}

// Good entries take effect even when others fail, and a later entry overrides an earlier one with
// the same key. The refused ones come back unchanged and in order.
std::vector<std::string> applyOptions(NetworkOptions& options,
                                      const std::vector<std::string>& entries) {
    std::vector<std::string> refused;
    for (const std::string& entry : entries) {
        auto eq = entry.find('=');
        // Only the first '=' splits, so "reward-type=a=b" sets the value "a=b". An entry without
        // one is refused before any lookup.
        if (eq == std::string::npos || !applyOption(options, std::string_view(entry).substr(0, eq),
                                                    std::string_view(entry).substr(eq + 1))) {
            refused.push_back(entry);
        }
    }
    return refused;
}

std::vector<std::string> optionKeys() {
    std::vector<std::string> keys;
    for (const Entry& e : table()) {
        keys.emplace_back(e.key);
    }
    return keys;
}

}  // namespace adsdk
