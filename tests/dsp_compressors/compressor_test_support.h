// Helpers shared by the compressor tests: set-up of each class through one interface, the
// settings that make each compress, and stereo test signals.
#pragma once

#include "dsp/VCACompressor.h"
#include "dsp/VintageFETCompressor.h"
#include "dsp/VintageOptoCompressor.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <type_traits>
#include <vector>

namespace compressor_test {

// The VCA takes its rate as an int, the other two as a double.
template <class C> void SetRate(C& c, double rate)
{
    if constexpr (std::is_same_v<C, VCACompressor>)
        c.SetSampleRate(static_cast<int32_t>(rate));
    else
        c.SetSampleRate(rate);
}

// Settings under which a full-scale signal is compressed hard: the lowest threshold or the
// highest drive, the highest ratio and the shortest times.
inline void SetCompressing(VCACompressor& c)
{
    c.threshold = 0.001;
    c.ratio = 20.0;
    c.SetAttack(0.0f);
    c.SetRelease(0.0f);
}
inline void SetCompressing(VintageFETCompressor& c)
{
    c.drive = 1.0;
    c.ratioNorm = 1.0;
    c.SetAttack(0.0f);
    c.SetRelease(0.0f);
}
inline void SetCompressing(VintageOptoCompressor& c)
{
    c.drive = 1.0;
}

// The objects are large (oversampling buffer inside), so they live on the heap in tests.
template <class C> std::unique_ptr<C> MakeCompressor(double rate, bool oversampled, bool compressing = true)
{
    auto c = std::make_unique<C>();
    if (compressing)
        SetCompressing(*c);
    c->SetOversampling(oversampled);
    SetRate(*c, rate);
    return c;
}

// nFrames interleaved frames of left = ampL * sin(w n + phase), right = ampR * sin(w n + phase).
inline std::vector<double> StereoSine(
    int nFrames, double freqHz, double rate, double ampL, double ampR, double phase = 0.0)
{
    std::vector<double> v(2 * static_cast<size_t>(nFrames));
    const double w = 2.0 * std::numbers::pi * freqHz / rate;
    for (int i = 0; i < nFrames; ++i) {
        const double s = std::sin(w * i + phase);
        v[2 * i] = ampL * s;
        v[2 * i + 1] = ampR * s;
    }
    return v;
}

// nFrames frames of the constant (left, right).
inline std::vector<double> StereoConstant(int nFrames, double left, double right)
{
    std::vector<double> v(2 * static_cast<size_t>(nFrames));
    for (int i = 0; i < nFrames; ++i) {
        v[2 * i] = left;
        v[2 * i + 1] = right;
    }
    return v;
}

} // namespace compressor_test
