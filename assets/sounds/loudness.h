// Loudness of a signal, K-weighted as in ITU-R BS.1770 and summed over the two speakers it
// plays on (a mono effect sounds on both). Depends on synth.h.
#pragma once

#include "synth.h"

namespace soundgen {

// The loudest 400 ms (EBU R 128's momentary loudness) in LUFS: how loud an effect seems.
float momentaryMaxLufs(const Signal& s, bool stereo);

// The gated loudness of the whole signal (BS.1770-4) in LUFS: how loud a music track sits.
float integratedLufs(const Signal& s, bool stereo);

// One of the two.
inline float loudnessOf(const Signal& s, bool stereo, bool wholeSignal) {
    return wholeSignal ? integratedLufs(s, stereo) : momentaryMaxLufs(s, stereo);
}

}  // namespace soundgen
