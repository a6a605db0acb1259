// The counting allocation functions. malloc and its relatives are defined here, so the
// dynamic linker binds every library's calls to them (glibc's documented way of replacing
// its allocator); they count and hand over to glibc's own implementation under its
// exported __libc_ names. operator new is replaced too and goes straight to __libc_malloc,
// so one allocation is counted once.
#include "alloc_counter.h"

#include <errno.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

std::atomic<std::uint64_t> g_allocations{0};
// Constant-initialised: safe to touch from the first allocation of any thread.
thread_local std::uint64_t t_allocations = 0;
thread_local bool t_tracing = false;
// Per thread: a frame's count is its own thread's, so a trace of it must not mix in the
// stacks of the picture loader or the audio thread running meanwhile.
thread_local bool t_traceArmed = false;

void note() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (t_traceArmed && !t_tracing) {
        // backtrace allocates the first time it runs; those allocations are not traced.
        t_tracing = true;
        void* frames[24];
        const int n = backtrace(frames, 24);
        backtrace_symbols_fd(frames, n, 2);
        const char line[] = "----\n";
        [[maybe_unused]] const ssize_t written = write(2, line, sizeof line - 1);
        t_tracing = false;
    }
}

bool validAlignment(std::size_t a) {
    return a != 0 && (a & (a - 1)) == 0;
}

void* newBlock(std::size_t size) {
    note();
    return __libc_malloc(size == 0 ? 1 : size);
}

void* newAlignedBlock(std::size_t size, std::align_val_t align) {
    note();
    const auto a = static_cast<std::size_t>(align);
    return __libc_memalign(a < sizeof(void*) ? sizeof(void*) : a, size == 0 ? 1 : size);
}

}  // namespace

std::uint64_t alloc_counter::count() {
    return g_allocations.load(std::memory_order_relaxed);
}

std::uint64_t alloc_counter::threadCount() {
    return t_allocations;
}

void alloc_counter::traceAllocations(bool on) {
    t_traceArmed = on;
}

// --- the C allocation functions ---------------------------------------------------------

extern "C" {

void* malloc(std::size_t size) noexcept {
    note();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    note();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
    // realloc(p, 0) frees; anything else may move the block, so it counts.
    if (p == nullptr || size != 0) {
        note();
    }
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void free(void* p) noexcept {
    __libc_free(p);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    note();
    if (!validAlignment(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    note();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    note();
    if (!validAlignment(alignment) || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    note();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    note();
    return __libc_pvalloc(size);
}

}  // extern "C"

// --- operator new and delete ------------------------------------------------------------

void* operator new(std::size_t size) {
    if (void* p = newBlock(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return newBlock(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return newBlock(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = newAlignedBlock(size, align)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAlignedBlock(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAlignedBlock(size, align);
}

void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
