// The counter sees each way of allocating exactly once, from our code, from the C library's
// own calls and from SDL, on the calling thread and in the all-threads total.
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "support/alloc_counter.h"

namespace {

// Each case has to release what it takes and allocate on the calling thread alone, since one
// expected number is checked against both counters.
struct Case {
    const char* name;
    std::function<void()> allocateAndFree;
    // Calls that allocate, not bytes or elements: make_unique of a 40-character string costs 2,
    // one for the string object and one for its characters, which don't fit inside it.
    std::uint64_t expected;
};

// Keeps the optimiser from dropping a new/delete pair it can see through.
void* volatile g_sink = nullptr;

// A volatile store has to be carried out, so the pointer's value is needed. The pointer is never
// read back, so it may dangle once the block is freed.
template <class T>
void keep(T* p) {
    g_sink = p;
}

TEST(AllocCounter, CountsEveryWayOfAllocatingOnce) {
    const Case cases[] = {
        {"new",
         [] {
             auto* p = new int(1);
             keep(p);
             delete p;
         },
         1},
        {"new[]",
         [] {
             auto* p = new int[8];
             keep(p);
             delete[] p;
         },
         1},
        {"aligned new",
         [] {
             // An alignment of 64 is above what plain new guarantees, so the compiler picks the
             // operator new that takes std::align_val_t.
             struct alignas(64) Wide {
                 char bytes[64];
             };
             auto* p = new Wide;
             keep(p);
             delete p;
         },
         1},
        {"nothrow new",
         [] {
             auto* p = new (std::nothrow) int(2);
             keep(p);
             delete p;
         },
         1},
        {"make_unique", [] { keep(std::make_unique<std::string>(40, 'x').get()); }, 2},
        {"malloc",
         [] {
             void* p = std::malloc(24);
             keep(p);
             std::free(p);
         },
         1},
        {"calloc",
         [] {
             void* p = std::calloc(3, 8);
             keep(p);
             std::free(p);
         },
         1},
        {"realloc",
         [] {
             // From null this is a first allocation; growing to 4096 bytes counts again whether or
             // not the block moves, giving 2.
             void* p = std::realloc(nullptr, 16);
             p = std::realloc(p, 4096);
             keep(p);
             std::free(p);
         },
         2},
        {"aligned_alloc",
         [] {
             void* p = std::aligned_alloc(64, 128);
             keep(p);
             std::free(p);
         },
         1},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             // A failed ASSERT leaves only this lambda; the loop still goes on to compare the
             // counts.
             ASSERT_EQ(posix_memalign(&p, 32, 100), 0);
             keep(p);
             std::free(p);
         },
         1},
        {"memalign",
         [] {
             void* p = memalign(16, 40);
             keep(p);
             std::free(p);
         },
         1},
        // The C library's own calls to malloc are routed here too.
        {"strdup",
         [] {
             char* p = strdup("a string");
             keep(p);
             std::free(p);
         },
         1},
        {"SDL_malloc",
         [] {
             void* p = SDL_malloc(64);
             keep(p);
             SDL_free(p);
         },
         1},
        {"nothing", [] { keep(static_cast<int*>(nullptr)); }, 0},
    };
    for (const Case& c : cases) {
        const std::uint64_t all = alloc_counter::count();
        const std::uint64_t mine = alloc_counter::threadCount();
        c.allocateAndFree();
        // If this fails, building its message may allocate on this thread and upset the next check
        // too.
        EXPECT_EQ(alloc_counter::count() - all, c.expected) << c.name;
        EXPECT_EQ(alloc_counter::threadCount() - mine, c.expected) << c.name;
    }
}

TEST(AllocCounter, OtherThreadsCountInTheTotalOnly) {
    std::uint64_t inThread = 0;
    std::thread t;
    const std::uint64_t mine = alloc_counter::threadCount();
    const alloc_counter::Scope scope;
    t = std::thread([&inThread] {
        // Read inside the thread, so its start-up is left out and only the vector's single buffer
        // counts.
        const std::uint64_t before = alloc_counter::threadCount();
        std::vector<int> v(100);
        keep(v.data());
        inThread = alloc_counter::threadCount() - before;
    });
    // Joining first makes inThread safe to read.
    t.join();
    const std::uint64_t here = alloc_counter::threadCount() - mine;
    EXPECT_EQ(inThread, 1u);
    EXPECT_GE(here, 1u) << "std::thread keeps its state on the heap";
    // At least, because starting a thread may allocate outside both measured spans.
    EXPECT_GE(scope.allocations(), here + inThread);
}

}  // namespace
