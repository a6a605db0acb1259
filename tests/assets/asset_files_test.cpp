// Every picture and sound the game names exists under the resource root and decodes: PNGs
// with alpha through SDL_image, MP3s through libmpg123, with sound that fits its use.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio.h"
#include "mp3_decode.h"
#include "resources/image_tables.h"

namespace {

std::string resourceRoot() {
    const char* root = std::getenv("QUARNEL_RES_DIR");
    return root != nullptr ? std::string(root) + "/" : std::string();
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
    }
    return peak;
}

float rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// The fundamental of a steady tone by autocorrelation, from 50 ms in.
double fundamentalHz(const DecodedSound& d) {
    const auto start = static_cast<std::size_t>(d.rate / 20);
    const std::size_t window = 4096;
    if (d.samples.size() < start + window + 800) {
        return 0.0;
    }
    auto correlation = [&](std::size_t lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i < window; ++i) {
            sum += static_cast<double>(d.samples[start + i]) * d.samples[start + i + lag];
        }
        return sum;
    };
    std::vector<double> c(800, 0.0);
    double best = 0.0;
    for (std::size_t lag = 20; lag < c.size(); ++lag) {
        c[lag] = correlation(lag);
        best = std::max(best, c[lag]);
    }
    // The first strong peak is the period; later ones are its multiples.
    for (std::size_t lag = 21; lag + 1 < c.size(); ++lag) {
        if (c[lag] > 0.9 * best && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) {
            double shift = 0.5 * (c[lag - 1] - c[lag + 1]) / (c[lag - 1] - 2 * c[lag] + c[lag + 1]);
            return static_cast<double>(d.rate) / (static_cast<double>(lag) + shift);
        }
    }
    return 0.0;
}

// Full-screen backgrounds are drawn under everything and may be opaque; every other picture
// is drawn over something and needs its alpha.
bool fillsTheScreen(std::string_view path) {
    return path.starts_with("Default/background") || path == "Tutorial/bg.png";
}

class AssetFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(resourceRoot().empty()) << "QUARNEL_RES_DIR is not set";
        ASSERT_TRUE(std::filesystem::is_directory(resourceRoot())) << resourceRoot();
    }
};

TEST_F(AssetFiles, EveryPictureExistsAndDecodesWithAlpha) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    std::size_t checked = 0;
    for (const ImageTable& table : imageTables()) {
        for (const ImageEntry& e : table.entries) {
            const std::string path = resourceRoot() + e.path;
            SDL_Surface* s = IMG_Load(path.c_str());
            ++checked;
            if (s == nullptr) {
                ADD_FAILURE() << table.getter << "(" << e.key << "): " << path << ": "
                              << IMG_GetError();
                continue;
            }
            EXPECT_GT(s->w, 0) << path;
            EXPECT_GT(s->h, 0) << path;
            if (!fillsTheScreen(e.path)) {
                EXPECT_NE(s->format->Amask, 0u) << path << " has no alpha";
            }
            SDL_FreeSurface(s);
        }
    }
    EXPECT_EQ(checked, 450u);
    IMG_Quit();
}

struct PixelSize {
    int w = 0;
    int h = 0;
};

PixelSize pictureSize(const char* path) {
    SDL_Surface* s = IMG_Load((resourceRoot() + path).c_str());
    if (s == nullptr) {
        return {};
    }
    PixelSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// The sizes the screens measure by: the chain line is stretched by distance / 180, the
// backgrounds are scaled for an aspect of 1.6, tiles and slots stand at 1.05 times the tile
// scale on a 190-unit pitch, and the hint and change-background buttons, at 1.2 times the
// design scale, stand 25 units beyond the screen edges.
TEST_F(AssetFiles, PicturesHaveTheSizesTheLayoutMeasuresBy) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    std::vector<const char*> lines = {getImgGame(462)};
    std::vector<const char*> tiles = {getImgGame(198)};
    for (std::int32_t v = 0; v <= 21; ++v) {
        lines.push_back(getImgNumberLine(v));
        tiles.push_back(getImgNumber(v));
    }
    for (const char* path : lines) {
        EXPECT_EQ(pictureSize(path).w, 180) << path;
    }
    const PixelSize slot = pictureSize(getImgGame(198));
    for (const char* path : tiles) {
        const PixelSize size = pictureSize(path);
        EXPECT_EQ(size.w, slot.w) << path << ": tiles and slots share one size";
        EXPECT_EQ(size.h, size.w) << path;
        EXPECT_LT(size.w * 1.05, 190.0) << path << ": no gap left between neighbours";
        EXPECT_GT(size.w * 1.05, 0.85 * 190.0) << path << ": the board looks sparse";
    }

    std::vector<const char*> backgrounds = {getImgTutorial(14)};
    for (std::int32_t k = 0; k <= 15; ++k) {
        backgrounds.push_back(getImgDefault(k));
    }
    for (const char* path : backgrounds) {
        const PixelSize size = pictureSize(path);
        EXPECT_GT(size.w, 0) << path;
        EXPECT_EQ(size.h * 5, size.w * 8) << path << " is not drawn for an aspect of 1.6";
    }

    for (std::int32_t key : {409, 410, 411, 21, 22}) {
        const double onScreen = pictureSize(getImgGame(key)).w * 1.2 / 2 - 25;
        EXPECT_GE(onScreen, 40.0) << getImgGame(key) << ": too little of it shows on screen";
    }
    IMG_Quit();
}

