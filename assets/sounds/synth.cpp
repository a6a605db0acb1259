/*
 * Turns tone descriptions into samples and then works on the finished signal in place. Each tone
 * runs per sample through an oscillator, an optional filter and an envelope, and is added to what
 * the buffer already holds, so tones may overlap and nothing here limits their sum. Phase, noise
 * and filter state live only for one tone, which makes a tone's samples independent of the order
 * of rendering. Reverb, folding, fading and scaling rewrite the whole mix, so they belong after
 * rendering, with reverb before a fold or fade that should include its tail.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Wraps a phase into one cycle; floor makes it work for negative values too, so -0.25 becomes
// 0.75.
float frac(float x) {
    return x - std::floor(x);
}

// Smooths the jump of a saw or square so high notes do not alias into a hiss.
float polyBlep(float p, float dt) {
    // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1. A
    // saw therefore passes through 0 at the wrap instead of leaping from 1 to -1.
    if (p < dt) {
        float t = p / dt;
        return t + t - t * t - 1.0f;
    }
    if (p > 1.0f - dt) {
        float t = (p - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Noise {
    // Must not be zero: the shifts would keep it at zero and every sample would be -1.
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float oscillate(Wave wave, float p, float dt, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f - polyBlep(p, dt);
        case Wave::Square:
            // One correction for the rise at phase 0, and one of opposite sign, half a cycle away,
            // for the fall at 0.5.
            return (p < 0.5f ? 1.0f : -1.0f) + polyBlep(p, dt) - polyBlep(frac(p + 0.5f), dt);
        case Wave::Noise:
            return noise.next();
    }
    return 0.0f;
}

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
struct Svf {
    // The filter's memory from one sample to the next, so samples must arrive in order and each
    // tone needs its own filter.
    float ic1 = 0.0f;
    float ic2 = 0.0f;
    float process(float x, float cutoff, float resonance, Filter mode) {
        // The upper limit keeps the tangent's argument below pi/2, where it would blow up.
        float fc = std::clamp(cutoff, 20.0f, 0.45f * kSampleRate);
        float g = std::tan(std::numbers::pi_v<float> * fc / kSampleRate);
        float k = 1.0f / std::max(resonance, 0.1f);
        float a1 = 1.0f / (1.0f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (mode) {
            case Filter::LowPass:
                return v2;
            case Filter::HighPass:
                return x - k * v1 - v2;
            case Filter::BandPass:
                return v1;
            case Filter::None:
                break;
        }
        return x;
    }
};

float envelope(const Tone& t, float time) {
    float e = 1.0f;
    // With an attack of 0 this is never true at time 0, so there is no division by zero and the
    // tone starts at full level.
    if (time < t.attack) {
        e = time / t.attack;
    } else if (t.decay > 0.0f) {
        e = std::exp(-(time - t.attack) / t.decay);
    }
    float remaining = t.length - time;
    if (t.release > 0.0f && remaining < t.release) {
        // Multiplies the decay rather than replacing it. With length 0.1 and release 0.02, time
        // 0.09 leaves 0.01, which halves the level.
        e *= std::max(remaining, 0.0f) / t.release;
    }
    return e;
}

}  // namespace

Signal::Signal(float seconds)
    : left(static_cast<std::size_t>(seconds * kSampleRate)), right(left.size()) {}

float midiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

void render(Signal& out, const Tone& t, bool stereo) {
    auto first = static_cast<std::size_t>(std::max(0.0f, t.start) * kSampleRate);
    auto count = static_cast<std::size_t>(t.length * kSampleRate);
    if (first >= out.frames()) {
        return;
    }
    // Cuts a tone that runs past the end of the signal; glides and envelope still follow the full
    // length, so the part that fits sounds the same.
    count = std::min(count, out.frames() - first);
    // Equal-power panning, scaled so that the centre gives gain 1 on both sides; hard left gives
    // about 1.41 and 0.
    float angle = (std::clamp(t.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    float gainL = stereo ? std::cos(angle) * std::numbers::sqrt2_v<float> : 1.0f;
    float gainR = stereo ? std::sin(angle) * std::numbers::sqrt2_v<float> : 0.0f;
    // Gliding in the logarithm makes equal times cover equal intervals: from 440 to 880 Hz the
    // midpoint is about 622 Hz, not 660.
    float glide = t.freqEnd > 0.0f ? std::log(t.freqEnd / t.freq) : 0.0f;
    float sweep = t.cutoffEnd > 0.0f ? std::log(t.cutoffEnd / t.cutoff) : 0.0f;
    float detune = std::exp2(t.detuneCents / 1200.0f);
    Noise noise{t.seed * 2654435761u + 12345u};
    Svf filter;
    float phase = 0.0f;
    // Starts the detuned copy away from the first oscillator, so the two do not begin in step.
    float phase2 = 0.37f;
    float modPhase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float time = static_cast<float>(i) / kSampleRate;
        float along = time / t.length;
        float f = t.freq * std::exp(glide * along);
        if (t.vibratoCents > 0.0f) {
            // The vibrato fades in, as a singer's does.
            float depth = t.vibratoCents * std::min(1.0f, time / 0.3f);
            f *= std::exp2(depth / 1200.0f * std::sin(kTwoPi * t.vibratoHz * time));
        }
        float dt = f / kSampleRate;
        float offset = 0.0f;
        if (t.fmRatio > 0.0f) {
            float index = t.fmIndex * std::exp(-time / t.fmDecay);
            // The index is in radians, while phases here count cycles, hence the division.
            offset = index * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase = frac(modPhase + dt * t.fmRatio);
        }
        float v = oscillate(t.wave, frac(phase + offset), dt, noise);
        if (t.detuneCents != 0.0f) {
            v = 0.5f * (v + oscillate(t.wave, frac(phase2 + offset), dt * detune, noise));
            phase2 = frac(phase2 + dt * detune);
        }
        phase = frac(phase + dt);
        if (t.filter != Filter::None) {
            v = filter.process(v, t.cutoff * std::exp(sweep * along), t.resonance, t.filter);
        }
        v *= t.gain * envelope(t, time);
        out.left[first + i] += v * gainL;
        if (stereo) {
            out.right[first + i] += v * gainR;
        }
    }
}

void renderAll(Signal& out, const std::vector<Tone>& tones, bool stereo) {
    for (const Tone& t : tones) {
        render(out, t, stereo);
    }
}

namespace {

struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
    float process(float in, float feedback, float damp) {
        // Read before the slot is overwritten, so the delay equals the buffer's length, which must
        // not be zero.
        float outValue = buffer[index];
        // A one-pole low-pass inside the loop, so high frequencies die away faster with each echo.
        store = outValue * (1.0f - damp) + store * damp;
        buffer[index] = in + store * feedback;
        index = (index + 1) % buffer.size();
        return outValue;
    }
};

struct Allpass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float process(float in) {
        float delayed = buffer[index];
        buffer[index] = in + delayed * 0.5f;
        index = (index + 1) % buffer.size();
        return delayed - in;
    }
};

void reverbChannel(std::vector<float>& samples, std::size_t spread, float roomSize, float mix) {
    constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<std::size_t, 4> kAllpasses = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (std::size_t n : kCombs) {
        combs.push_back(Comb{std::vector<float>(n + spread, 0.0f)});
    }
    std::vector<Allpass> allpasses;
    for (std::size_t n : kAllpasses) {
        allpasses.push_back(Allpass{std::vector<float>(n + spread, 0.0f)});
    }
    // Stays between 0.7 and 0.98 for a room size of 0 to 1; at 1 or more the echoes would not die
    // away.
    float feedback = 0.7f + 0.28f * roomSize;
    // The signal is not lengthened, so the tail is heard only as far as there are frames left
    // after the last tone.
    for (float& s : samples) {
        float in = s * 0.015f;
        float wet = 0.0f;
        for (Comb& c : combs) {
            wet += c.process(in, feedback, 0.2f);
        }
        for (Allpass& a : allpasses) {
            wet = a.process(wet);
        }
        s = s * (1.0f - 0.5f * mix) + wet * mix * 3.0f;
    }
}

}  // namespace

void reverb(Signal& s, float roomSize, float mix, bool stereo) {
    reverbChannel(s.left, 0, roomSize, mix);
    if (stereo) {
        // Slightly longer delays on the right make the two tails differ, which widens the sound.
        reverbChannel(s.right, 23, roomSize, mix);
    }
}

void foldLoop(Signal& s, std::size_t loopFrames) {
    for (std::size_t i = loopFrames; i < s.frames(); ++i) {
        // The modulo wraps a tail longer than the loop: with 100 loop frames, frame 250 lands on
        // 50. A loop length of 0 is not allowed here.
        s.left[(i - loopFrames) % loopFrames] += s.left[i];
        s.right[(i - loopFrames) % loopFrames] += s.right[i];
    }
    s.left.resize(loopFrames);
    s.right.resize(loopFrames);
}

void fadeOut(Signal& s, float seconds) {
    const std::size_t fade = std::min(static_cast<std::size_t>(seconds * kSampleRate), s.frames());
    for (std::size_t i = s.frames() - fade; i < s.frames(); ++i) {
        // Reaches exactly 0 on the last frame: a fade of 4 frames gives 0.75, 0.5, 0.25, 0.
        const float g = static_cast<float>(s.frames() - 1 - i) / static_cast<float>(fade);
        s.left[i] *= g;
        s.right[i] *= g;
    }
}

// Returns 0 for an empty or silent signal, so check before dividing by it.
float peakOf(const Signal& s) {
    float highest = 0.0f;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        highest = std::max({highest, std::fabs(s.left[i]), std::fabs(s.right[i])});
    }
    return highest;
}

void scale(Signal& s, float gain) {
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] *= gain;
        s.right[i] *= gain;
    }
}

}  // namespace soundgen
