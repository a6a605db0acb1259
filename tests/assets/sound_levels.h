// Level measures for the sound checks, taken on decoded samples as the engine plays them: a
// mono file sounds on both speakers. Loudness is K-weighted as in ITU-R BS.1770; true peak is
// read 4x oversampled. Depends on the standard library only.
#pragma once

#include <cstddef>
#include <vector>

// One list of samples per channel, all of one length.
using Channels = std::vector<std::vector<float>>;

// 20 log10 of a linear amplitude; -200 for silence.
double amplitudeDb(double linear);

// The highest |sample| over all channels, linear.
double samplePeak(const Channels& sound);

// The highest level between the samples too, through a 4x windowed-sinc interpolation,
// linear (never below the sample peak).
double truePeak(const Channels& sound);

// The loudest 400 ms (the momentary loudness of EBU R 128) in LUFS; a sound shorter than
// that counts as padded with silence. This is how loud an effect seems when it plays.
double maxMomentaryLoudness(const Channels& sound, long rate);

// The gated loudness of a whole programme (BS.1770-4), in LUFS: how loud a music track sits.
double integratedLoudness(const Channels& sound, long rate);

// A sound started at a given second of a mix.
struct PlacedSound {
    const Channels* sound;
    double at;
};

// Adds the sounds into one signal with the most channels among them; a mono sound goes to
// every channel, as the mixer plays it.
Channels mix(const std::vector<PlacedSound>& parts, long rate);

// Where a short mix laid over a long bed peaks worst: the mix is tried at every hop samples
// of the bed (wrapping round its end, as a looping track does). The peak is linear.
struct WorstOverlay {
    double peak = 0.0;
    std::size_t bedOffset = 0;
};
WorstOverlay worstOverlay(const Channels& bed, const Channels& overlay, std::size_t hop);
