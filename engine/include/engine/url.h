// Opening a web address in the desktop's browser. Depends on the standard library only.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Hands url to xdg-open (no shell: the address is one argument). Only http, https and
// mailto addresses are opened. Returns false when it could not be started.
// Offscreen no program is started: the address is only recorded (true).
bool openUrl(const std::string& url);

// Every address openUrl accepted since the last clear (offscreen starts clear it).
std::vector<std::string> openedUrls();
void clearOpenedUrls();

}  // namespace engine
