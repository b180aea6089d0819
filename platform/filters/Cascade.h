// A cascade of second-order sections that runs interleaved multi-channel audio in place.
// Designs (Butterworth, Chebyshev, cookbook biquads) derive from it and only install
// coefficients; the cascade owns the history and the processing.
#pragma once

#include "platform/filters/Biquad.h"
#include "platform/filters/CascadeKernels.h"
#include "platform/filters/DirectForms.h"
#include "platform/filters/Ringing.h"

#include <cmath>
#include <complex>
#include <type_traits>

namespace Dsp {

template <int MaxStages, class StateType> class StereoStepper;
template <int MaxStages, class StateType> class MonoStepper;
template <class StateType> class StereoChain;

// Up to MaxStages sections, Channels interleaved channels sharing the coefficients, history
// per channel per section in StateType (DirectFormI or DirectFormII).
// A cascade that was never designed passes its input through.
// Thread/real-time: process() allocates nothing and takes no lock; designs, setPassThrough()
// and reset() must not run concurrently with process() on the same object.
template <int MaxStages, int Channels, class StateType = DirectFormII> class Cascade {
    static_assert(MaxStages >= 1, "a cascade has at least one section");
    static_assert(Channels >= 1, "a cascade has at least one channel");

public:
    using History = typename StateType::History;

    // Every section becomes b0 = 1, all others 0; the section count and the history stay.
    void setPassThrough()
    {
        for (auto& s : stages_)
            s = BiquadCoefficients {};
    }

    // Clears the history only; the coefficients stay.
    void reset()
    {
        for (auto& stageHistory : history_)
            for (auto& h : stageHistory)
                h = History {};
    }

    // Filters numFrames interleaved frames in place. The history carries across calls, so a block
    // split in two gives the same bits as the whole block. numFrames <= 0 does nothing.
    // Two channels run through one SSE2 register with the same per-lane arithmetic as the
    // scalar step of StateType, so the result is bit-identical to the plain scalar loop.
    void process(int numFrames, double* interleaved)
    {
        if (numFrames <= 0)
            return;
        if constexpr (Channels == 2)
            detail::processStereo<StateType>(stages_, numStages_, &history_[0][0], numFrames, interleaved);
        else
            detail::processScalar<StateType>(
                stages_, numStages_, &history_[0][0], Channels, numFrames, interleaved);
    }

    // After a redesign of a direct-form-II cascade that was `before` (its copy taken just ahead
    // of the design): scales each section's history down where it would ring out more than
    // maxGrowth times louder under the new coefficients than under the old, and louder than
    // floor (Ringing.h). A history the old coefficients kept quiet cannot burst out when they
    // jump. Real-time safe.
    void limitRingingGrowth(const Cascade& before, double maxGrowth, double floor)
    {
        static_assert(std::is_same_v<StateType, DirectFormII>, "the guard reads direct-form-II histories");
        for (int i = 0; i < numStages_; ++i)
            for (auto& h : history_[i])
                Dsp::limitRingingGrowth(before.stages_[i], stages_[i], h, maxGrowth, floor);
    }

    // Magnitude in dB of the designed cascade at normalizedFreq (f / fs); -inf at a zero.
    double responseDb(double normalizedFreq) const
    {
        std::complex<double> h = 1.0;
        for (int i = 0; i < numStages_; ++i)
            h *= biquadResponse(stages_[i], normalizedFreq);
        return 20.0 * std::log10(std::abs(h));
    }

    int numStages() const { return numStages_; }

    // Precondition: 0 <= i < MaxStages.
    const BiquadCoefficients& stage(int i) const { return stages_[i]; }

protected:
    // Installs a design of count sections (1..MaxStages); the history is kept so a redesign
    // continues the signal without a break.
    void setStages(const BiquadCoefficients* stages, int count)
    {
        for (int i = 0; i < count; ++i)
            stages_[i] = stages[i];
        numStages_ = count;
    }

private:
    // Step a cascade frame by frame with its coefficients and history in locals.
    friend class StereoStepper<MaxStages, StateType>;
    friend class MonoStepper<MaxStages, StateType>;
    // Runs the sections of several two-channel cascades in one pass.
    friend class StereoChain<StateType>;

    BiquadCoefficients stages_[MaxStages];
    int numStages_ = MaxStages;
    History history_[MaxStages][Channels];
};

} // namespace Dsp
