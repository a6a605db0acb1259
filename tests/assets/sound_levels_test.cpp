// The sound files sit together as the game plays them: each effect as loud as its role asks,
// the music under the effects, headroom in every file, and no clipping where the screens
// stack sounds on the music.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "mp3_decode.h"
#include "sound_levels.h"
#include "sound_mix_plan.h"

namespace {

// Each file is decoded once for the whole run; the music is long.
const DecodedSound& load(const std::string& file) {
    static std::map<std::string, DecodedSound> decoded;
    auto it = decoded.find(file);
    if (it == decoded.end()) {
        const char* root = std::getenv("QUARNEL_RES_DIR");
        it = decoded.emplace(file, decodeMp3(std::string(root ? root : ".") + "/" + file)).first;
    }
    return it->second;
}

Channels sine(double hz, double amplitude, double phase, double seconds, long rate) {
    Channels out(1, std::vector<float>(static_cast<std::size_t>(seconds * rate)));
    for (std::size_t i = 0; i < out[0].size(); ++i) {
        out[0][i] = static_cast<float>(
            amplitude *
            std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate + phase));
    }
    return out;
}

// The measures against their standard's own references.
TEST(SoundMeasures, ReadReferenceSignals) {
    const long rate = 44100;
    // BS.1770: a 997 Hz sine at full scale on one of two speakers reads -3.01 LUFS, so at
    // -20 dBFS on both (a mono file) it reads -20.
    const Channels tone = sine(997.0, 0.1, 0.0, 2.0, rate);
    EXPECT_NEAR(maxMomentaryLoudness(tone, rate), -20.0, 0.1);
    EXPECT_NEAR(integratedLoudness(tone, rate), -20.0, 0.1);
    const Channels onOneSpeaker = {tone[0], std::vector<float>(tone[0].size(), 0.0f)};
    EXPECT_NEAR(integratedLoudness(onOneSpeaker, rate), -23.01, 0.1);
    // The highest partials weigh more: +4.04 dB at 8 kHz against +0.69 dB at 997 Hz.
    EXPECT_NEAR(maxMomentaryLoudness(sine(8000.0, 0.1, 0.0, 1.0, rate), rate), -16.65, 0.1);
    // A quarter-rate sine struck between its peaks: samples at -3 dB, the wave at 0 dB.
    const Channels between = sine(rate / 4.0, 1.0, std::numbers::pi / 4.0, 0.5, rate);
    EXPECT_NEAR(samplePeak(between), std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(truePeak(between), 1.0, 0.02);
}

TEST(SoundMeasures, OverlaysMixInPlaceAndWrapRoundTheBed) {
    const long rate = 100;
    const Channels blip = {{0.25f, 0.5f}};
    const Channels stereo = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.1f}};
    const Channels mixed = mix({{&blip, 0.0}, {&blip, 0.01}, {&stereo, 0.0}}, rate);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0], (std::vector<float>{0.25f, 0.75f, 0.5f, 0.0f}));
    EXPECT_EQ(mixed[1], (std::vector<float>{0.25f, 0.75f, 0.5f, 0.1f}));
    // The loudest place lies across the bed's end: its first sample meets the blip's second.
    const Channels bed = {{0.4f, 0.0f, 0.0f, 0.0f, 0.0f}};
    const WorstOverlay worst = worstOverlay(bed, blip, 1);
    EXPECT_NEAR(worst.peak, 0.9, 1e-6);
    EXPECT_EQ(worst.bedOffset, 4u);
}

std::vector<std::string> everyFile() {
    std::vector<std::string> files;
    for (const auto& [id, file] : g_soundFiles) {
        files.push_back(file);
    }
    files.push_back(kHomeMusicFile);
    files.push_back(kGameMusicFile);
    return files;
}

TEST(SoundLevels, EveryFileLeavesTruePeakHeadroom) {
    for (const std::string& file : everyFile()) {
        const DecodedSound& d = load(file);
        if (!d.ok) {
            ADD_FAILURE() << file << ": " << d.error;
            continue;
        }
        EXPECT_LE(amplitudeDb(truePeak(d.perChannel)), kTruePeakCeilingDb)
            << file << " (sample peak " << amplitudeDb(samplePeak(d.perChannel)) << " dBFS)";
    }
}

TEST(SoundLevels, EveryEffectIsAsLoudAsItsRole) {
    for (const auto& [id, file] : g_soundFiles) {
        const std::optional<SoundRole> role = roleOf(file);
        if (!role) {
            ADD_FAILURE() << "id " << id << " " << file << " has no role in the mix";
            continue;
        }
        const DecodedSound& d = load(file);
        if (!d.ok) {
            ADD_FAILURE() << file << ": " << d.error;
            continue;
        }
        EXPECT_NEAR(maxMomentaryLoudness(d.perChannel, d.rate), levelOf(*role).lufs,
                    kRoleToleranceLu)
            << file << " as a " << levelOf(*role).name << " sound (LUFS)";
    }
}

TEST(SoundLevels, MusicSitsUnderTheEffects) {
    const double expected = levelOf(SoundRole::Action).lufs - kMusicUnderEffectsLu;
    for (const char* file : {kHomeMusicFile, kGameMusicFile}) {
        const DecodedSound& d = load(file);
        ASSERT_TRUE(d.ok) << file << ": " << d.error;
        ASSERT_EQ(d.channels, 2) << file;
        EXPECT_NEAR(integratedLoudness(d.perChannel, d.rate), expected, kMusicToleranceLu)
            << file << " (LUFS)";
    }
}

// Sounds played in quick succession must end before they pile up past full scale.
TEST(SoundLevels, RepeatedSoundsAreShort) {
    const struct {
        std::int32_t id;
        double longest;  // seconds
    } cases[] = {
        {kChainMelody[0], 0.45}, {kChainMelody[1], 0.45},
        {kChainMelody[2], 0.45}, {kChainMelody[3], 0.45},
        {kChainMelody[4], 0.45}, {kChainMelody[5], 0.45},
        {kChainMelody[6], 0.45}, {36, 0.15},  // the coin: three home ticks
    };
    for (const auto& c : cases) {
        const std::string& file = g_soundFiles.at(c.id);
        const DecodedSound& d = load(file);
        ASSERT_TRUE(d.ok) << file << ": " << d.error;
        EXPECT_LE(d.seconds(), c.longest) << file;
    }
}

TEST(SoundLevels, StackedSoundsDoNotClipOverTheMusic) {
    for (const OverlapScene& scene : worstOverlaps()) {
        std::vector<PlacedSound> parts;
        long rate = 0;
        for (const OverlapPart& part : scene.parts) {
            const DecodedSound& d = load(part.file);
            ASSERT_TRUE(d.ok) << scene.name << ": " << part.file << ": " << d.error;
            rate = d.rate;
            parts.push_back({&d.perChannel, part.at});
        }
        const DecodedSound& music = load(scene.music);
        ASSERT_TRUE(music.ok) << scene.music << ": " << music.error;
        ASSERT_EQ(music.rate, rate) << scene.music;
        const Channels together = mix(parts, rate);
        // Tried wherever in the track it may fall, a home tick apart.
        const WorstOverlay worst =
            worstOverlay(music.perChannel, together, static_cast<std::size_t>(rate / 20));
        EXPECT_LE(amplitudeDb(worst.peak), kStackedPeakCeilingDb)
            << scene.name << " over " << scene.music << " at "
            << static_cast<double>(worst.bedOffset) / static_cast<double>(rate) << " s (alone "
            << amplitudeDb(samplePeak(together)) << " dBFS)";
    }
}

}  // namespace
