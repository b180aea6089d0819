// Runs a two-channel (or one-channel) cascade one frame at a time from the caller's own loop, so
// that a module can fuse its filters with the per-frame steps around them in one pass over a
// block.
#pragma once

#include "platform/filters/Cascade.h"
#include "platform/filters/CascadeKernels.h"

#if !defined(__SSE2__)
#error "StereoStepper needs SSE2 (part of the x86-64 baseline)"
#endif

#include <emmintrin.h>
#include <type_traits>

namespace Dsp {

// Takes the cascade's coefficients and history into locals at construction; Tick runs one frame
// (lane 0 left, lane 1 right) through every section with the operations of process(), so the
// frames stepped give the same bits as process() over the same frames; store() writes the
// history back. The cascade must not be designed, reset or processed between construction and
// store(). Real-time safe: no allocation, no lock.
template <int MaxStages, class StateType> class StereoStepper {
public:
    explicit StereoStepper(Cascade<MaxStages, 2, StateType>& cascade)
        : cascade_(cascade)
        , numStages_(cascade.numStages_)
    {
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_) {
                coefficients_[k] = detail::StereoCoefficients(cascade.stages_[k]);
                detail::loadState(&cascade.history_[k][0], state_[k]);
            }
        }
    }

    __m128d tick(__m128d x)
    {
#pragma GCC unroll 8
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_)
                x = detail::stereoTick(coefficients_[k], state_[k], x, StateType {});
        }
        return x;
    }

    void store()
    {
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_)
                detail::storeState(state_[k], &cascade_.history_[k][0]);
        }
    }

private:
    static constexpr int kStateSize = std::is_same_v<StateType, DirectFormI> ? 4 : 2;

    Cascade<MaxStages, 2, StateType>& cascade_;
    int numStages_;
    detail::StereoCoefficients coefficients_[MaxStages] = {};
    __m128d state_[MaxStages][kStateSize] = {};
};

// The same for a one-channel cascade, one sample at a time with the scalar step of StateType
// (the operations of process()).
template <int MaxStages, class StateType> class MonoStepper {
public:
    explicit MonoStepper(Cascade<MaxStages, 1, StateType>& cascade)
        : cascade_(cascade)
        , numStages_(cascade.numStages_)
    {
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_) {
                coefficients_[k] = cascade.stages_[k];
                state_[k] = cascade.history_[k][0];
            }
        }
    }

    double tick(double x)
    {
#pragma GCC unroll 8
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_)
                x = StateType::tick(coefficients_[k], state_[k], x);
        }
        return x;
    }

    void store()
    {
        for (int k = 0; k < MaxStages; ++k) {
            if (k < numStages_)
                cascade_.history_[k][0] = state_[k];
        }
    }

private:
    Cascade<MaxStages, 1, StateType>& cascade_;
    int numStages_;
    BiquadCoefficients coefficients_[MaxStages];
    typename StateType::History state_[MaxStages];
};

} // namespace Dsp
