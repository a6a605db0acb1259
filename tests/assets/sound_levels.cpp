/*
 * Measures the loudness and peaks of sounds held as one float vector per channel, and adds sounds
 * together. Loudness runs from weightedPower, which filters and squares the samples, through
 * blockPowers, which averages them over 400 ms, to toLufs; the momentary figure is the loudest
 * block and the integrated one a gated mean. truePeak starts from samplePeak and raises it with
 * interpolated points. mix and worstOverlay sum without limiting, and both repeat the last channel
 * of a sound that has fewer than the other.
 */
#include "sound_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The a coefficients are already divided by a0, so the filter loop needs no division.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting for any sample rate, from the analogue prototypes behind
// BS.1770's 48 kHz coefficients: a high shelf of +4 dB and a high pass near 38 Hz.
std::array<Biquad, 2> kWeighting(long rate) {
    const double fs = static_cast<double>(rate);
    std::array<Biquad, 2> stages{};
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // The tangent pre-warps f0 so that the bilinear transform keeps it at the intended
        // frequency for this rate.
        const double k = std::tan(kPi * f0 / fs);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // The gain is 1 at 0 Hz and vh, about 1.585, at half the sample rate.
        stages[0] = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                     (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                     (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        // The numerator sums to zero, which removes a constant offset. Unlike the shelf's, it is
        // not divided by a0.
        stages[1] = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    return stages;
}

// The K-weighted power of every sample, summed over the speakers (a mono sound on both),
// followed by tail samples of silence into which the filters ring.
std::vector<double> weightedPower(const Channels& sound, long rate, std::size_t tail) {
    const std::size_t length = sound.empty() ? 0 : sound.front().size();
    std::vector<double> power(length + tail, 0.0);
    const std::array<Biquad, 2> stages = kWeighting(rate);
    // Equal sound from two speakers doubles the power, so mono reads about 3 dB higher than a
    // single channel would.
    const double speakers = sound.size() == 1 ? 2.0 : 1.0;
    for (const std::vector<float>& channel : sound) {
        // Fresh for each channel, so one channel's ringing does not leak into the next.
        std::array<std::array<double, 2>, 2> state{};  // direct form II transposed
        for (std::size_t i = 0; i < power.size(); ++i) {
            double v = i < channel.size() ? channel[i] : 0.0;
            for (std::size_t s = 0; s < stages.size(); ++s) {
                const Biquad& f = stages[s];
                const double y = f.b0 * v + state[s][0];
                // Must come before the next line, because it needs state[s][1] from the previous
                // sample.
                state[s][0] = f.b1 * v - f.a1 * y + state[s][1];
                state[s][1] = f.b2 * v - f.a2 * y;
                v = y;
            }
            power[i] += speakers * v * v;
        }
    }
    return power;
}

double toLufs(double meanPower) {
    // Silence gets a finite -200 in place of minus infinity, so gates and maxima can still compare
    // it.
    return meanPower > 0.0 ? -0.691 + 10.0 * std::log10(meanPower) : -200.0;
}

// Mean power of each block of 400 ms, one starting every hop samples.
std::vector<double> blockPowers(const std::vector<double>& power, long rate, std::size_t hop) {
    const auto window = static_cast<std::size_t>(rate * 2 / 5);
    // With running sums each block costs one subtraction, however much the blocks overlap.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) {
        prefix[i + 1] = prefix[i] + power[i];
    }
    std::vector<double> blocks;
    // A sound no longer than the window still yields one block, so the result is never empty. It
    // is divided by the full window, so at 48 kHz 9600 samples of steady power count as half of
    // it.
    if (power.size() <= window) {
        blocks.push_back(prefix.back() / static_cast<double>(window));
        return blocks;
    }
    // The hop must be at least 1 for the loop to advance. A last stretch shorter than the window
    // is left out.
    for (std::size_t start = 0; start + window <= power.size(); start += hop) {
        blocks.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
    }
    return blocks;
}

// The 4x interpolator: a Blackman-windowed sinc over 16 input samples either side.
constexpr std::size_t kOversample = 4;
constexpr std::size_t kHalfTaps = 16;

// phases[p][k] weighs input n - kHalfTaps + 1 + k for the output p / 4 after input n.
std::array<std::array<double, 2 * kHalfTaps>, kOversample> interpolator() {
    std::array<std::array<double, 2 * kHalfTaps>, kOversample> phases{};
    for (std::size_t p = 0; p < kOversample; ++p) {
        for (std::size_t k = 0; k < 2 * kHalfTaps; ++k) {
            // Distance in input samples from the output point to input k: zero for k = 15 at p =
            // 0, and 0.5 for the same k at p = 2.
            const double t = static_cast<double>(kHalfTaps - 1) - static_cast<double>(k) +
                             static_cast<double>(p) / static_cast<double>(kOversample);
            const double sinc = t == 0.0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
            const double w = (t + static_cast<double>(kHalfTaps)) /
                             (2.0 * static_cast<double>(kHalfTaps));  // 0..1 across the span
            const double blackman =
                0.42 - 0.5 * std::cos(2.0 * kPi * w) + 0.08 * std::cos(4.0 * kPi * w);
            phases[p][k] = sinc * blackman;
        }
    }
    return phases;
}

}  // namespace

double amplitudeDb(double linear) {
    // Amplitude takes 20 where power in toLufs takes 10: 0.5 gives about -6 dB.
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

double samplePeak(const Channels& sound) {
    double peak = 0.0;
    for (const std::vector<float>& channel : sound) {
        for (float v : channel) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
        }
    }
    return peak;
}

