#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
std::uint64_t nextImageId() {
    // Pictures are also made on the loader thread.
    static std::atomic<std::uint64_t> id{0};
    return ++id;
}

// A picture read from a file, in one pixel format for every renderer.
class FileImage : public Image {
  public:
    // path as the game names it (for the log line); full: the file, its root added on the
    // main thread. A missing or unreadable one gives an empty picture.
    FileImage(const std::string& path, const std::string& full) {
        if (path.empty()) {
            return;
        }
        // Checked as it stands (a relative root stays relative to the working folder, as
        // for the read), not through FileUtils, which would add the root again.
        std::error_code ec;
        if (full.empty() || !std::filesystem::is_regular_file(full, ec)) {
            logProblem("picture " + path + " (" + full + "): missing, drawn as nothing");
            return;
        }
        SDL_Surface* loaded = IMG_Load(full.c_str());
        if (loaded == nullptr) {
            logProblem("picture " + path + " (" + full + "): cannot be read (" + SDL_GetError() +
                       "), drawn as nothing");
            return;
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (converted == nullptr) {
            logProblem("picture " + path + " (" + full + "): cannot be converted (" +
                       SDL_GetError() + "), drawn as nothing");
            return;
        }
        setSurface(converted);
        setSize({static_cast<float>(converted->w), static_cast<float>(converted->h)});
    }
};

// The file behind a path. An absolute path is kept, so the loader thread checks and reads it
// without the resource root, which is the main thread's setting.
std::string resolve(const std::string& path) {
    return FileUtils::fullPath(path);
}

// The cached pictures by path, and their ids (which the renderer asks about).
class Cache {
  public:
    const std::shared_ptr<const Image>* find(const std::string& path) const {
        auto it = images_.find(path);
        return it != images_.end() ? &it->second : nullptr;
    }
    void put(const std::string& path, std::shared_ptr<const Image> image) {
        const std::uint64_t id = image->id();
        if (images_.emplace(path, std::move(image)).second) {
            ids_.insert(id);
        }
    }
    void erase(const std::string& path) {
        auto it = images_.find(path);
        if (it != images_.end()) {
            ids_.erase(it->second->id());
            images_.erase(it);
        }
    }
    void clear() {
        images_.clear();
        ids_.clear();
    }
    bool holds(std::uint64_t id) const { return ids_.count(id) != 0; }

  private:
    std::unordered_map<std::string, std::shared_ptr<const Image>> images_;
    std::unordered_set<std::uint64_t> ids_;
};

Cache& cache() {
    static Cache images;
    return images;
}

ImageCache::Counters& tally() {
    static ImageCache::Counters count;
    return count;
}

// SDL keeps one record per pixel format in a list behind a spin lock the thread checker
// cannot see; the formats of pictures and of their conversion, made once here and kept, are
// never made or freed on two threads at once.
void pinPixelFormats() {
    static const bool pinned = [] {
        for (const Uint32 format :
             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888,
              SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
              SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24}) {
            SDL_AllocFormat(format);
        }
        return true;
    }();
    static_cast<void>(pinned);
}

// The loader thread and what it shares with the main thread. The thread runs while the queue
// has work and ends when it is empty; the next preload starts a new one.
class Loader {
  public:
    ~Loader() { cancelAll(); }

    bool isQueued(const std::string& path) {
        std::lock_guard lock(mutex_);
        return done_.count(path) != 0 || isComing(path);
    }

