// The calling thread's CPU time, which a frame's cost is measured in: a frame the system
// preempted or a core waking from idle would count in a wall clock's reading, not here.
#pragma once

#include <ctime>

namespace bench_support {

// Microseconds of CPU time the calling thread has used.
inline double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace bench_support
