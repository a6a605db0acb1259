/*
 * Opens a file with libmpg123, restricts the output to 32-bit floats, and reads it block by block
 * into per-channel lists and a mono mix. The mix is the plain average, so stereo values 0.5 and
 * 0.1 give 0.3. Failures return early with error set and ok still false; samples decoded before a
 * read error stay in the result.
 */
#include "mp3_decode.h"

#include <mpg123.h>

#include <memory>

namespace {

struct HandleCloser {
    // Deleting frees the handle, so closing must come first. unique_ptr skips this call for a null
    // handle.
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

DecodedSound decodeMp3(const std::string& path) {
    DecodedSound out;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> h(mpg123_new(nullptr, &err));
    if (!h) {
        out.error = mpg123_plain_strerror(err);
        return out;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Clears the default formats, so only the float ones added below can be chosen.
    mpg123_format_none(h.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(h.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) {
        out.error = mpg123_strerror(h.get());
        return out;
    }
    int encoding = 0;
    if (mpg123_getformat(h.get(), &out.rate, &out.channels, &encoding) != MPG123_OK ||
        out.channels < 1) {
        out.error = mpg123_strerror(h.get());
        return out;
    }
    out.perChannel.resize(static_cast<std::size_t>(out.channels));
    std::vector<float> buffer(16384);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(h.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        std::size_t values = done / sizeof(float);
        // Runs before rc is examined, because a read that ends the stream or fails can still
        // deliver samples. The bound admits whole frames only.
        for (std::size_t i = 0; i + static_cast<std::size_t>(out.channels) <= values;
             i += static_cast<std::size_t>(out.channels)) {
            float sum = 0.0f;
            for (std::size_t c = 0; c < out.perChannel.size(); ++c) {
                sum += buffer[i + c];
                out.perChannel[c].push_back(buffer[i + c]);
            }
            out.samples.push_back(sum / static_cast<float>(out.channels));
        }
        if (rc == MPG123_DONE) {
            break;
        }
        if (rc == MPG123_NEW_FORMAT) {
            continue;
        }
        if (rc != MPG123_OK) {
            out.error = mpg123_strerror(h.get());
            return out;
        }
    }
    out.ok = !out.samples.empty();
    if (!out.ok) {
        out.error = "no audio frames";
    }
    return out;
}
