// Plain passes over the interleaved stereo work buffer that the chain and its slots share.
// Real-time safe; count is the number of samples (twice the frame count).
#pragma once

#include <algorithm>

namespace BufferOps {

// A gain of exactly 1 (0 dB) changes no sample, so the pass is skipped.
inline void Scale(double* samples, int count, double gain)
{
    if (gain == 1.0)
        return;
    for (int i = 0; i < count; ++i)
        samples[i] *= gain;
}

// Scales in place and keeps a copy of the result, for a meter that reads it later.
inline void ScaleAndCopy(double* samples, double* copy, int count, double gain)
{
    if (gain == 1.0) {
        std::copy(samples, samples + count, copy);
        return;
    }
    for (int i = 0; i < count; ++i) {
        samples[i] *= gain;
        copy[i] = samples[i];
    }
}

} // namespace BufferOps
