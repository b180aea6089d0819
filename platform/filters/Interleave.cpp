/*
 * Copies samples between two planar channel buffers and interleaved stereo frames. Each SSE2 step
 * moves two frames with unaligned loads and stores, and a scalar tail finishes an odd last frame;
 * the two functions share no state.
 */
#include "platform/filters/Interleave.h"

#include <emmintrin.h>

namespace Dsp {

// Pure moves, two frames per step: the bits of every sample pass unchanged.
void interleave(int numFrames, double* dest, const double* left, const double* right)
{
    int i = 0;
    // For 5 frames this runs at i = 0 and 2, writing dest[0..7], and the tail writes frame 4.
    for (; i + 1 < numFrames; i += 2) {
        const __m128d l = _mm_loadu_pd(left + i);
        const __m128d r = _mm_loadu_pd(right + i);
        _mm_storeu_pd(dest + 2 * i, _mm_unpacklo_pd(l, r));
        _mm_storeu_pd(dest + 2 * i + 2, _mm_unpackhi_pd(l, r));
    }
    for (; i < numFrames; ++i) {
        dest[2 * i] = left[i];
        dest[2 * i + 1] = right[i];
    }
}

void deinterleave(int numFrames, double* left, double* right, const double* src)
{
    int i = 0;
    for (; i + 1 < numFrames; i += 2) {
        const __m128d a = _mm_loadu_pd(src + 2 * i);
        const __m128d b = _mm_loadu_pd(src + 2 * i + 2);
        _mm_storeu_pd(left + i, _mm_unpacklo_pd(a, b));
        _mm_storeu_pd(right + i, _mm_unpackhi_pd(a, b));
    }
    for (; i < numFrames; ++i) {
        left[i] = src[2 * i];
        right[i] = src[2 * i + 1];
    }
}

} // namespace Dsp
