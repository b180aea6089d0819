// Harmonic generator of the analogue stage: adds to each sample a polynomial of a
// band-limited copy of the signal (even orders scaled by the drive, fixed odd orders).
#pragma once

#include "platform/filters/Dsp.h"

class saturator {
public:
    // Redesigns the band limit (Chebyshev I, order 4, cutoff 0.064 of the rate, 0.5 dB ripple)
    // and keeps its history. Not real-time: called from the owner's set-up.
    void Setup(double drive);

    // Processes nFrames interleaved stereo frames in place. Real-time safe: the band-limited
    // copy is made in a member buffer, a piece of at most kScratchFrames frames at a time, so
    // any block length works without touching the heap.
    void Process(double* buffer, int nFrames);

    Dsp::ChebyILowPass<4, 2> lowPass;
    double drive = 0.0;

    static constexpr int kScratchFrames = 1024;

private:
    double scratch_[2 * kScratchFrames];
};
