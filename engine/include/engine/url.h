// Opening a web address in the desktop's browser. Depends on the standard library only.
#pragma once

#include <string>

namespace engine {

// Hands url to xdg-open (no shell: the address is one argument). Only http, https and
// mailto addresses are opened. Returns false when it could not be started.
bool openUrl(const std::string& url);

}  // namespace engine
