// Replaces the global allocation functions with counting ones that forward to malloc.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<std::uint64_t> g_allocations{0};
// Per thread, so one thread writing its stack does not silence the others. It stops the tracing
// code from entering itself without end if it allocates through operator new.
thread_local bool t_tracing = false;
bool g_traceArmed = false;

void* allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceArmed && !t_tracing) {
        t_tracing = true;
        void* frames[16];
        const int n = backtrace(frames, 16);
        // Writes straight to descriptor 2 (stderr); unlike backtrace_symbols, it does not malloc a
        // result.
        backtrace_symbols_fd(frames, n, 2);
        write(2, "----\n", 5);
        t_tracing = false;
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc asks: size 40 at alignment 32
    // gives 71 / 32 * 32 = 64. Size 0 stays 0 and is raised to one alignment unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void alloc_counter::traceAllocations(bool on) {
    g_traceArmed = on;
}

std::uint64_t alloc_counter::count() {
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// free releases memory from both malloc and aligned_alloc, so every delete form can ignore its
// size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
