// One second-order section: its coefficients (a0 normalised out) and its frequency response.
#pragma once

#include <complex>

namespace Dsp {

// y = b0*x + b1*x1 + b2*x2 - a1*y1 - a2*y2. A first-order section has b2 = a2 = 0.
// The defaults are the pass-through section.
struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Complex response of one section at normalised frequency f (cycles per sample).
std::complex<double> biquadResponse(const BiquadCoefficients& c, double normalizedFreq);

} // namespace Dsp
