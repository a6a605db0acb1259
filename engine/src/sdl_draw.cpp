#include "sdl_draw.h"

#include <vector>

#include "engine/image.h"

namespace engine {

namespace {
// Textures of pictures not drawn for this many frames are let go, but for those of the
// picture cache: their pixels stay decoded for good, so a screen shown again (the home after
// a game) finds its textures made.
constexpr std::uint64_t kEvictAfterFrames = 600;
}  // namespace

SdlDraw::~SdlDraw() {
    for (auto& [id, cached] : textures_) {
        if (cached.texture != nullptr) {
            SDL_DestroyTexture(cached.texture);
        }
    }
}

SDL_Texture* SdlDraw::textureFor(const Image& image) {
    Cached& cached = textures_[image.id()];
    cached.lastFrame = frame_;
    if (cached.texture != nullptr && cached.version == image.version()) {
        return cached.texture;
    }
    SDL_Surface* surface = image.surface();
    if (cached.texture != nullptr) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    // surface() may have re-rendered (labels) and so changed the version.
    cached.version = image.version();
    if (surface == nullptr) {
        return nullptr;
    }
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (cached.texture != nullptr) {
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    return cached.texture;
}

void SdlDraw::draw(const DrawList& list, float screenHeight, Color background) {
    ++frame_;
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    SDL_Vertex v[4];
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    for (const DrawCommand& cmd : list.commands()) {
        SDL_Texture* texture = nullptr;
        if (cmd.image != nullptr) {
            texture = textureFor(*cmd.image);
            if (texture == nullptr) {
                continue;
            }
        }
        const SDL_Color color{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
        const Vec2 corners[4] = {
            {0.0f, 0.0f}, {cmd.width, 0.0f}, {0.0f, cmd.height}, {cmd.width, cmd.height}};
        // Texture rows run top-down, so the quad's top edge (y = height) takes v = 0.
        const SDL_FPoint uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = cmd.transform.apply(corners[i]);
            v[i].position = {p.x, screenHeight - p.y};
            v[i].color = color;
            v[i].tex_coord = uv[i];
        }
        SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
    }
    // Let go of textures of pictures no longer on screen.
    if (frame_ % 60 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_ - it->second.lastFrame > kEvictAfterFrames &&
                !ImageCache::holds(it->first)) {
                if (it->second.texture != nullptr) {
                    SDL_DestroyTexture(it->second.texture);
                }
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
