// Counts the heap allocations of a benchmark program, so a benchmark can report how many a
// frame makes: every operator new (plain, array, aligned, nothrow) and every malloc, calloc,
// realloc, aligned_alloc, memalign, posix_memalign, valloc and pvalloc, whoever calls them
// (our code, the standard library, SDL and the C libraries under it).
// Linking bench_alloc_counter into an executable replaces glibc's allocation functions in it
// (ELF interposition) with counting ones that forward to glibc's own; no preloading.
#pragma once

#include <cstdint>

namespace alloc_counter {

// Allocations by every thread since the program started.
std::uint64_t count();
// Allocations by the calling thread since it started.
std::uint64_t threadCount();
// While on, every allocation of the calling thread writes its call stack to stderr (for
// finding a stray one); other threads are not traced.
void traceAllocations(bool on);

// The allocations made between its construction and allocations() (all threads).
class Scope {
  public:
    Scope() : start_(count()) {}
    std::uint64_t allocations() const { return count() - start_; }

  private:
    std::uint64_t start_;
};

}  // namespace alloc_counter
