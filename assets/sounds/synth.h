// A small additive/subtractive synthesizer for the build-time sound generator: tones with
// envelopes, pitch glides, FM bells, filtered noise, a stereo reverb and loop folding.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

enum class Wave : std::uint8_t { Sine, Triangle, Saw, Square, Noise };
enum class Filter : std::uint8_t { None, LowPass, HighPass, BandPass };

// One sounding event. Times in seconds, frequencies in Hz, gain linear.
struct Tone {
    float start = 0.0f;
    float length = 0.1f;   // from the start to the end of the release
    float freq = 440.0f;   // pitch at the start
    float freqEnd = 0.0f;  // pitch at the end of the length (0: no glide)
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.004f;  // linear rise
    float decay = 0.0f;     // exponential decay time constant after the attack (0: sustain)
    float release = 0.02f;  // linear fade at the very end
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float detuneCents = 0.0f;  // a second, detuned copy of the oscillator (0: none)
    float fmRatio = 0.0f;      // modulator frequency / carrier frequency (0: no FM)
    float fmIndex = 0.0f;      // modulation index at the start
    float fmDecay = 0.2f;      // time constant of the index's decay
    Filter filter = Filter::None;
    float cutoff = 2000.0f;
    float cutoffEnd = 0.0f;  // cutoff at the end of the length (0: fixed)
    float resonance = 0.7f;  // 0.5 (soft) .. 4 (sharp)
    float pan = 0.0f;        // -1 left .. 1 right
    std::uint32_t seed = 1;  // noise seed, so every build writes the same bytes
};

// A stereo signal; mono effects use only the left channel.
struct Signal {
    std::vector<float> left;
    std::vector<float> right;

    explicit Signal(float seconds);
    std::size_t frames() const { return left.size(); }
};

// Adds one tone into the signal (mono signals: pass stereo = false).
void render(Signal& out, const Tone& tone, bool stereo);
void renderAll(Signal& out, const std::vector<Tone>& tones, bool stereo);

// Schroeder/Freeverb-style reverb mixed in place; roomSize 0..1, mix 0..1.
void reverb(Signal& s, float roomSize, float mix, bool stereo);

// Moves everything after loopFrames onto the start and cuts the signal to loopFrames,
// so the track's release and reverb tail ring on when it starts again.
void foldLoop(Signal& s, std::size_t loopFrames);

// Lets the signal stop without a click: a linear fade over its last seconds.
void fadeOut(Signal& s, float seconds);

// The highest |sample| of either channel, and scaling both channels by a gain.
float peakOf(const Signal& s);
void scale(Signal& s, float gain);

// MIDI note number to Hz (69 = A4 = 440 Hz).
float midiToHz(float note);

}  // namespace soundgen
