// The board's width, by which the simulator reads a slot index as a row and a column.
#pragma once

#include "rules/plom_define.h"

namespace sim {

inline constexpr int kCols = PLOMDefine::COLS;

}  // namespace sim
