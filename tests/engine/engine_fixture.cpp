/*
 * Gives each engine test its own temporary directory and a freshly started offscreen engine, then
 * undoes both. It also generates the pictures and sounds that tests load from that directory,
 * which spares them stored assets.
 */
#include "engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/settings.h"

namespace enginetest {

void EngineTest::SetUp() {
    // mkdtemp writes the final name over the X characters, so this must be a modifiable array.
    char tmpl[] = "/tmp/engine-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    engine::FileUtils::setWritablePath((dir_ / "data").string());
    engine::FileUtils::setResourceRoot(dir_.string());
    // Reloaded only after the paths are set, so that settings from an earlier test's directory do
    // not linger.
    engine::Settings::reload();
    engine::ImageCache::clear();
    engine::Offscreen::start({400.0f, 600.0f});
}

void EngineTest::TearDown() {
    engine::Offscreen::stop();
    engine::ImageCache::clear();
    engine::FileUtils::setWritablePath("");
    engine::FileUtils::setResourceRoot("");
    // With an error code, a failed removal does not throw out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string EngineTest::writePicture(const std::string& name, int w, int h, engine::Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string path = (dir_ / name).string();
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// Returns the real length, which is a whole number of frames: 0.5 s asks for 19.14 frames of about
// 26 ms, so 19 are written and about 0.496 s is returned. Even a length of 0 gives one frame.
double EngineTest::writeMp3(const std::string& name, double seconds) {
    const double frameSeconds = 1152.0 / 44100.0;
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    std::ofstream out(dir_ / name, std::ios::binary);
    // 0xFFFB: MPEG-1 layer III without CRC; 0x90: 128 kbit/s at 44.1 kHz, no padding.
    std::vector<char> frame(417, 0);
    frame[0] = static_cast<char>(0xff);
    frame[1] = static_cast<char>(0xfb);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0x64);
    for (int i = 0; i < frames; ++i) {
        out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
    return frames * frameSeconds;
}

}  // namespace enginetest
