// Runs the sections of several two-channel cascades, with sign inversions between them, over
// one block in as few passes as possible: a module whose filters run one after the other on
// the same frames lets their recurrences overlap instead of paying each one's latency in turn.
#pragma once

#include "platform/filters/Cascade.h"
#include "platform/filters/CascadeKernels.h"

namespace Dsp {

// Collects sections with add() and negate() in processing order and runs them with run() (or
// when a cascade is added that is already pending, since its second run must start from the
// history its first run leaves). The result is bit-identical to calling each cascade's
// process() and inverting the samples (x * -1.0) in the same order: each section's coefficients
// are taken when it is added, its history is read at run() and written back after it.
// Real-time safe: no allocation, no lock. Precondition: at most kMaxSections sections pending.
template <class StateType> class StereoChain {
public:
    static constexpr int kMaxSections = 16;

    StereoChain(int numFrames, double* interleaved)
        : numFrames_(numFrames)
        , data_(interleaved)
    {
    }
    StereoChain(const StereoChain&) = delete;
    StereoChain& operator=(const StereoChain&) = delete;

    template <int MaxStages> void add(Cascade<MaxStages, 2, StateType>& cascade)
    {
        for (int i = 0; i < count_; ++i) {
            if (history_[i] == &cascade.history_[0][0]) {
                run();
                break;
            }
        }
        for (int k = 0; k < cascade.numStages_; ++k) {
            stages_[count_] = cascade.stages_[k];
            history_[count_] = &cascade.history_[k][0];
            negateAfter_[count_] = false;
            ++count_;
        }
    }

    // Every sample is multiplied by -1.0 after the sections added so far.
    void negate()
    {
        if (count_ > 0 && !negateAfter_[count_ - 1]) {
            negateAfter_[count_ - 1] = true;
            return;
        }
        run(); // nothing pending, or an inversion already pending at this point
        invert();
    }

    void run()
    {
        if (numFrames_ > 0) {
            typename StateType::History local[kMaxSections][2];
            for (int i = 0; i < count_; ++i) {
                local[i][0] = history_[i][0];
                local[i][1] = history_[i][1];
            }
            int first = 0;
            for (int i = 0; i < count_; ++i) {
                if (negateAfter_[i] || i == count_ - 1) {
                    detail::processStereo<StateType>(
                        stages_ + first, i + 1 - first, &local[first][0], numFrames_, data_);
                    if (negateAfter_[i])
                        invert();
                    first = i + 1;
                }
            }
            for (int i = 0; i < count_; ++i) {
                history_[i][0] = local[i][0];
                history_[i][1] = local[i][1];
            }
        }
        count_ = 0;
    }

private:
    void invert()
    {
        for (int i = 0; i < 2 * numFrames_; ++i)
            data_[i] *= -1.0;
    }

    int numFrames_;
    double* data_;
    int count_ = 0;
    BiquadCoefficients stages_[kMaxSections];
    typename StateType::History* history_[kMaxSections] = {};
    bool negateAfter_[kMaxSections] = {};
};

} // namespace Dsp
