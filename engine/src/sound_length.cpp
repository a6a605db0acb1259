// Sound lengths read from the files themselves, without decoding: MPEG audio frame headers
// for MP3, the header for WAV.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio_backend.h"
#include "engine/files.h"

namespace engine::audio {

namespace {

// kbit/s by [version row][layer][index]; row 0 = MPEG-1, row 1 = MPEG-2 and 2.5.
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
// Hz by [version bits][index]; version bits 0 = 2.5, 2 = MPEG-2, 3 = MPEG-1.
constexpr int kRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// Steps from frame header to frame header, adding each frame's samples divided by its rate, so
// files of variable bitrate come out right. Returns -1 when no frame is found. A last frame cut
// short still counts in full, since only its header has to be there.
double mp3Length(const std::vector<std::uint8_t>& d) {
    std::size_t pos = 0;
    if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
        // The ID3v2 size holds seven bits a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. Skipping the
        // tag keeps its contents, such as a picture, from being taken for frames.
        const std::size_t tag = (static_cast<std::size_t>(d[6] & 0x7f) << 21) |
                                (static_cast<std::size_t>(d[7] & 0x7f) << 14) |
                                (static_cast<std::size_t>(d[8] & 0x7f) << 7) | (d[9] & 0x7f);
        // The size leaves out the ten-byte header, and the footer that the flag announces.
        pos = 10 + tag + ((d[5] & 0x10) != 0 ? 10 : 0);
    }
    double seconds = 0.0;
    int frames = 0;
    while (pos + 4 <= d.size()) {
        // Eleven set bits start a frame; anything else is passed over byte by byte until the next
        // match.
        if (d[pos] != 0xff || (d[pos + 1] & 0xe0) != 0xe0) {
            ++pos;
            continue;
        }
        const int version = (d[pos + 1] >> 3) & 3;
        const int layerBits = (d[pos + 1] >> 1) & 3;
        const int bitrateIndex = d[pos + 2] >> 4;
        const int rateIndex = (d[pos + 2] >> 2) & 3;
        const int padding = (d[pos + 2] >> 1) & 1;
        // These values would index outside the tables, divide by a zero rate or give no frame
        // length, so the match is taken for chance.
        if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
            rateIndex == 3) {
            ++pos;
            continue;
        }
        const int layer = 4 - layerBits;  // 1, 2 or 3
        const int row = version == 3 ? 0 : 1;
        const int bitrate = kBitrates[row][layer - 1][bitrateIndex] * 1000;
        const int rate = kRates[version][rateIndex];
        int samples = 1152;
        std::size_t length = 0;
        if (layer == 1) {
            samples = 384;
            // Layer 1 counts its length in slots of four bytes, so the padding is one slot, not
            // one byte.
            length = static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
        } else if (layer == 3 && row == 1) {
            // Half the samples of the other frames, hence half the factor: 72 in place of 144.
            samples = 576;
            length = static_cast<std::size_t>(72 * bitrate / rate + padding);
        } else {
            // 128 kbit/s at 44100 Hz gives 417 bytes, 418 with padding, for 1152 / 44100 = 0.026
            // seconds.
            length = static_cast<std::size_t>(144 * bitrate / rate + padding);
        }
        if (length < 4) {
            ++pos;
            continue;
        }
        seconds += static_cast<double>(samples) / rate;
        ++frames;
        pos += length;
    }
    return frames > 0 ? seconds : -1.0;
}

double wavLength(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
        return -1.0;
    }
    // Only the byte count and the format are needed from here on.
    SDL_FreeWAV(buffer);
    // Bytes for one sample on all channels: 16-bit stereo takes 4, so 176400 bytes at 44100 Hz
    // last one second.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        return -1.0;
    }
    return static_cast<double>(bytes) / frameBytes / spec.freq;
}

}  // namespace

// Goes by the content, not the file name: a RIFF/WAVE header selects the WAV reader, and all else
// is searched for MPEG frames. An unreadable or empty file gives -1.
double soundLength(const std::string& fullPath) {
    std::string text;
    if (!FileUtils::readFile(fullPath, text) || text.empty()) {
        return -1.0;
    }
    if (text.size() >= 12 && text.compare(0, 4, "RIFF") == 0 && text.compare(8, 4, "WAVE") == 0) {
        return wavLength(fullPath);
    }
    // Unsigned bytes are needed, as a signed char would never equal 0xff.
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    return mp3Length(data);
}

}  // namespace engine::audio
