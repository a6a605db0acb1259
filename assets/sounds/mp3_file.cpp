/*
 * Turns signals into MP3 bytes, turns such bytes back into samples, and puts bytes on disk. The
 * encoder and decoder work wholly in memory, so a caller can measure an encoding and redo it
 * before any file exists. Library handles and the open file sit in unique_ptrs with their own
 * deleters, so the early returns on failure release them too. The three functions share no state
 * and report failure through a false result and the error text.
 */
#include "mp3_file.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace soundgen {
namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

struct Mpg123Closer {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool encodeMp3(const Signal& signal, bool stereo, std::vector<unsigned char>& mp3,
               std::string& error) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "lame_init failed";
        return false;
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), stereo ? 2 : 1);
    lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(lame.get(), vbr_default);
    // In LAME's VBR scale a lower number means higher quality, so stereo gets the finer setting.
    lame_set_VBR_quality(lame.get(), stereo ? 3.0f : 4.0f);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        error = "lame_init_params failed";
        return false;
    }

    const int frames = static_cast<int>(signal.frames());
    // LAME's worst case for one call is 1.25 bytes a sample plus 7200; the other 16384 leave room
    // for the flush below. For 48000 frames that makes 60000 + 7200 + 16384 = 83584 bytes, cut to
    // the real size afterwards.
    mp3.assign(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384, 0);
    const float* right = stereo ? signal.right.data() : signal.left.data();
    int written = lame_encode_buffer_ieee_float(lame.get(), signal.left.data(), right, frames,
                                                mp3.data(), static_cast<int>(mp3.size()));
    if (written < 0) {
        error = "lame_encode_buffer_ieee_float failed (" + std::to_string(written) + ")";
        return false;
    }
    auto used = static_cast<std::size_t>(written);
    // LAME holds back samples until it can fill a frame, so without the flush the end of the sound
    // would be lost. It writes just after the bytes already used.
    int flushed =
        lame_encode_flush(lame.get(), mp3.data() + used, static_cast<int>(mp3.size() - used));
    if (flushed < 0) {
        error = "lame_encode_flush failed";
        return false;
    }
    used += static_cast<std::size_t>(flushed);
    mp3.resize(used);

    // The first frame was reserved for the info tag, which is only known now.
    std::vector<unsigned char> tag(8192);
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= mp3.size()) {
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());
    }

    return true;
}

bool decodeMp3(const std::vector<unsigned char>& mp3, Signal& out, std::string& error) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Closer> h(mpg123_new(nullptr, &err));
    if (!h) {
        error = mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Clearing the default formats and then allowing a single rate and encoding makes mpg123
    // deliver floats at kSampleRate, in one channel or two. The read loop relies on this when it
    // treats the buffer as floats.
    mpg123_format_none(h.get());
    mpg123_format(h.get(), kSampleRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(h.get()) != MPG123_OK ||
        mpg123_feed(h.get(), mp3.data(), mp3.size()) != MPG123_OK) {
        error = mpg123_strerror(h.get());
        return false;
    }
    out.left.clear();
    out.right.clear();
    int channels = 1;
    std::vector<float> buffer(16384);
    for (;;) {
        std::size_t done = 0;
        const int rc = mpg123_read(h.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        const auto step = static_cast<std::size_t>(channels);
        // Steps through whole frames. With one channel the step is 1 and both lines read
        // buffer[i], so a mono file comes back with equal left and right; with two, right takes
        // buffer[i + 1].
        for (std::size_t i = 0; i + step <= done / sizeof(float); i += step) {
            out.left.push_back(buffer[i]);
            out.right.push_back(buffer[i + step - 1]);
        }
        // mpg123 announces the format before the samples that use it, so the channel count is
        // updated here before the next read is split into frames.
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            channels = std::max(channels, 1);
            continue;
        }
        // The whole stream was fed at once, so a request for more input means the end, not an
        // error.
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) {
            break;
        }
        if (rc != MPG123_OK) {
            error = mpg123_strerror(h.get());
            return false;
        }
    }
    if (out.left.empty()) {
        error = "the encoded stream holds no audio";
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes,
               std::string& error) {
    // Kept beside the target so that the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the file before it is renamed. The explicit fflush brings out
        // errors in buffered writes, which the deleter's fclose would drop.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
        if (!file) {
            error = "cannot open " + temp;
            return false;
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
            std::fflush(file.get()) != 0) {
            error = "cannot write " + temp;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot rename " + temp + " to " + path;
        return false;
    }
    return true;
}

}  // namespace soundgen
