// Helpers shared by the filter tests: measuring a filter's response from its impulse response,
// a plain scalar reference biquad loop, deterministic test signals, and the designs under test.
#pragma once

#include "platform/filters/Dsp.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <vector>

namespace tdl::test {

// Deterministic white noise in [-1, 1) for every sample of numFrames * channels.
inline std::vector<double> noise(int numFrames, int channels, std::uint32_t seed = 12345)
{
    std::vector<double> v(static_cast<std::size_t>(numFrames) * channels);
    for (double& x : v) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<double>(seed) / 2147483648.0 - 1.0;
    }
    return v;
}

// Response in dB at each normalised frequency, measured by running a unit impulse through a copy
// of the filter (every channel) and taking the DFT of channel 0's first numSamples outputs.
template <class Filter, int Channels = 2>
std::vector<double> measuredDb(Filter filter, const std::vector<double>& normFreqs, int numSamples = 1 << 16)
{
    filter.reset();
    std::vector<double> buffer(static_cast<std::size_t>(numSamples) * Channels, 0.0);
    for (int ch = 0; ch < Channels; ++ch)
        buffer[ch] = 1.0;
    filter.process(numSamples, buffer.data());
    std::vector<double> result;
    for (double f : normFreqs) {
        std::complex<double> sum = 0.0;
        for (int n = 0; n < numSamples; ++n)
            sum += buffer[static_cast<std::size_t>(n) * Channels]
                * std::polar(1.0, -2.0 * std::numbers::pi * f * n);
        result.push_back(20.0 * std::log10(std::abs(sum)));
    }
    return result;
}

// The textbook biquad loop: one channel after the other, one section after the other, history in
// plain arrays, written independently of the library's kernels.
template <class Filter>
void referenceProcess(const Filter& filter, bool directFormI, int channels, std::vector<double>& history,
    int numFrames, double* data)
{
    const int stages = filter.numStages();
    history.resize(static_cast<std::size_t>(stages) * channels * 4, 0.0);
    for (int ch = 0; ch < channels; ++ch) {
        for (int s = 0; s < stages; ++s) {
            const Dsp::BiquadCoefficients& c = filter.stage(s);
            double* h = &history[(static_cast<std::size_t>(s) * channels + ch) * 4];
            for (int i = 0; i < numFrames; ++i) {
                double& x = data[i * channels + ch];
                if (directFormI) {
                    const double y = c.b0 * x + c.b1 * h[0] + c.b2 * h[1] - c.a1 * h[2] - c.a2 * h[3];
                    h[1] = h[0];
                    h[0] = x;
                    h[3] = h[2];
                    h[2] = y;
                    x = y;
                } else {
                    const double w = x - c.a1 * h[0] - c.a2 * h[1];
                    x = c.b0 * w + c.b1 * h[0] + c.b2 * h[1];
                    h[1] = h[0];
                    h[0] = w;
                }
            }
        }
    }
}

// The designs under test, each for a channel count and state form, designed at a normalised
// frequency (sample rate 1).
template <int C, class S> struct Form {
    static constexpr int kChannels = C;
    static constexpr bool kDirectFormI = std::is_same_v<S, Dsp::DirectFormI>;
};
template <int C, class S> struct ButterLowPass2 : Form<C, S> {
    using Filter = Dsp::ButterLowPass<2, C, S>;
    static void design(Filter& f, double normFreq) { f.setup(2, 1.0, normFreq); }
};
template <int C, class S> struct ButterHighPass3 : Form<C, S> {
    using Filter = Dsp::ButterHighPass<3, C, S>;
    static void design(Filter& f, double normFreq) { f.setup(3, 1.0, normFreq); }
};
template <int C, class S> struct ChebyILowPass4 : Form<C, S> {
    using Filter = Dsp::ChebyILowPass<4, C, S>;
    static void design(Filter& f, double normFreq) { f.setup(4, 1.0, normFreq, 0.5); }
};
template <int C, class S> struct ChebyIILowPass6 : Form<C, S> {
    using Filter = Dsp::ChebyIILowPass<6, C, S>;
    static void design(Filter& f, double normFreq) { f.setup(6, 1.0, normFreq, 9.0); }
};
template <int C, class S> struct Peak : Form<C, S> {
    using Filter = Dsp::BiquadPeak<C, S>;
    static void design(Filter& f, double normFreq) { f.setup(normFreq, 6.0, 0.7); }
};
template <int C, class S> struct FastPeak : Form<C, S> {
    using Filter = Dsp::BiquadPeak<C, S>;
    static void design(Filter& f, double normFreq) { f.setupFast(normFreq, 0.8, 0.7); }
};
template <int C, class S> struct HighShelf : Form<C, S> {
    using Filter = Dsp::BiquadHighShelf<C, S>;
    static void design(Filter& f, double normFreq) { f.setup(normFreq, -9.0, 0.5); }
};
template <int C, class S> struct FastHighShelf : Form<C, S> {
    using Filter = Dsp::BiquadHighShelf<C, S>;
    static void design(Filter& f, double normFreq) { f.setupFast(normFreq, 6.0, 0.5); }
};
template <int C, class S> struct LowShelf : Form<C, S> {
    using Filter = Dsp::BiquadLowShelf<C, S>;
    static void design(Filter& f, double normFreq) { f.setup(normFreq, 10.0, 1.7); }
};

} // namespace tdl::test
