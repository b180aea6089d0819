// Chebyshev type I and type II low-pass cascades of order 1..MaxOrder.
#pragma once

#include "platform/filters/Cascade.h"
#include "platform/filters/Designs.h"

#include <algorithm>

namespace Dsp {

// Equiripple pass band of rippleDb up to cutoffHz, monotonic stop band.
template <int MaxOrder, int Channels, class StateType = DirectFormII>
class ChebyILowPass : public Cascade<(MaxOrder + 1) / 2, Channels, StateType> {
    static_assert(MaxOrder >= 1 && MaxOrder <= design::kMaxOrder);

public:
    // order is clamped to 1..MaxOrder, cutoffHz / sampleRate to (0, 0.49]; rippleDb > 0.
    // The history is kept.
    void setup(int order, double sampleRate, double cutoffHz, double rippleDb)
    {
        BiquadCoefficients stages[(MaxOrder + 1) / 2];
        const int n = design::chebyshevILowPass(std::clamp(order, 1, MaxOrder),
            design::normalizedFrequency(cutoffHz, sampleRate), rippleDb, stages);
        this->setStages(stages, n);
    }
};

// Monotonic pass band with gain 1 at DC, equiripple stop band at least stopBandDb down from
// stopEdgeHz up to half the rate.
template <int MaxOrder, int Channels, class StateType = DirectFormII>
class ChebyIILowPass : public Cascade<(MaxOrder + 1) / 2, Channels, StateType> {
    static_assert(MaxOrder >= 1 && MaxOrder <= design::kMaxOrder);

public:
    // order is clamped to 1..MaxOrder, stopEdgeHz / sampleRate to (0, 0.49]; stopBandDb > 0.
    // The history is kept.
    void setup(int order, double sampleRate, double stopEdgeHz, double stopBandDb)
    {
        BiquadCoefficients stages[(MaxOrder + 1) / 2];
        const int n = design::chebyshevIILowPass(std::clamp(order, 1, MaxOrder),
            design::normalizedFrequency(stopEdgeHz, sampleRate), stopBandDb, stages);
        this->setStages(stages, n);
    }
};

} // namespace Dsp
