// Poles and zeros of a design, grouped the way they become second-order sections. Used in the
// s-plane for analogue prototypes and in the z-plane after the bilinear map.
#pragma once

#include "platform/filters/Designs.h"

#include <complex>

namespace Dsp::design {

// A conjugate pair of poles with a conjugate pair of zeros (only the member with a non-negative
// imaginary part is stored), or, when single, one real pole with one real zero.
struct PoleZeroPair {
    std::complex<double> pole;
    std::complex<double> zero;
    bool zeroAtInfinity = false; // s-plane only: the pair's zeros lie at infinity
    bool single = false;
};

struct PoleZeroLayout {
    PoleZeroPair pairs[(kMaxOrder + 1) / 2];
    int count = 0;
};

// Analogue low-pass prototypes normalised to 1 rad/s, order 1..kMaxOrder.
// Butterworth: -3.01 dB at 1 rad/s.
PoleZeroLayout butterworthPrototype(int order);
// Chebyshev type I: ripple band edge (-rippleDb) at 1 rad/s.
PoleZeroLayout chebyshevIPrototype(int order, double rippleDb);
// Chebyshev type II: stop-band edge (-stopBandDb) at 1 rad/s.
PoleZeroLayout chebyshevIIPrototype(int order, double stopBandDb);

// Low-pass to low-pass (s -> s / wc) or to high-pass (s -> wc / s), with wc = tan(pi f) prewarped
// so the digital edge lands exactly at normalizedFreq, then the bilinear map z = (1 + s) / (1 - s).
PoleZeroLayout lowPassToDigital(const PoleZeroLayout& analog, double normalizedFreq);
PoleZeroLayout highPassToDigital(const PoleZeroLayout& analog, double normalizedFreq);

// Writes one section per pair (monic numerator and denominator), then scales the first section's
// numerator so the cascade's magnitude at gainFreq (normalised) is gain, keeping its sign
// positive there. Returns the section count.
int toSections(const PoleZeroLayout& digital, double gainFreq, double gain, BiquadCoefficients* stages);

} // namespace Dsp::design
