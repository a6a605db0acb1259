// Launcher settings of the simulated ad network as "key=value" texts (for example
// "fill-rate=0.5" or "never-reports-closing=true"), turned into NetworkOptions.
// Depends on adsdk/network.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "adsdk/network.h"

namespace adsdk {

// Sets one option from its key and value text; false, with `options` unchanged, for an
// unknown key or a value that does not parse or is out of range.
bool applyOption(NetworkOptions& options, std::string_view key, std::string_view value);

// Applies every "key=value" entry; returns the entries that were refused.
std::vector<std::string> applyOptions(NetworkOptions& options,
                                      const std::vector<std::string>& entries);

// The keys applyOption knows, in a fixed order (for a launcher's help text).
std::vector<std::string> optionKeys();

}  // namespace adsdk
