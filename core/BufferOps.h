// Plain passes over the interleaved stereo work buffer that the chain and its slots share.
// Real-time safe; count is the number of samples (twice the frame count, so always even). Each
// pass takes two samples per SSE2 register with the scalar operation on each lane, so the
// results are those of the scalar loop.
#pragma once

#include <algorithm>
#include <emmintrin.h>

namespace BufferOps {

// A gain of exactly 1 (0 dB) changes no sample, so the pass is skipped.
inline void Scale(double* samples, int count, double gain)
{
    if (gain == 1.0)
        return;
    const __m128d g = _mm_set1_pd(gain);
    for (int i = 0; i + 1 < count; i += 2)
        _mm_storeu_pd(samples + i, _mm_mul_pd(_mm_loadu_pd(samples + i), g));
}

// Scales in place and keeps a copy of the result, for a meter that reads it later.
inline void ScaleAndCopy(double* samples, double* copy, int count, double gain)
{
    if (gain == 1.0) {
        std::copy(samples, samples + count, copy);
        return;
    }
    const __m128d g = _mm_set1_pd(gain);
    for (int i = 0; i + 1 < count; i += 2) {
        const __m128d v = _mm_mul_pd(_mm_loadu_pd(samples + i), g);
        _mm_storeu_pd(samples + i, v);
        _mm_storeu_pd(copy + i, v);
    }
}

// samples[i] * factor + offset for every sample (factor 1 is skipped: x * 1.0 is x).
inline void ScaleAndOffset(double* samples, int count, double factor, double offset)
{
    const __m128d o = _mm_set1_pd(offset);
    if (factor == 1.0) {
        for (int i = 0; i + 1 < count; i += 2)
            _mm_storeu_pd(samples + i, _mm_add_pd(_mm_loadu_pd(samples + i), o));
        return;
    }
    const __m128d f = _mm_set1_pd(factor);
    for (int i = 0; i + 1 < count; i += 2)
        _mm_storeu_pd(samples + i, _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(samples + i), f), o));
}

// Every NaN or infinite sample becomes 0 (x - x is 0 exactly for a finite x and NaN
// otherwise), and every finite one is limited to -limit..limit. Samples within the limit pass
// unchanged.
inline void ReplaceNonFiniteAndLimit(double* samples, int count, double limit)
{
    const __m128d zero = _mm_setzero_pd();
    const __m128d high = _mm_set1_pd(limit);
    const __m128d low = _mm_set1_pd(-limit);
    for (int i = 0; i + 1 < count; i += 2) {
        const __m128d v = _mm_loadu_pd(samples + i);
        const __m128d finite = _mm_cmpeq_pd(_mm_sub_pd(v, v), zero);
        const __m128d limited = _mm_max_pd(_mm_min_pd(v, high), low);
        _mm_storeu_pd(samples + i, _mm_and_pd(limited, finite));
    }
}

} // namespace BufferOps
