// Butterworth low-pass and high-pass cascades of order 1..MaxOrder.
#pragma once

#include "platform/filters/Cascade.h"
#include "platform/filters/Designs.h"

#include <algorithm>

namespace Dsp {

template <int MaxOrder, int Channels, class StateType = DirectFormII>
class ButterLowPass : public Cascade<(MaxOrder + 1) / 2, Channels, StateType> {
    static_assert(MaxOrder >= 1 && MaxOrder <= design::kMaxOrder);

public:
    // order is clamped to 1..MaxOrder, cutoffHz / sampleRate to (0, 0.49]; the history is kept.
    void setup(int order, double sampleRate, double cutoffHz)
    {
        BiquadCoefficients stages[(MaxOrder + 1) / 2];
        const int n = design::butterworthLowPass(
            std::clamp(order, 1, MaxOrder), design::normalizedFrequency(cutoffHz, sampleRate), stages);
        this->setStages(stages, n);
    }
};

// The pass band keeps its polarity: gain +1 at half the rate for every order.
template <int MaxOrder, int Channels, class StateType = DirectFormII>
class ButterHighPass : public Cascade<(MaxOrder + 1) / 2, Channels, StateType> {
    static_assert(MaxOrder >= 1 && MaxOrder <= design::kMaxOrder);

public:
    // order is clamped to 1..MaxOrder, cutoffHz / sampleRate to (0, 0.49]; the history is kept.
    void setup(int order, double sampleRate, double cutoffHz)
    {
        BiquadCoefficients stages[(MaxOrder + 1) / 2];
        const int n = design::butterworthHighPass(
            std::clamp(order, 1, MaxOrder), design::normalizedFrequency(cutoffHz, sampleRate), stages);
        this->setStages(stages, n);
    }
};

} // namespace Dsp
