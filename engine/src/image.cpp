#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
std::uint64_t nextImageId() {
    static std::uint64_t id = 0;
    return ++id;
}

// A picture read from a file, in one pixel format for every renderer.
class FileImage : public Image {
  public:
    explicit FileImage(const std::string& path) {
        if (path.empty()) {
            return;
        }
        // The check takes the path as given: it adds the root itself, which a relative root
        // would otherwise get twice.
        if (!FileUtils::isFileExist(path)) {
            logProblem("picture " + path + " (" + FileUtils::fullPath(path) +
                       "): missing, drawn as nothing");
            return;
        }
        const std::string full = FileUtils::fullPath(path);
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

std::unordered_map<std::string, std::shared_ptr<const Image>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Image>> images;
    return images;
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
    auto& images = cache();
    auto it = images.find(path);
    if (it != images.end()) {
        return it->second;
    }
    // A missing file is cached as an empty picture too: asking again must stay cheap.
    auto image = std::make_shared<FileImage>(path);
    images.emplace(path, image);
    return image;
}

void ImageCache::remove(const std::string& path) {
    cache().erase(path);
}

void ImageCache::clear() {
    cache().clear();
}

}  // namespace engine
