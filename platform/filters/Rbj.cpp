// RBJ audio-EQ-cookbook peaking and shelving biquads (R. Bristow-Johnson, "Cookbook formulae for
// audio EQ biquad filter coefficients"). The formulas live here once; the exact and the fast
// variants differ only in where the sine, cosine and square roots come from.
#include "platform/filters/Designs.h"
#include "platform/filters/FastMath.h"

#include <cmath>

namespace Dsp::design {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Cookbook A: square root of the linear gain.
double cookbookAmplitude(double gainDb)
{
    return std::pow(10.0, gainDb / 40.0);
}

// Argument of the shelf's square root, (A + 1/A)(1/S - 1) + 2.
double shelfRootArgument(double a, double shelfSlope)
{
    return (1.0 / a + a) * (1.0 / shelfSlope - 1.0) + 2.0;
}

// Peaking band from A, sin(w0), cos(w0) and Q; a0 divided out by one reciprocal.
BiquadCoefficients peak(double a, double s, double c, double q)
{
    const double alpha = s / (2.0 * q);
    const double r = 1.0 / (1.0 + alpha / a);
    BiquadCoefficients k;
    k.b0 = (1.0 + alpha * a) * r;
    k.b1 = (-2.0 * c) * r;
    k.b2 = (1.0 - alpha * a) * r;
    k.a1 = (-2.0 * c) * r;
    k.a2 = (1.0 - alpha / a) * r;
    return k;
}

// High shelf from A, sin(w0), cos(w0), sqrt of the shelf argument and sqrt(A).
// beta = 2 * sqrt(A) * alpha with alpha = sin(w0) / 2 * sqrt(argument). The grouping of the terms
// and the single reciprocal of a0 are part of the fast design's published coefficients.
BiquadCoefficients highShelf(double a, double s, double c, double rootArgument, double rootA)
{
    const double beta = s * 0.5 * rootArgument * (rootA * 2.0);
    const double r = 1.0 / ((a + 1.0) - (a - 1.0) * c + beta);
    BiquadCoefficients k;
    k.b0 = a * ((a + 1.0) + (a - 1.0) * c + beta) * r;
    k.b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c) * r;
    k.b2 = a * ((a + 1.0) + (a - 1.0) * c - beta) * r;
    k.a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c) * r;
    k.a2 = ((a + 1.0) - ((a - 1.0) * c + beta)) * r;
    return k;
}

BiquadCoefficients lowShelf(double a, double s, double c, double rootArgument, double rootA)
{
    const double beta = s * 0.5 * rootArgument * (rootA * 2.0);
    const double r = 1.0 / ((a + 1.0) + (a - 1.0) * c + beta);
    BiquadCoefficients k;
    k.b0 = a * ((a + 1.0) - (a - 1.0) * c + beta) * r;
    k.b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * c) * r;
    k.b2 = a * ((a + 1.0) - (a - 1.0) * c - beta) * r;
    k.a1 = -2.0 * ((a - 1.0) + (a + 1.0) * c) * r;
    k.a2 = ((a + 1.0) + (a - 1.0) * c - beta) * r;
    return k;
}

} // namespace

BiquadCoefficients rbjPeak(double normalizedFreq, double gainDb, double q)
{
    const double w = clampNormalizedFrequency(normalizedFreq) * kTwoPi;
    return peak(cookbookAmplitude(gainDb), std::sin(w), std::cos(w), q);
}

BiquadCoefficients rbjHighShelf(double normalizedFreq, double gainDb, double shelfSlope)
{
    const double a = cookbookAmplitude(gainDb);
    const double w = clampNormalizedFrequency(normalizedFreq) * kTwoPi;
    return highShelf(a, std::sin(w), std::cos(w), std::sqrt(shelfRootArgument(a, shelfSlope)), std::sqrt(a));
}

BiquadCoefficients rbjLowShelf(double normalizedFreq, double gainDb, double shelfSlope)
{
    const double a = cookbookAmplitude(gainDb);
    const double w = clampNormalizedFrequency(normalizedFreq) * kTwoPi;
    return lowShelf(a, std::sin(w), std::cos(w), std::sqrt(shelfRootArgument(a, shelfSlope)), std::sqrt(a));
}

BiquadCoefficients fastPeak(double normalizedFreq, double gainDb, double q)
{
    const double a = cookbookAmplitude(gainDb);
    const SineCosine sc = parabolicSineCosine(clampNormalizedFrequency(normalizedFreq) * kTwoPi);
    return peak(a, sc.s, sc.c, q);
}

BiquadCoefficients fastHighShelf(double normalizedFreq, double gainDb, double shelfSlope)
{
    const double a = cookbookAmplitude(gainDb);
    const SineCosine sc = parabolicSineCosine(clampNormalizedFrequency(normalizedFreq) * kTwoPi);
    return highShelf(a, sc.s, sc.c, approximateSqrt(shelfRootArgument(a, shelfSlope)), approximateSqrt(a));
}

} // namespace Dsp::design