double truePeak(const Channels& sound) {
    // Built on the first call and shared by later ones.
    static const auto phases = interpolator();
    double peak = samplePeak(sound);
    for (const std::vector<float>& channel : sound) {
        const auto n = static_cast<std::ptrdiff_t>(channel.size());
        const auto half = static_cast<std::ptrdiff_t>(kHalfTaps);
        // Runs past both ends because the interpolated curve can still swing there; samples
        // outside the channel count as silence. Phase 0 is skipped, being the samples samplePeak
        // has already seen.
        for (std::ptrdiff_t i = -half; i < n + half; ++i) {
            for (std::size_t p = 1; p < kOversample; ++p) {
                double v = 0.0;
                for (std::size_t k = 0; k < 2 * kHalfTaps; ++k) {
                    const std::ptrdiff_t at = i - half + 1 + static_cast<std::ptrdiff_t>(k);
                    if (at >= 0 && at < n) {
                        v += phases[p][k] * channel[static_cast<std::size_t>(at)];
                    }
                }
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak;
}

double maxMomentaryLoudness(const Channels& sound, long rate) {
    // A short effect counts whole, its ring included.
    const auto window = static_cast<std::size_t>(rate * 2 / 5);
    // The tail is one window long, so the block at 0 holds a short effect complete. At 48 kHz,
    // 4800 samples become 24000, and 19200-sample blocks start every 48.
    const std::vector<double> blocks = blockPowers(weightedPower(sound, rate, window), rate,
                                                   static_cast<std::size_t>(rate / 1000));
    // Dereferencing is valid because blockPowers returns at least one block.
    return toLufs(*std::max_element(blocks.begin(), blocks.end()));
}

double integratedLoudness(const Channels& sound, long rate) {
    const std::vector<double> blocks =
        blockPowers(weightedPower(sound, rate, 0), rate, static_cast<std::size_t>(rate / 10));
    // Averages powers, not decibels; when no block passes, the zero mean becomes -200 in toLufs.
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double b : blocks) {
            if (toLufs(b) > threshold) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    // The first pass sets the second gate. Equal numbers of blocks at -20 and -40 average about
    // -23, so the gate is about -33, the quiet half drops out and the result is -20.
    const double relativeGate = toLufs(gatedMean(-70.0)) - 10.0;
    return toLufs(gatedMean(relativeGate));
}

// Sizes the output in a first pass and adds in a second, rounding each start the same way in both
// so the indices fit. The length comes from each sound's first channel, so its other channels must
// not be longer.
Channels mix(const std::vector<PlacedSound>& parts, long rate) {
    std::size_t channels = 1;
    std::size_t length = 0;
    for (const PlacedSound& part : parts) {
        channels = std::max(channels, part.sound->size());
        const auto start =
            static_cast<std::size_t>(std::lround(part.at * static_cast<double>(rate)));
        length = std::max(length, start + (part.sound->empty() ? 0 : part.sound->front().size()));
    }
    Channels out(channels, std::vector<float>(length, 0.0f));
    for (const PlacedSound& part : parts) {
        const auto start =
            static_cast<std::size_t>(std::lround(part.at * static_cast<double>(rate)));
        for (std::size_t c = 0; c < channels; ++c) {
            const std::vector<float>& in = (*part.sound)[std::min(c, part.sound->size() - 1)];
            for (std::size_t i = 0; i < in.size(); ++i) {
                out[c][start + i] += in[i];
            }
        }
    }
    return out;
}

// Slides the overlay along a looping bed in steps of hop and keeps the highest absolute sum. Bed
// samples the overlay does not cover are not counted. Every bed channel must be as long as the
// first, since bedLength bounds the raw pointer reads.
WorstOverlay worstOverlay(const Channels& bed, const Channels& overlay, std::size_t hop) {
    WorstOverlay worst;
    const std::size_t bedLength = bed.empty() ? 0 : bed.front().size();
    if (bedLength == 0 || overlay.empty() || hop == 0) {
        worst.peak = samplePeak(overlay);
        return worst;
    }
    const std::size_t channels = std::max(bed.size(), overlay.size());
    // The highest and lowest sum of a stretch of the bed and the overlay side by side.
    const auto extremes = [](const float* b, const float* o, std::size_t n, float& high,
                             float& low) {
        for (std::size_t i = 0; i < n; ++i) {
            const float v = b[i] + o[i];
            high = v > high ? v : high;
            low = v < low ? v : low;
        }
    };
    for (std::size_t offset = 0; offset < bedLength; offset += hop) {
        float high = 0.0f;
        float low = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            const std::vector<float>& b = bed[std::min(c, bed.size() - 1)];
            const std::vector<float>& o = overlay[std::min(c, overlay.size() - 1)];
            // An overlay longer than the bed goes round it more than once.
            for (std::size_t done = 0, at = offset; done < o.size(); at = 0) {
                // Stops at the end of the overlay or of the bed, whichever comes first. With a bed
                // of 1000, offset 900 and an overlay of 250, the stretches are 100, then 150 from
                // the bed's start.
                const std::size_t n = std::min(o.size() - done, bedLength - at);
                extremes(b.data() + at, o.data() + done, n, high, low);
                done += n;
            }
        }
        const double peak = std::max(static_cast<double>(high), -static_cast<double>(low));
        // The strict comparison keeps the earliest offset among equal peaks.
        if (peak > worst.peak) {
            worst = {peak, offset};
        }
    }
    return worst;
}
