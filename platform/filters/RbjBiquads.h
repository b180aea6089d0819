// Single-section cookbook filters: peaking band, high shelf and low shelf.
#pragma once

#include "platform/filters/Cascade.h"
#include "platform/filters/Designs.h"

namespace Dsp {

// Frequencies are normalised (f / fs) and clamped to (0, 0.49]; every setup keeps the history.

template <int Channels, class StateType = DirectFormII>
class BiquadPeak : public Cascade<1, Channels, StateType> {
public:
    void setup(double normFreq, double gainDb, double q)
    {
        const BiquadCoefficients c = design::rbjPeak(normFreq, gainDb, q);
        this->setStages(&c, 1);
    }

    // Parabolic sine and cosine instead of the library ones (see design::fastPeak).
    void setupFast(double normFreq, double gainDb, double q)
    {
        const BiquadCoefficients c = design::fastPeak(normFreq, gainDb, q);
        this->setStages(&c, 1);
    }
};

template <int Channels, class StateType = DirectFormII>
class BiquadHighShelf : public Cascade<1, Channels, StateType> {
public:
    void setup(double normFreq, double gainDb, double shelfSlope)
    {
        const BiquadCoefficients c = design::rbjHighShelf(normFreq, gainDb, shelfSlope);
        this->setStages(&c, 1);
    }

    // Parabolic sine and cosine and approximate square roots (see design::fastHighShelf).
    void setupFast(double normFreq, double gainDb, double shelfSlope)
    {
        const BiquadCoefficients c = design::fastHighShelf(normFreq, gainDb, shelfSlope);
        this->setStages(&c, 1);
    }
};

template <int Channels, class StateType = DirectFormII>
class BiquadLowShelf : public Cascade<1, Channels, StateType> {
public:
    void setup(double normFreq, double gainDb, double shelfSlope)
    {
        const BiquadCoefficients c = design::rbjLowShelf(normFreq, gainDb, shelfSlope);
        this->setStages(&c, 1);
    }
};

} // namespace Dsp
