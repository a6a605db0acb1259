// The picture cache's preloading: pictures decoded on the loader thread arrive whole and
// are not read again; a picture asked for before its turn is waited for, never half made or
// read twice; missing files, removal and clearing in the middle of a preload stay sound. The
// renderer keeps the textures of cached pictures when they leave the screen for a while.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine_fixture.h"
#include "sdl_draw.h"

namespace {

using enginetest::EngineTest;

class ImageCacheTest : public EngineTest {
  protected:
    // n pictures "p<i>.png" of (8 + i) x 16 pixels, their colour telling them apart.
    std::vector<std::string> writePictures(int n, int side = 16) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            writePicture(name, side / 2 + i, side, {static_cast<std::uint8_t>(i), 100, 200, 255});
            paths.push_back(name);
        }
        return paths;
    }

    // The first pixel of a picture, as its colour's red channel.
    static int redOf(const engine::Image& image) {
        SDL_Surface* s = image.surface();
        if (s == nullptr) {
            return -1;
        }
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint8 a = 0;
        SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[0], s->format, &r, &g, &b, &a);
        return r;
    }
};

TEST_F(ImageCacheTest, PreloadedPicturesArriveWholeAndAreNotReadAgain) {
    const std::vector<std::string> paths = writePictures(6);
    engine::ImageCache::preload(paths);
    engine::ImageCache::waitForPreloads();
    EXPECT_FALSE(engine::ImageCache::isPreloading());
    for (int i = 0; i < 6; ++i) {
        auto image = engine::ImageCache::get(paths[static_cast<std::size_t>(i)]);
        EXPECT_EQ(image->size().width, 8.0f + static_cast<float>(i));
        EXPECT_EQ(image->size().height, 16.0f);
        EXPECT_EQ(redOf(*image), i);
        EXPECT_EQ(engine::ImageCache::get(paths[static_cast<std::size_t>(i)]), image);
    }
    // Preloading them again queues nothing: they are cached.
    engine::ImageCache::preload(paths);
    EXPECT_FALSE(engine::ImageCache::isPreloading());
    const engine::ImageCache::Counters c = engine::ImageCache::counters();
    EXPECT_EQ(c.readOnDemand, 0u);
    EXPECT_EQ(c.waitedForPreload, 0u);
}

TEST_F(ImageCacheTest, APictureAskedForBeforeItsTurnIsWaitedForNotReadTwice) {
    // Large enough that the loader is still busy when the last ones are asked for.
    const std::vector<std::string> paths = writePictures(24, 512);
    engine::ImageCache::preload(paths);
    // From the back: each one is still queued or in hand unless the loader was quicker.
    for (int i = 23; i >= 0; --i) {
        auto image = engine::ImageCache::get(paths[static_cast<std::size_t>(i)]);
        ASSERT_FALSE(image->empty()) << paths[static_cast<std::size_t>(i)];
        EXPECT_EQ(image->size().width, 256.0f + static_cast<float>(i));
        EXPECT_EQ(redOf(*image), i);
    }
    engine::ImageCache::waitForPreloads();
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(redOf(*engine::ImageCache::get(paths[static_cast<std::size_t>(i)])), i);
    }
    const engine::ImageCache::Counters c = engine::ImageCache::counters();
    EXPECT_EQ(c.readOnDemand, 0u);
    EXPECT_GE(c.waitedForPreload, 1u);
}

TEST_F(ImageCacheTest, AMissingFileIsPreloadedEmptyAndAnUnlistedOneReadOnDemand) {
    const std::vector<std::string> paths = writePictures(1);
    const std::vector<std::string> missing = {"nowhere.png"};
    engine::ImageCache::preload(missing);
    EXPECT_TRUE(engine::ImageCache::get("nowhere.png")->empty());
    EXPECT_EQ(engine::ImageCache::counters().readOnDemand, 0u);

    EXPECT_EQ(redOf(*engine::ImageCache::get(paths[0])), 0);
    EXPECT_EQ(engine::ImageCache::counters().readOnDemand, 1u);
}

TEST_F(ImageCacheTest, RemovingOrClearingInTheMiddleOfAPreloadLosesNothingLater) {
    const std::vector<std::string> paths = writePictures(16, 512);
    engine::ImageCache::preload(paths);
    // A removed picture is not brought back by the loader: the next get reads the file as
    // it is now.
    engine::ImageCache::remove(paths[15]);
    writePicture(paths[15], 40, 16, {99, 0, 0, 255});
    engine::ImageCache::waitForPreloads();
    auto replaced = engine::ImageCache::get(paths[15]);
    EXPECT_EQ(replaced->size().width, 40.0f);
    EXPECT_EQ(redOf(*replaced), 99);

    engine::ImageCache::preload(writePictures(16, 512));
    engine::ImageCache::clear();
    EXPECT_FALSE(engine::ImageCache::isPreloading());
    EXPECT_EQ(engine::ImageCache::counters().readOnDemand, 0u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(redOf(*engine::ImageCache::get(paths[static_cast<std::size_t>(i)])), i);
    }
    EXPECT_EQ(engine::ImageCache::counters().readOnDemand, 15u);
}

TEST_F(ImageCacheTest, TexturesOfCachedPicturesOutliveTheirTimeOffScreen) {
    const std::vector<std::string> paths = writePictures(2);
    auto kept = engine::ImageCache::get(paths[0]);
    // A picture no longer cached, as a label's text is.
    auto loose = engine::ImageCache::get(paths[1]);
    engine::ImageCache::remove(paths[1]);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        engine::SdlDraw drawer(renderer);
        engine::DrawList shown;
        for (const auto* image : {kept.get(), loose.get()}) {
            engine::DrawCommand cmd;
            cmd.image = image;
            cmd.width = 8.0f;
            cmd.height = 8.0f;
            shown.add(cmd);
        }
        drawer.draw(shown, 64.0f, engine::BLACK);
        EXPECT_EQ(drawer.textureCount(), 2u);
        // Ten seconds and more of other screens.
        const engine::DrawList empty;
        for (int i = 0; i < 720; ++i) {
            drawer.draw(empty, 64.0f, engine::BLACK);
        }
        EXPECT_EQ(drawer.textureCount(), 1u);
        // Dropped from the cache, its texture goes the same way.
        engine::ImageCache::clear();
        for (int i = 0; i < 720; ++i) {
            drawer.draw(empty, 64.0f, engine::BLACK);
        }
        EXPECT_EQ(drawer.textureCount(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
