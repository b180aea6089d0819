// Peak envelope follower with separate rise and fall ballistics, for level meters.
#pragma once

#include <cmath>

namespace Dsp {

// Follows the rectified signal of each of Channels interleaved channels. The fields are public:
// the owner may set the coefficients directly or through setup().
// Real-time: process() allocates nothing and takes no lock.
template <int Channels> struct EnvelopeFollower {
    static_assert(Channels >= 1);

    double envelope[Channels] = {}; // linear amplitude per channel
    double riseCoef = 0; // while the rectified sample is above the envelope
    double fallCoef = 0; // otherwise

    // Coefficients for a 99 % approach in riseMs (rising) and fallMs (falling):
    // 0.01^(1 / (sampleRate * ms * 0.001)). A time of 0 ms gives 0, an immediate jump.
    void setup(double sampleRate, double riseMs, double fallMs)
    {
        riseCoef = std::pow(0.01, 1.0 / (sampleRate * riseMs * 0.001));
        fallCoef = std::pow(0.01, 1.0 / (sampleRate * fallMs * 0.001));
    }

    // Runs over numFrames interleaved frames, one channel after the other; reads the buffer only.
    // Per sample: x = |sample|; e = (e - x) * (x > e ? riseCoef : fallCoef) + x.
    void process(int numFrames, const double* interleaved)
    {
        for (int ch = 0; ch < Channels; ++ch) {
            double e = envelope[ch];
            const double* p = interleaved + ch;
            for (int i = 0; i < numFrames; ++i, p += Channels) {
                const double x = std::fabs(*p);
                const double coef = x > e ? riseCoef : fallCoef;
                e = (e - x) * coef + x;
            }
            envelope[ch] = e;
        }
    }
};

} // namespace Dsp
