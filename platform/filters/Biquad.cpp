/*
 * Evaluates one section's transfer function at a point on the unit circle, with a0 taken as 1.
 */
#include "platform/filters/Biquad.h"

#include <numbers>

namespace Dsp {

std::complex<double> biquadResponse(const BiquadCoefficients& c, double normalizedFreq)
{
    const double w = 2.0 * std::numbers::pi * normalizedFreq;
    // For example, f = 0.25 gives w = pi/2 and z^-1 = -j.
    const std::complex<double> z1 = std::polar(1.0, -w); // z^-1 on the unit circle
    const std::complex<double> z2 = z1 * z1;
    return (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
}

} // namespace Dsp