    void add(std::string path, std::string full) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(path), std::move(full)});
    }

    void start() {
        std::unique_lock lock(mutex_);
        if (running_ || queue_.empty()) {
            return;
        }
        lock.unlock();
        // A finished thread is joined before its successor starts.
        if (worker_.joinable()) {
            worker_.join();
        }
        // Loaders initialise themselves on first use; done here, once, not on two threads.
        IMG_Init(IMG_INIT_PNG);
        pinPixelFormats();
        lock.lock();
        running_ = true;
        worker_ = std::thread([this] {
            run();
            // SDL keeps an error message per thread; a thread it did not start frees its own.
            SDL_TLSCleanup();
        });
    }

    // Moves every decoded picture into the cache.
    void collect(Cache& into) {
        std::lock_guard lock(mutex_);
        for (auto& [path, image] : done_) {
            into.put(path, std::move(image));
        }
        done_.clear();
    }

    // The picture at path when the loader has or had it: taken when done; waited for when in
    // hand or queued (moved to the front, so nothing else is decoded first). `waited` tells
    // whether it was not ready. Null when the loader never had it.
    std::shared_ptr<const Image> take(const std::string& path, bool& waited) {
        std::unique_lock lock(mutex_);
        waited = false;
        auto it = std::find_if(queue_.begin(), queue_.end(),
                               [&](const Job& j) { return j.path == path; });
        if (it != queue_.end()) {
            Job job = std::move(*it);
            queue_.erase(it);
            queue_.push_front(std::move(job));
            waited = true;
        } else if (inHand_ == path) {
            waited = true;
        }
        changed_.wait(lock, [&] { return done_.count(path) != 0 || !isComing(path); });
        auto found = done_.find(path);
        if (found == done_.end()) {
            return nullptr;
        }
        std::shared_ptr<const Image> image = std::move(found->second);
        done_.erase(found);
        return image;
    }

    bool busy() {
        std::lock_guard lock(mutex_);
        return !queue_.empty() || !inHand_.empty();
    }

    void waitIdle() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queue_.empty() && inHand_.empty(); });
    }

    // Forgets path: off the queue, out of the finished ones (after its decoding, when in hand).
    void drop(const std::string& path) {
        std::unique_lock lock(mutex_);
        std::erase_if(queue_, [&](const Job& j) { return j.path == path; });
        changed_.wait(lock, [&] { return inHand_ != path; });
        done_.erase(path);
    }

    // Empties the queue, lets the picture in hand finish, forgets the finished ones and
    // joins the thread.
    void cancelAll() {
        {
            std::unique_lock lock(mutex_);
            queue_.clear();
            changed_.wait(lock, [&] { return !running_; });
            done_.clear();
        }
        if (worker_.joinable()) {
            worker_.join();
        }
    }

  private:
    struct Job {
        std::string path;
        std::string full;
    };

    // Whether path is queued or in hand; the lock is held.
    bool isComing(const std::string& path) const {
        return inHand_ == path || std::any_of(queue_.begin(), queue_.end(),
                                              [&](const Job& j) { return j.path == path; });
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (!queue_.empty()) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            inHand_ = job.path;
            lock.unlock();
            auto image = std::make_shared<const FileImage>(job.path, job.full);
            lock.lock();
            done_[job.path] = std::move(image);
            inHand_.clear();
            changed_.notify_all();
        }
        running_ = false;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::string inHand_;
    std::unordered_map<std::string, std::shared_ptr<const Image>> done_;
    bool running_ = false;
    std::thread worker_;
};

Loader& loader() {
    static Loader instance;
    return instance;
}

}  // namespace

Image::Image() : id_(nextImageId()) {}

Image::~Image() {
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void Image::setSurface(SDL_Surface* surface) {
    if (surface_ != nullptr && surface_ != surface) {
        SDL_FreeSurface(surface_);
    }
    surface_ = surface;
    bumpVersion();
}

std::shared_ptr<const Image> ImageCache::get(const std::string& path) {
    Cache& images = cache();
    if (const std::shared_ptr<const Image>* cached = images.find(path)) {
        return *cached;
    }
    bool waited = false;
    std::shared_ptr<const Image> image = loader().take(path, waited);
    if (waited) {
        ++tally().waitedForPreload;
    }
    if (image == nullptr) {
        // Never preloaded: read here, in this frame.
        ++tally().readOnDemand;
        image = std::make_shared<const FileImage>(path, resolve(path));
    }
    // A missing file is cached as an empty picture too: asking again must stay cheap.
    images.put(path, image);
    return image;
}

void ImageCache::preload(std::span<const std::string> paths) {
    Cache& images = cache();
    Loader& l = loader();
    l.collect(images);
    for (const std::string& path : paths) {
        if (images.find(path) != nullptr || l.isQueued(path)) {
            continue;
        }
        l.add(path, resolve(path));
    }
    l.start();
}

bool ImageCache::isPreloading() {
    return loader().busy();
}

void ImageCache::waitForPreloads() {
    loader().waitIdle();
    loader().collect(cache());
}

ImageCache::Counters ImageCache::counters() {
    return tally();
}

bool ImageCache::holds(std::uint64_t imageId) {
    return cache().holds(imageId);
}

void ImageCache::remove(const std::string& path) {
    loader().drop(path);
    cache().erase(path);
}

void ImageCache::clear() {
    loader().cancelAll();
    cache().clear();
    tally() = {};
}

}  // namespace engine
