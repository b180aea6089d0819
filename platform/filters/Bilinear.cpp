// From an analogue prototype to digital second-order sections: frequency transformation with
// prewarping, the bilinear map, and the grouping into sections with the design's gain.
#include "platform/filters/PoleZeroLayout.h"

#include <cmath>
#include <numbers>

namespace Dsp::design {

namespace {

std::complex<double> bilinear(std::complex<double> s)
{
    return (1.0 + s) / (1.0 - s);
}

double prewarp(double normalizedFreq)
{
    return std::tan(std::numbers::pi * normalizedFreq);
}

} // namespace

PoleZeroLayout lowPassToDigital(const PoleZeroLayout& analog, double normalizedFreq)
{
    const double wc = prewarp(normalizedFreq);
    PoleZeroLayout digital;
    for (int i = 0; i < analog.count; ++i) {
        const PoleZeroPair& a = analog.pairs[i];
        PoleZeroPair& d = digital.pairs[digital.count++];
        d.single = a.single;
        d.pole = bilinear(a.pole * wc);
        d.zero = a.zeroAtInfinity ? std::complex<double>(-1.0) : bilinear(a.zero * wc);
    }
    return digital;
}

PoleZeroLayout highPassToDigital(const PoleZeroLayout& analog, double normalizedFreq)
{
    // s -> wc / s swaps DC and infinity: zeros at infinity move to DC (z = 1), and a first-order
    // section gets the numerator 1 - z^-1.
    const double wc = prewarp(normalizedFreq);
    PoleZeroLayout digital;
    for (int i = 0; i < analog.count; ++i) {
        const PoleZeroPair& a = analog.pairs[i];
        PoleZeroPair& d = digital.pairs[digital.count++];
        d.single = a.single;
        d.pole = std::conj(bilinear(wc / a.pole)); // keep the upper half-plane member
        d.zero = a.zeroAtInfinity ? std::complex<double>(1.0) : std::conj(bilinear(wc / a.zero));
    }
    return digital;
}

int toSections(const PoleZeroLayout& digital, double gainFreq, double gain, BiquadCoefficients* stages)
{
    std::complex<double> response = 1.0;
    for (int i = 0; i < digital.count; ++i) {
        const PoleZeroPair& p = digital.pairs[i];
        BiquadCoefficients& c = stages[i];
        if (p.single) {
            c = { 1.0, -p.zero.real(), 0.0, -p.pole.real(), 0.0 };
        } else {
            c = { 1.0, -2.0 * p.zero.real(), std::norm(p.zero), -2.0 * p.pole.real(), std::norm(p.pole) };
        }
        response *= biquadResponse(c, gainFreq);
    }
    // Each monic section is real and positive where the gain is set (DC for a low-pass, half the
    // rate for a high-pass: no root lies there), so a positive scale keeps the net gain positive:
    // no polarity inversion.
    const double scale = gain / std::abs(response);
    stages[0].b0 *= scale;
    stages[0].b1 *= scale;
    stages[0].b2 *= scale;
    return digital.count;
}

} // namespace Dsp::design
