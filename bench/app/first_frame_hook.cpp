// A preloaded library (LD_PRELOAD, bench only) that times a windowed launch without touching
// the launcher: it wraps the SDL calls that mark the start-up's steps and the thread calls
// that show the Java host's thread, and at the first SDL_RenderPresent appends one line of
// milliseconds since the process started (QUARNEL_T0_NS, the monotonic clock first_frame_exec
// read just before it ran the program) to the file QUARNEL_FIRST_FRAME_LOG:
//   present=.. main=.. video=.. window=.. renderer=.. host=.. frame=.. draw=.. joined=..
// main: libraries loaded and started; video: SDL's video open; window, renderer: made;
// host: the thread that started the JVM (the first std::thread of the main thread that
// starts threads of its own) ended, -1 when it had not; frame: the first frame's events
// polled; draw: its drawing begun; joined: how long the main thread waited in
// pthread_join (the game's wait for the host) before the present.
// Depends on glibc and SDL2's headers only; everything else is looked up at run time.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool onMainThread() {
    return syscall(SYS_gettid) == getpid();
}

template <typename Fn>
Fn next(const char* name) {
    void* fn = dlsym(RTLD_NEXT, name);
    if (fn == nullptr) {
        std::fprintf(stderr, "first_frame_hook: no %s to wrap\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(fn);
}

// Moments in ns of the monotonic clock; 0 until they happen. Written on the main thread but
// for the host thread's end.
struct Moments {
    std::int64_t t0 = 0;
    std::int64_t main = 0;
    std::int64_t video = 0;
    std::int64_t window = 0;
    std::int64_t renderer = 0;
    std::int64_t frame = 0;
    std::int64_t draw = 0;
    std::int64_t joinedNs = 0;
    bool presented = false;
};

Moments& moments() {
    static Moments m;
    return m;
}

// The std::threads the main thread starts, in order (the host's, the ad network's, the
// picture loader's ...); the host's is the one that starts threads of its own (the JVM's).
constexpr int kWatched = 8;
struct Watched {
    std::atomic<std::int64_t> ended{0};
    std::atomic<bool> spawns{false};
};
Watched g_watched[kWatched];
std::atomic<int> g_watchedCount{0};
thread_local int t_slot = -1;

struct Start {
    void* (*routine)(void*);
    void* arg;
    int slot;
};

void* runWatched(void* raw) {
    Start start = *static_cast<Start*>(raw);
    delete static_cast<Start*>(raw);
    t_slot = start.slot;
    void* result = start.routine(start.arg);
    g_watched[start.slot].ended.store(nowNs());
    return result;
}

bool isStdThread(void* (*routine)(void*)) {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(routine), &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "libstdc++") != nullptr;
}

double ms(std::int64_t at) {
    return at == 0 ? -1.0 : static_cast<double>(at - moments().t0) / 1e6;
}

void report(std::int64_t presentAt) {
    Moments& m = moments();
    double host = -1.0;
    const int count = g_watchedCount.load();
    for (int i = 0; i < count && i < kWatched; ++i) {
        if (g_watched[i].spawns.load()) {
            host = ms(g_watched[i].ended.load());
            break;
        }
    }
    char line[512];
    const int n = std::snprintf(
        line, sizeof line,
        "present=%.2f main=%.2f video=%.2f window=%.2f renderer=%.2f host=%.2f frame=%.2f "
        "draw=%.2f joined=%.2f\n",
        ms(presentAt), ms(m.main), ms(m.video), ms(m.window), ms(m.renderer), host, ms(m.frame),
        ms(m.draw), static_cast<double>(m.joinedNs) / 1e6);
    const char* path = std::getenv("QUARNEL_FIRST_FRAME_LOG");
    const int fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : 2;
    if (fd >= 0 && n > 0) {
        const ssize_t written = write(fd, line, static_cast<std::size_t>(n));
        static_cast<void>(written);
    }
    if (fd > 2) {
        close(fd);
    }
}

void markVideo(Uint32 flags, int result) {
    if (result == 0 && (flags & SDL_INIT_VIDEO) != 0 && moments().video == 0) {
        moments().video = nowNs();
    }
}

}  // namespace

extern "C" {

using MainFn = int (*)(int, char**, char**);
using StartMainFn = int (*)(MainFn, int, char**, void (*)(), void (*)(), void (*)(), void*);

// Runs once the dynamic linker has loaded and started every library, just before main.
int __libc_start_main(MainFn main, int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void* stackEnd) {
    Moments& m = moments();
    m.main = nowNs();
    const char* t0 = std::getenv("QUARNEL_T0_NS");
    m.t0 = t0 != nullptr ? std::strtoll(t0, nullptr, 10) : m.main;
    static const auto real = next<StartMainFn>("__libc_start_main");
    return real(main, argc, argv, init, fini, rtldFini, stackEnd);
}

int SDL_Init(Uint32 flags) {
    static const auto real = next<int (*)(Uint32)>("SDL_Init");
    const int result = real(flags);
    markVideo(flags, result);
    return result;
}

int SDL_InitSubSystem(Uint32 flags) {
    static const auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
    const int result = real(flags);
    markVideo(flags, result);
    return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto real =
        next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    SDL_Window* window = real(title, x, y, w, h, flags);
    if (moments().window == 0) {
        moments().window = nowNs();
    }
    return window;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto real =
        next<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
    SDL_Renderer* renderer = real(window, index, flags);
    if (moments().renderer == 0) {
        moments().renderer = nowNs();
    }
    return renderer;
}

int SDL_PollEvent(SDL_Event* event) {
    static const auto real = next<int (*)(SDL_Event*)>("SDL_PollEvent");
    if (moments().frame == 0 && onMainThread()) {
        moments().frame = nowNs();
    }
    return real(event);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static const auto real = next<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (moments().draw == 0) {
        moments().draw = nowNs();
    }
    return real(renderer);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    Moments& m = moments();
    if (!m.presented) {
        m.presented = true;
        report(nowNs());
    }
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*),
                   void* arg) {
    static const auto real =
        next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    if (t_slot >= 0) {
        g_watched[t_slot].spawns.store(true);
    }
    if (!moments().presented && onMainThread() && isStdThread(routine)) {
        const int slot = g_watchedCount.load();
        if (slot < kWatched) {
            auto* start = new Start{routine, arg, slot};
            const int result = real(thread, attr, &runWatched, start);
            if (result == 0) {
                g_watchedCount.store(slot + 1);
            } else {
                delete start;
            }
            return result;
        }
    }
    return real(thread, attr, routine, arg);
}

int pthread_join(pthread_t thread, void** result) {
    static const auto real = next<int (*)(pthread_t, void**)>("pthread_join");
    if (moments().presented || !onMainThread()) {
        return real(thread, result);
    }
    const std::int64_t from = nowNs();
    const int r = real(thread, result);
    moments().joinedNs += nowNs() - from;
    return r;
}

}  // extern "C"
