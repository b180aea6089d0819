// Harmonic generator of the analogue stage: adds to each sample a polynomial of a
// band-limited copy of the signal (even orders scaled by the drive, fixed odd orders).
#pragma once

#include "platform/filters/Dsp.h"

#include <emmintrin.h>

class saturator {
public:
    // Redesigns the band limit (Chebyshev I, order 4, cutoff 0.064 of the rate, 0.5 dB ripple)
    // and keeps its history. Not real-time: called from the owner's set-up.
    void Setup(double drive);

    // Processes nFrames interleaved stereo frames in place. Real-time safe: the band-limited
    // copy of each frame lives only in registers, so any block length works without storage.
    void Process(double* buffer, int nFrames);

    // Clears the band limit's history. Real-time safe.
    void Reset() { lowPass.reset(); }

    // The saturator one stereo frame at a time (lane 0 left, lane 1 right), for an owner that
    // fuses it with its own per-frame steps: the filter history and the drive products stay in
    // locals until store(). Frames stepped give the same bits as Process over them.
    class Stepper {
    public:
        explicit Stepper(saturator& s);
        // The frame plus the polynomial of its band-limited copy.
        __m128d tick(__m128d frame) { return addHarmonics(frame, bandLimit(frame)); }

        // The two halves of tick, for an owner that runs them in separate passes: the
        // band-limited copy of a frame (advances the filter), and the frame plus the polynomial
        // of that copy x.
        __m128d bandLimit(__m128d frame) { return lowPass_.tick(frame); }
        __m128d addHarmonics(__m128d frame, __m128d x) const
        {
            const __m128d x2 = _mm_mul_pd(x, x);
            const __m128d x3 = _mm_mul_pd(x, x2);
            const __m128d x4 = _mm_mul_pd(x2, x2);
            const __m128d x5 = _mm_mul_pd(x3, x2);
            const __m128d x6 = _mm_mul_pd(x4, x2);
            const __m128d x7 = _mm_mul_pd(x5, x2);
            const __m128d x8 = _mm_mul_pd(x5, x3);
            // Summed in this order: d/2 x^2, -0.15 x^3, d/4 x^4, -0.075 x^5, d/8 x^6, -0.037 x^7, d/16 x^8.
            __m128d y = _mm_add_pd(_mm_mul_pd(d2_, x2), frame);
            y = _mm_sub_pd(y, _mm_mul_pd(_mm_set1_pd(0.15), x3));
            y = _mm_add_pd(y, _mm_mul_pd(d4_, x4));
            y = _mm_sub_pd(y, _mm_mul_pd(_mm_set1_pd(0.075), x5));
            y = _mm_add_pd(y, _mm_mul_pd(d6_, x6));
            y = _mm_sub_pd(y, _mm_mul_pd(_mm_set1_pd(0.037), x7));
            return _mm_add_pd(y, _mm_mul_pd(d8_, x8));
        }
        void store() { lowPass_.store(); }

    private:
        Dsp::StereoStepper<2, Dsp::DirectFormII> lowPass_;
        __m128d d2_, d4_, d6_, d8_; // drive times 1/2, 1/4, 1/8, 1/16
    };

    Dsp::ChebyILowPass<4, 2> lowPass;
    double drive = 0.0;
};
