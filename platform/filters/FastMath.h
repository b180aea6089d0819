// Cheap stand-ins for sin, cos and sqrt used by the fast cookbook designs. Their exact
// arithmetic is part of those designs' coefficients, so it must not be "improved".
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace Dsp::design {

// Parabolic sine for x in [-pi, pi]: a parabola through the zeros and the peak, refined by one
// weighted correction step. Absolute error about 1e-3.
inline double parabolicSine(double x)
{
    const double t = 1.27323954 * x; // 4 / pi
    const double u = 0.405284735 * x * x; // 4 / pi^2
    const double y = x < 0 ? t + u : t - u;
    return (y * std::fabs(y) - y) * 0.225 + y;
}

struct SineCosine {
    double s, c;
};

// Sine and cosine of angle w (radians, within one turn of 0) from parabolicSine: w is wrapped
// into [-pi, pi], the cosine taken as the sine a quarter turn on.
inline SineCosine parabolicSineCosine(double w)
{
    constexpr double kPi = 3.141592653589793;
    constexpr double kTwoPi = 6.283185307179586;
    if (w < -kPi)
        w += kTwoPi;
    else if (w > kPi)
        w -= kTwoPi;
    const double s = parabolicSine(w);
    w += 1.5707963267948966;
    if (w > kPi)
        w -= kTwoPi;
    return { s, parabolicSine(w) };
}

// Square root of a positive double from its bit pattern: halving the biased exponent and
// re-biasing (shift right one bit, add 0x1FF8000000000000). Relative error up to about 6 %.
inline double approximateSqrt(double v)
{
    const std::int64_t bits = std::bit_cast<std::int64_t>(v);
    return std::bit_cast<double>((bits >> 1) + 0x1FF8000000000000LL);
}

} // namespace Dsp::design
