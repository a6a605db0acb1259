// Which way the engine runs now, and the hooks each way provides. Engine-internal.
#pragma once

#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/director.h"

namespace engine::runtime {

enum class Mode { Offscreen, Windowed };

Mode mode();
void setMode(Mode m);

// The view for the current way of running (windowed: opens the window).
std::unique_ptr<View> makeWindowView(const std::string& title);
std::unique_ptr<View> makeOffscreenView(const std::string& title);

int runWindowed(Application& app, const RunOptions& options);

}  // namespace engine::runtime
