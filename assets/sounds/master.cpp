/*
 * Brings a signal to its level in a loop: scale, encode, decode, measure, and once more if the
 * result is off. The signal comes by value, so scaling works on the function's own copy, and on
 * success out holds the last encoding with the figures measured on it.
 */
#include "master.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"
#include "mp3_file.h"

namespace soundgen {
namespace {

// The smaller gain wins: going from -26 to -20 LUFS asks for about 2.0, but a peak of 0.5 allows
// 0.8 / 0.5 = 1.6. A silent signal keeps its gain of 1.
float gainFor(float lufs, float peak, Level level) {
    const float toLevel = std::pow(10.0f, (level.lufs - lufs) / 20.0f);
    return peak > 0.0f ? std::min(toLevel, kDecodedPeakCeiling / peak) : 1.0f;
}

}  // namespace

bool master(Signal signal, bool stereo, Level level, Mastered& out, std::string& error) {
    scale(signal, gainFor(loudnessOf(signal, stereo, level.wholeSignal), peakOf(signal), level));
    // Twice: the encoder's effect scales with the signal, so one correction lands on the level.
    for (int pass = 0; pass < 2; ++pass) {
        if (!encodeMp3(signal, stereo, out.mp3, error)) {
            return false;
        }
        Signal heard(0.0f);
        if (!decodeMp3(out.mp3, heard, error)) {
            return false;
        }
        if (!stereo) {
            heard.right.assign(heard.frames(), 0.0f);
        }
        out.lufs = loudnessOf(heard, stereo, level.wholeSignal);
        out.peak = peakOf(heard);
        const float gain = gainFor(out.lufs, out.peak, level);
        // Within 0.1 dB either way is close enough. The last pass stops before scaling, as nothing
        // would encode the change.
        if (pass == 1 || std::fabs(std::log10(gain)) < 0.1f / 20.0f) {
            break;
        }
        scale(signal, gain);
    }
    return true;
}

}  // namespace soundgen
