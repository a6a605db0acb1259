// The last step of every file: setting its level as a player will hear it. The encoder
// shifts both loudness and peaks (it drops the highest partials and rings round sharp
// attacks), so the level is measured on the decoded file and set again once.
// Depends on synth.h, levels.h, loudness.h and mp3_file.h.
#pragma once

#include <string>
#include <vector>

#include "levels.h"
#include "synth.h"

namespace soundgen {

// The highest sample a decoded file may reach: a player's reconstruction between the
// samples and a second decoder's rounding must still stay clear of full scale.
inline constexpr float kDecodedPeakCeiling = 0.8f;  // about -1.9 dBFS

struct Mastered {
    std::vector<unsigned char> mp3;
    float lufs = 0.0f;  // measured on the decoded file
    float peak = 0.0f;
};

// Scales the signal to the level (never past the peak ceiling), encodes it, and corrects the
// level from what decoding gives back. False with a reason when encoding or decoding fails.
bool master(Signal signal, bool stereo, Level level, Mastered& out, std::string& error);

}  // namespace soundgen
