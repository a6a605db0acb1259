// Decodes an MP3 file through libmpg123 for the asset checks: the samples as unclipped
// floats, each channel on its own and all channels mixed to one. Depends on libmpg123.
#pragma once

#include <string>
#include <vector>

struct DecodedSound {
    bool ok = false;
    std::string error;
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;                  // channels mixed
    std::vector<std::vector<float>> perChannel;  // one list per channel

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

DecodedSound decodeMp3(const std::string& path);
