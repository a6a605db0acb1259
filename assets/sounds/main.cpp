// quarnel_soundgen <output folder>: writes every effect, chain note and music track as
// <output folder>/<name>.mp3, each at the level of its use. Exits non-zero when any file
// cannot be made.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "master.h"
#include "mp3_file.h"
#include "sound_list.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }

    // The long music tracks go first so they do not end up alone at the end.
    std::vector<soundgen::SoundJob> jobs = soundgen::musicJobs();
    for (auto& job : soundgen::effectJobs()) {
        jobs.push_back(std::move(job));
    }

    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            const soundgen::SoundJob& job = jobs[i];
            std::string error;
            const std::string path = (folder / (job.name + ".mp3")).string();
            soundgen::Mastered file;
            if (!soundgen::master(job.make(), job.stereo, job.level, file, error) ||
                !soundgen::writeFile(path, file.mp3, error)) {
                std::lock_guard lock(errorLock);
                std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
                failed = true;
            } else if (file.lufs < job.level.lufs - 0.5f) {
                // Not an error: the asset checks judge it, this tells the designer why.
                std::lock_guard lock(errorLock);
                std::fprintf(stderr, "%s: its peak holds it at %.1f LUFS, short of %.1f\n",
                             path.c_str(), static_cast<double>(file.lufs),
                             static_cast<double>(job.level.lufs));
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return failed ? 1 : 0;
}
