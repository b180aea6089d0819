// Analogue low-pass prototypes (poles and zeros in the s-plane), normalised to 1 rad/s.
#include "platform/filters/PoleZeroLayout.h"

#include <cmath>
#include <numbers>

namespace Dsp::design {

namespace {

using std::numbers::pi;

// Chebyshev type I poles for ripple factor epsilon on the ellipse sinh(v0), cosh(v0):
// p_k = -sinh(v0) sin(theta_k) + j cosh(v0) cos(theta_k), theta_k = (2k - 1) pi / (2n).
// Pairs hold k = 1..n/2 (upper half-plane); an odd order adds the real pole -sinh(v0).
PoleZeroLayout chebyshevEllipse(int order, double epsilon)
{
    const double v0 = std::asinh(1.0 / epsilon) / order;
    PoleZeroLayout layout;
    for (int k = 1; k <= order / 2; ++k) {
        const double theta = (2 * k - 1) * pi / (2.0 * order);
        PoleZeroPair& p = layout.pairs[layout.count++];
        p.pole = { -std::sinh(v0) * std::sin(theta), std::cosh(v0) * std::cos(theta) };
        p.zeroAtInfinity = true;
    }
    if (order % 2 != 0) {
        PoleZeroPair& p = layout.pairs[layout.count++];
        p.pole = -std::sinh(v0);
        p.zeroAtInfinity = true;
        p.single = true;
    }
    return layout;
}

} // namespace

PoleZeroLayout butterworthPrototype(int order)
{
    // Poles on the unit circle at angles pi/2 + (2k + 1) pi / (2n), k = 0..n/2 - 1, in the upper
    // left quadrant; an odd order adds the real pole -1. All zeros at infinity.
    PoleZeroLayout layout;
    for (int k = 0; k < order / 2; ++k) {
        PoleZeroPair& p = layout.pairs[layout.count++];
        p.pole = std::polar(1.0, pi / 2.0 + (2 * k + 1) * pi / (2.0 * order));
        p.zeroAtInfinity = true;
    }
    if (order % 2 != 0) {
        PoleZeroPair& p = layout.pairs[layout.count++];
        p.pole = -1.0;
        p.zeroAtInfinity = true;
        p.single = true;
    }
    return layout;
}

PoleZeroLayout chebyshevIPrototype(int order, double rippleDb)
{
    return chebyshevEllipse(order, std::sqrt(std::pow(10.0, rippleDb / 10.0) - 1.0));
}

PoleZeroLayout chebyshevIIPrototype(int order, double stopBandDb)
{
    // The inverse Chebyshev response: the type I poles for epsilon = 1 / sqrt(10^(As/10) - 1),
    // mirrored through the unit circle (p -> 1 / conj(p) keeps the upper half-plane member), and
    // zeros on the j axis at j / cos(theta_k), the reciprocals of the Chebyshev polynomial's roots.
    // At 1 rad/s the response is exactly -As dB and it stays at or below that above.
    PoleZeroLayout layout = chebyshevEllipse(order, 1.0 / std::sqrt(std::pow(10.0, stopBandDb / 10.0) - 1.0));
    for (int k = 0; k < layout.count; ++k) {
        PoleZeroPair& p = layout.pairs[k];
        p.pole = 1.0 / std::conj(p.pole);
        if (!p.single) {
            const double theta = (2 * k + 1) * pi / (2.0 * order);
            p.zero = { 0.0, 1.0 / std::cos(theta) };
            p.zeroAtInfinity = false;
        }
    }
    return layout;
}

} // namespace Dsp::design
