// Pictures: files loaded once and cached by path, and the pixel source a renderer reads.
// Depends on types.h; the pixels are SDL surfaces, kept out of this header.
#pragma once

#include <cstdint>
#include <memory>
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

// Loads and caches pictures by path (relative paths are under the resource root).
class ImageCache {
  public:
    // The cached picture at path, loading it on first use; never null.
    static std::shared_ptr<const Image> get(const std::string& path);
    // Drops the cached entry (holders keep their copy).
    static void remove(const std::string& path);
    static void clear();
};

}  // namespace engine
