// first_frame_exec HOOK PROGRAM [ARGS...]: runs PROGRAM with the first-frame hook preloaded
// and the monotonic clock at this moment in QUARNEL_T0_NS, so that the hook's figures count
// from just before the program's process began (its loading included). Bench only.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: first_frame_exec HOOK.so PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    std::string preload = argv[1];
    if (const char* others = getenv("LD_PRELOAD"); others != nullptr && *others != '\0') {
        preload += ':';
        preload += others;
    }
    setenv("LD_PRELOAD", preload.c_str(), 1);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long t0 = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    setenv("QUARNEL_T0_NS", std::to_string(t0).c_str(), 1);
    execv(argv[2], argv + 2);
    std::perror("first_frame_exec: cannot run the program");
    return 127;
}
