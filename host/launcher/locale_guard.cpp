// setlocale for the whole process, made safe to call from two threads at once. SDL's X11
// start (on the main thread) and the JVM's start (on the host's thread) both set the
// locale and read its name back; glibc's setlocale frees the name it hands out when the
// locale is set again, so a name read on one thread could be freed by the other. The
// launcher exports this definition, which every library's call binds to: calls are
// serialised and each thread gets its own copy of the name, valid until that thread asks
// for the same category again. So the JVM can start while SDL's video opens.
// Depends on glibc (the real setlocale, found after this one).
#include <dlfcn.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using SetLocale = char* (*)(int, const char*);

SetLocale lookUp() {
    auto found = reinterpret_cast<SetLocale>(dlsym(RTLD_NEXT, "setlocale"));
    if (found == nullptr) {
        std::fputs("quarnel: the C library's setlocale cannot be found\n", stderr);
        std::abort();
    }
    return found;
}

std::atomic<SetLocale> g_real{nullptr};

SetLocale realSetLocale() {
    SetLocale fn = g_real.load(std::memory_order_acquire);
    if (fn == nullptr) {
        fn = lookUp();
        g_real.store(fn, std::memory_order_release);
    }
    return fn;
}

// Looked up as the program starts, before any thread: looked up later, under the lock, it
// could wait for the dynamic linker while a library being loaded waits for the lock.
[[maybe_unused]] const bool g_lookedUp = realSetLocale() != nullptr;

// Constant-initialised: no guard of its own to wait on.
std::mutex g_localeMutex;

// One name per category (LC_ALL among them): glibc keeps one per category too, so a caller
// may hold the name of one category while it asks about another. Plain buffers, as a
// thread's storage may be asked for after its destructors ran (at exit).
constexpr std::size_t kCategories = 16;
constexpr std::size_t kNameSize = 512;

}  // namespace

extern "C" char* setlocale(int category, const char* locale) noexcept {
    thread_local char names[kCategories][kNameSize];
    std::lock_guard guard(g_localeMutex);
    char* name = realSetLocale()(category, locale);
    if (name == nullptr || category < 0 || static_cast<std::size_t>(category) >= kCategories ||
        std::strlen(name) >= kNameSize) {
        // A failure as glibc gives it; a name too long for the copy as glibc gives it too.
        return name;
    }
    char* copy = names[static_cast<std::size_t>(category)];
    std::strcpy(copy, name);
    return copy;
}
