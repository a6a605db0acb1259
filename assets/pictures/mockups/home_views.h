// The home screen's views of the mock-ups.
#pragma once

#include "engine/node.h"
#include "mockups.h"

namespace mockups {

// False when a picture is missing.
// False when a picture is missing.
bool composeHome(engine::Node& root, const ScreenSpec& spec, View view);

}  // namespace mockups
