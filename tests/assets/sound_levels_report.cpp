// quarnel_sound_levels [resource root]: prints the level figures the sound checks hold the
// files to (loudness by role, peaks, the worst overlaps), for whoever tunes the sounds.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "audio/audio.h"
#include "mp3_decode.h"
#include "sound_levels.h"
#include "sound_mix_plan.h"

namespace {

// Counts samples strictly beyond full scale, so 1.0 and -1.0 themselves pass. Each channel counts
// on its own: a stereo moment that is over on both sides adds two.
std::size_t clippedSamples(const Channels& sound) {
    std::size_t count = 0;
    for (const auto& channel : sound) {
        for (float v : channel) {
            count += v > 1.0f || v < -1.0f ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("QUARNEL_RES_DIR");
    // The first argument wins over the environment variable, and the current directory serves when
    // neither is given.
    const std::string root = std::string(argc > 1 ? argv[1] : env != nullptr ? env : ".") + "/";
    std::map<std::string, DecodedSound> decoded;
    // Decodes a file on first use and keeps the result, a failed one included, so later sections
    // do not decode it again. A std::map never moves its entries on insertion, so the references
    // handed out stay valid while further files are loaded.
    auto load = [&](const std::string& file) -> const DecodedSound& {
        auto it = decoded.find(file);
        if (it == decoded.end()) {
            it = decoded.emplace(file, decodeMp3(root + file)).first;
        }
        return it->second;
    };

    std::printf("%-22s %-8s %6s %8s %8s %8s\n", "effect", "role", "s", "dBFS", "dBTP", "LUFS");
    for (const auto& [id, file] : g_soundFiles) {
        const DecodedSound& d = load(file);
        if (!d.ok) {
            std::printf("%-22s %s\n", file.c_str(), d.error.c_str());
            continue;
        }
        // A file without a role in the plan is still measured and shows "?" in the role column.
        const std::optional<SoundRole> role = roleOf(file);
        std::printf("%-22s %-8s %6.2f %8.2f %8.2f %8.2f\n", file.c_str(),
                    role ? levelOf(*role).name : "?", d.seconds(),
                    amplitudeDb(samplePeak(d.perChannel)), amplitudeDb(truePeak(d.perChannel)),
                    maxMomentaryLoudness(d.perChannel, d.rate));
    }

    std::printf("\n%-22s %6s %8s %8s %8s %8s %8s\n", "music", "s", "dBFS", "dBTP", "LUFS",
                "max LUFS", "clipped");
    for (const char* file : {kHomeMusicFile, kGameMusicFile}) {
        const DecodedSound& d = load(file);
        if (!d.ok) {
            std::printf("%-22s %s\n", file, d.error.c_str());
            continue;
        }
        std::printf("%-22s %6.2f %8.2f %8.2f %8.2f %8.2f %8zu\n", file, d.seconds(),
                    amplitudeDb(samplePeak(d.perChannel)), amplitudeDb(truePeak(d.perChannel)),
                    integratedLoudness(d.perChannel, d.rate),
                    maxMomentaryLoudness(d.perChannel, d.rate), clippedSamples(d.perChannel));
    }

    std::printf("\n%-44s %8s %8s %10s\n", "overlap", "LUFS", "dBFS", "on music");
    for (const OverlapScene& scene : worstOverlaps()) {
        std::vector<PlacedSound> parts;
        // The rate of the last part is used for the whole scene: mix takes a single rate, so the
        // parts must share it. The 44100 stands only for a scene without parts.
        long rate = 44100;
        bool ok = true;
        for (const OverlapPart& part : scene.parts) {
            const DecodedSound& d = load(part.file);
            ok = ok && d.ok;
            rate = d.rate;
            // Points into the cache, not at a copy, so decoded has to outlive the mix.
            parts.push_back({&d.perChannel, part.at});
        }
        const DecodedSound& music = load(scene.music);
        if (!ok || !music.ok) {
            std::printf("%-44s does not decode\n", scene.name.c_str());
            continue;
        }
        const Channels together = mix(parts, rate);
        // Tries the stack at every twentieth of a second of the track: at 44100 Hz that is a hop
        // of 2205 samples.
        const WorstOverlay worst =
            worstOverlay(music.perChannel, together, static_cast<std::size_t>(rate / 20));
        std::printf("%-44s %8.2f %8.2f %10.2f\n", scene.name.c_str(),
                    maxMomentaryLoudness(together, rate), amplitudeDb(samplePeak(together)),
                    amplitudeDb(worst.peak));
    }
    return 0;
}
