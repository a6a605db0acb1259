/*
 * Filters a signal, squares it and averages the power over 400 ms blocks to tell how loud it
 * sounds. blockPowers does this for both public measures, which differ in the spacing of the
 * blocks, the silence added at the end, and the last step: the loudest block, or a gated mean.
 * Filter memory starts afresh for each channel, so no state passes between calls.
 */
#include "loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Transposed direct form II with a0 already divided out. z1 and z2 carry what earlier samples
// still owe the output, so samples must go in order and two channels must not share an instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0;
    double z2 = 0.0;
    double process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting's high shelf (+4 dB above about 1.7 kHz) and its high pass near 38 Hz,
// from the analogue prototypes of BS.1770's 48 kHz coefficients.
std::array<Biquad, 2> kWeighting() {
    const double fs = kSampleRate;
    const double pi = std::numbers::pi;
    double k = std::tan(pi * 1681.974450955533 / fs);
    double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / fs);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

constexpr std::size_t kWindow = kSampleRate * 2 / 5;

// Mean K-weighted power of each 400 ms block, one block every hop frames, over the signal
// and tail frames of silence after it (into which the filters ring).
std::vector<double> blockPowers(const Signal& s, bool stereo, std::size_t hop, std::size_t tail) {
    const std::size_t window = kWindow;
    std::vector<double> power(s.frames() + tail, 0.0);
    const double speakers = stereo ? 1.0 : 2.0;
    for (const std::vector<float>* channel : {&s.left, &s.right}) {
        if (channel == &s.right && !stereo) {
            break;
        }
        std::array<Biquad, 2> filters = kWeighting();
        for (std::size_t i = 0; i < power.size(); ++i) {
            double v = i < channel->size() ? (*channel)[i] : 0.0;
            v = filters[1].process(filters[0].process(v));
            power[i] += speakers * v * v;
        }
    }
    // Prefix sums make a block cost one subtraction, however small the hop.
    std::vector<double> sums(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) {
        sums[i + 1] = sums[i] + power[i];
    }
    std::vector<double> blocks;
    // Too short for one block: the sum is still divided by the full window, so 100 ms of steady
    // sound reads about 6 dB low. This also keeps the result non-empty for a caller that takes its
    // maximum.
    if (power.size() < window) {
        blocks.push_back(sums.back() / static_cast<double>(window));
    }
    for (std::size_t start = 0; start + window <= power.size(); start += hop) {
        blocks.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
    }
    return blocks;
}

float toLufs(double power) {
    return power > 0.0 ? static_cast<float>(-0.691 + 10.0 * std::log10(power)) : -200.0f;
}

}  // namespace

float momentaryMaxLufs(const Signal& s, bool stereo) {
    // A short effect counts whole, its ring included.
    const std::vector<double> blocks = blockPowers(s, stereo, kSampleRate / 1000, kWindow);
    return toLufs(*std::max_element(blocks.begin(), blocks.end()));
}

// The first pass drops blocks at or below -70 LUFS, the second those 10 or more below the first
// mean. Blocks at -20 and -50 average about -23, so the second gate is -33 and the result is -20.
float integratedLufs(const Signal& s, bool stereo) {
    const std::vector<double> blocks = blockPowers(s, stereo, kSampleRate / 10, 0);
    auto gatedMean = [&](float gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double b : blocks) {
            if (toLufs(b) > gate) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    return toLufs(gatedMean(toLufs(gatedMean(-70.0f)) - 10.0f));
}

}  // namespace soundgen