TEST_F(AssetFiles, EveryEffectDecodesAudiblyAndPromptly) {
    ASSERT_EQ(g_soundFiles.size(), 54u);
    for (const auto& [id, file] : g_soundFiles) {
        const DecodedSound d = decodeMp3(resourceRoot() + file);
        if (!d.ok) {
            ADD_FAILURE() << "id " << id << " " << file << ": " << d.error;
            continue;
        }
        EXPECT_GE(d.seconds(), 0.05) << file;
        // The wheel's turning sound lasts as long as the wheel turns after it starts: 165 home
        // ticks of 0.05 s at 60 frames per second.
        const bool wheelTurning = file == "mp3/spinning.mp3";
        EXPECT_LE(d.seconds(), wheelTurning ? 9.0 : 4.0) << file << ": an effect must stay short";
        if (wheelTurning) {
            EXPECT_GE(d.seconds(), 8.0) << file << " ends before the wheel stops";
        }
        const float peak = peakOf(d.samples);
        EXPECT_GE(peak, 0.2f) << file << " is too quiet";
        EXPECT_LE(peak, 1.0f) << file << " clips";
        // An effect that starts late feels like lag: it must sound within 40 ms.
        auto first = std::find_if(d.samples.begin(), d.samples.end(),
                                  [](float v) { return std::fabs(v) > 0.02f; });
        EXPECT_LE(static_cast<double>(first - d.samples.begin()) / static_cast<double>(d.rate),
                  0.04)
            << file;
    }
}

TEST_F(AssetFiles, MusicTracksLoopWithoutGapOrClick) {
    for (const char* file : {kHomeMusicFile, kGameMusicFile}) {
        const DecodedSound d = decodeMp3(resourceRoot() + file);
        ASSERT_TRUE(d.ok) << file << ": " << d.error;
        EXPECT_GE(d.seconds(), 20.0) << file;
        EXPECT_LE(d.seconds(), 60.0) << file;
        EXPECT_LE(peakOf(d.samples), 1.0f) << file << " clips";
        // The track restarts when it ends: both ends carry sound, and the last sample leads
        // into the first without a jump.
        const auto half = static_cast<std::size_t>(d.rate / 2);
        const std::size_t n = d.samples.size();
        EXPECT_GE(rmsOf(d.samples, 0, half), 0.03f) << file << " starts with silence";
        EXPECT_GE(rmsOf(d.samples, n - half, n), 0.03f) << file << " ends with silence";
        EXPECT_LE(std::fabs(d.samples.back() - d.samples.front()), 0.1f) << file;
        // Never silent for a whole second in the middle.
        for (std::size_t at = 0; at + 2 * half <= n; at += 2 * half) {
            EXPECT_GE(rmsOf(d.samples, at, at + 2 * half), 0.02f) << file << " at " << at;
        }
    }
}

TEST_F(AssetFiles, ChainNotesAreDoReMiFaSolLaSiOfOneOctave) {
    const struct {
        const char* file;
        int semitones;  // above do
    } notes[] = {
        {"mp3/node1do.mp3", 0},  {"mp3/node2re.mp3", 2},  {"mp3/node3mi.mp3", 4},
        {"mp3/node4pha.mp3", 5}, {"mp3/node5sol.mp3", 7}, {"mp3/node6la.mp3", 9},
        {"mp3/node7si.mp3", 11},
    };
    const DecodedSound doNote = decodeMp3(resourceRoot() + notes[0].file);
    ASSERT_TRUE(doNote.ok) << doNote.error;
    const double doHz = fundamentalHz(doNote);
    ASSERT_GT(doHz, 200.0);
    ASSERT_LT(doHz, 1100.0);
    for (const auto& n : notes) {
        const DecodedSound d = decodeMp3(resourceRoot() + n.file);
        if (!d.ok) {
            ADD_FAILURE() << n.file << ": " << d.error;
            continue;
        }
        const double expected = doHz * std::exp2(n.semitones / 12.0);
        // Within a sixth of a semitone.
        EXPECT_NEAR(fundamentalHz(d) / expected, 1.0, 0.01) << n.file;
    }
}

}  // namespace
