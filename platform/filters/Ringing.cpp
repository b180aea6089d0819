#include "platform/filters/Ringing.h"

#include <cmath>
#include <limits>

namespace Dsp {

namespace {

// Largest pole radius squared of 1 + a1 z^-1 + a2 z^-2.
double largestPoleRadiusSquared(double a1, double a2)
{
    const double disc = a1 * a1 - 4.0 * a2;
    if (disc < 0.0)
        return a2; // a complex pair: both poles have radius sqrt(a2)
    const double root = std::sqrt(disc);
    const double p = std::fmax(std::fabs(-a1 + root), std::fabs(-a1 - root)) * 0.5;
    return p * p;
}

} // namespace

double ringingPower(const BiquadCoefficients& c, const DirectFormII::History& h)
{
    const double rho2 = largestPoleRadiusSquared(c.a1, c.a2);
    if (!(rho2 < 1.0))
        return std::numeric_limits<double>::infinity();
    // Zero input: s' = F s with F = [[f1, f2], [1, 0]] on s = (w1, w2), and the output
    // y = g . s with g = (b1 - b0 a1, b2 - b0 a2). The energy sum over n of (g . F^n s)^2 is
    // s' P s with P = F' P F + g g', solved here in closed form for the 2 x 2 case.
    const double f1 = -c.a1, f2 = -c.a2;
    const double g1 = c.b1 - c.b0 * c.a1, g2 = c.b2 - c.b0 * c.a2;
    const double denominator = (1.0 - f1 * f1 - f2 * f2) * (1.0 - f2) - 2.0 * f1 * f1 * f2;
    if (!(denominator > 0.0))
        return std::numeric_limits<double>::infinity();
    const double p = ((g1 * g1 + g2 * g2) * (1.0 - f2) + 2.0 * f1 * g1 * g2) / denominator;
    const double q = (f1 * f2 * p + g1 * g2) / (1.0 - f2);
    const double t = f2 * f2 * p + g2 * g2;
    const double energy = p * h.w1 * h.w1 + 2.0 * q * h.w1 * h.w2 + t * h.w2 * h.w2;
    return energy * (1.0 - rho2);
}

void limitRingingGrowth(const BiquadCoefficients& before, const BiquadCoefficients& after,
    DirectFormII::History& h, double maxGrowth, double floor)
{
    const double powerAfter = ringingPower(after, h);
    if (!(powerAfter > floor * floor))
        return;
    const double allowed = std::fmax(ringingPower(before, h) * (maxGrowth * maxGrowth), floor * floor);
    if (powerAfter <= allowed)
        return;
    const double scale = std::isfinite(powerAfter) && allowed > 0.0 ? std::sqrt(allowed / powerAfter) : 0.0;
    h.w1 *= scale;
    h.w2 *= scale;
}

} // namespace Dsp
