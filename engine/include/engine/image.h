// Pictures: files loaded once and cached by path, and the pixel source a renderer reads.
// Depends on types.h; the pixels are SDL surfaces, kept out of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/types.h"

struct SDL_Surface;

namespace engine {

// Pixels with a size. A missing or unreadable file gives an empty image (size 0), which
// draws nothing.
class Image {
  public:
    Image();
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const { return size_; }
    bool empty() const { return size_.width <= 0.0f || size_.height <= 0.0f; }
    // A number no other image ever has; renderers key their textures by it.
    std::uint64_t id() const { return id_; }
    // Changes whenever the pixels change.
    std::uint64_t version() const { return version_; }
    // The pixels, made on demand (labels render their text here); null when empty.
    virtual SDL_Surface* surface() const { return surface_; }

  protected:
    void setSurface(SDL_Surface* surface);  // takes ownership
    void setSize(Size s) { size_ = s; }
    void bumpVersion() { ++version_; }
    SDL_Surface* surface_ = nullptr;

  private:
    Size size_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Loads and caches pictures by path (relative paths are under the resource root). Pictures
// stay cached until removed or cleared. Main thread only; preloads are decoded on the
// engine's own loader thread.
class ImageCache {
  public:
    // The cached picture at path, loading it on first use; never null. A picture still being
    // preloaded is waited for (moved to the front of the queue).
    static std::shared_ptr<const Image> get(const std::string& path);
    // Queues the pictures for decoding on the loader thread, in order, so that a later get()
    // finds them ready instead of reading their files in its frame. Paths cached or queued
    // already are skipped; a missing file gives an empty picture, as get() does.
    static void preload(std::span<const std::string> paths);
    // True while queued pictures are not all decoded.
    static bool isPreloading();
    // Waits until every queued picture is decoded.
    static void waitForPreloads();
    // Since start or clear(): pictures get() read from their files itself (never preloaded),
    // and preloaded pictures it had to wait for (not decoded yet when asked for).
    struct Counters {
        std::uint64_t readOnDemand = 0;
        std::uint64_t waitedForPreload = 0;
    };
    static Counters counters();
    // Whether the picture with this id (Image::id) is cached (renderers keep its texture).
    static bool holds(std::uint64_t imageId);
    // Drops the cached entry (holders keep their copy).
    static void remove(const std::string& path);
    // Drops every entry and every queued picture (the one being decoded is finished first).
    static void clear();
};

}  // namespace engine
