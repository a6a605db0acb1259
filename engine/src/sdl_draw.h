// The drawing code shared by the window and the offscreen screenshot: a draw list onto an
// SDL_Renderer, with textures made from images on first use. Engine-internal.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/draw_list.h"
#include "engine/types.h"

namespace engine {

class SdlDraw {
  public:
    explicit SdlDraw(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears to `background` and draws the list; the screen is `screenHeight` units high
    // (y is flipped: the list is y-up, SDL y-down).
    void draw(const DrawList& list, float screenHeight, Color background);
    // Textures held now.
    std::size_t textureCount() const { return textures_.size(); }

  private:
    SDL_Texture* textureFor(const Image& image);

    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
