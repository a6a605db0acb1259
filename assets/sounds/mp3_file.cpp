#include "mp3_file.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace soundgen {
namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writeMp3(const std::string& path, const Signal& signal, bool stereo, std::string& error) {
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
    lame_set_VBR_quality(lame.get(), stereo ? 3.0f : 4.0f);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        error = "lame_init_params failed";
        return false;
    }

    const int frames = static_cast<int>(signal.frames());
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384);
    const float* right = stereo ? signal.right.data() : signal.left.data();
    int written = lame_encode_buffer_ieee_float(lame.get(), signal.left.data(), right, frames,
                                                mp3.data(), static_cast<int>(mp3.size()));
    if (written < 0) {
        error = "lame_encode_buffer_ieee_float failed (" + std::to_string(written) + ")";
        return false;
    }
    auto used = static_cast<std::size_t>(written);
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

    const std::string temp = path + ".tmp";
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
        if (!file) {
            error = "cannot open " + temp;
            return false;
        }
        if (std::fwrite(mp3.data(), 1, mp3.size(), file.get()) != mp3.size() ||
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
