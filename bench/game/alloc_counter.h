// Counts the program's C++ heap allocations (every operator new), so a benchmark can report
// how many a frame makes. Allocations made with malloc by C libraries are not seen.
#pragma once

#include <cstdint>

namespace alloc_counter {
// Allocations since the program started.
std::uint64_t count();
// While on, every allocation writes its call stack to stderr (for finding a stray one).
void traceAllocations(bool on);
}  // namespace alloc_counter
