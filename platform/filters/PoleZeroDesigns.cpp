// Butterworth and Chebyshev designs: prototype, frequency transformation, sections.
#include "platform/filters/Designs.h"
#include "platform/filters/PoleZeroLayout.h"

#include <algorithm>
#include <cmath>

namespace Dsp::design {

namespace {

// Normalised frequencies at which toSections sets the gain: DC for the low-passes, half the rate
// for the high-pass.
constexpr double kDc = 0.0;
constexpr double kHalfRate = 0.5;

// Applied before any prototype is built, so an order of 0 becomes 1 and 40 becomes 16.
int clampOrder(int order)
{
    return std::clamp(order, 1, kMaxOrder);
}

} // namespace

double clampNormalizedFrequency(double normalizedFreq)
{
    if (!(normalizedFreq > kMinNormalizedFrequency)) // also catches NaN
        return kMinNormalizedFrequency;
    // Only the upper bound is left to apply here: 0.7 becomes 0.49, while 0.1 passes unchanged.
    return std::min(normalizedFreq, kMaxNormalizedFrequency);
}

double normalizedFrequency(double freqHz, double sampleRate)
{
    // A zero sample rate gives infinity or NaN here, which the clamp turns into 0.49 or the
    // minimum.
    return clampNormalizedFrequency(freqHz / sampleRate);
}

int butterworthLowPass(int order, double normalizedFreq, BiquadCoefficients* stages)
{
    const PoleZeroLayout analog = butterworthPrototype(clampOrder(order));
    return toSections(lowPassToDigital(analog, clampNormalizedFrequency(normalizedFreq)), kDc, 1.0, stages);
}

int butterworthHighPass(int order, double normalizedFreq, BiquadCoefficients* stages)
{
    const PoleZeroLayout analog = butterworthPrototype(clampOrder(order));
    return toSections(
        highPassToDigital(analog, clampNormalizedFrequency(normalizedFreq)), kHalfRate, 1.0, stages);
}

int chebyshevILowPass(int order, double normalizedFreq, double rippleDb, BiquadCoefficients* stages)
{
    // The clamped order is stored back because the even/odd test for the DC gain below must see
    // the order that is actually designed.
    order = clampOrder(order);
    const PoleZeroLayout analog = chebyshevIPrototype(order, rippleDb);
    // The ripple spans -rippleDb..0 dB: an even order starts the pass band at the bottom of it.
    const double dcGain = order % 2 == 0 ? std::pow(10.0, -rippleDb / 20.0) : 1.0;
    return toSections(
        lowPassToDigital(analog, clampNormalizedFrequency(normalizedFreq)), kDc, dcGain, stages);
}

int chebyshevIILowPass(int order, double normalizedStopEdge, double stopBandDb, BiquadCoefficients* stages)
{
    // Unity gain at DC here; only the stop-band depth shapes the prototype.
    const PoleZeroLayout analog = chebyshevIIPrototype(clampOrder(order), stopBandDb);
    return toSections(
        lowPassToDigital(analog, clampNormalizedFrequency(normalizedStopEdge)), kDc, 1.0, stages);
}

} // namespace Dsp::design
