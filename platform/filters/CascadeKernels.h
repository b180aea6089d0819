// Inner loops of Cascade::process: a scalar loop for any channel count and an SSE2 loop that
// runs a stereo pair through one register. Both keep the operation order of the scalar step in
// DirectForms.h (no FMA, -ffp-contract=off), so their results are identical bit for bit.
#pragma once

#include "platform/filters/Biquad.h"
#include "platform/filters/DirectForms.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Dsp::detail {

// history holds numStages * channels entries, section-major: history[stage * channels + channel].
// Each section runs over the whole block with its state in locals, then stores it back.
template <class StateType>
void processScalar(const BiquadCoefficients* stages, int numStages, typename StateType::History* history,
    int channels, int numFrames, double* data)
{
    for (int ch = 0; ch < channels; ++ch) {
        for (int s = 0; s < numStages; ++s) {
            const BiquadCoefficients c = stages[s];
            typename StateType::History h = history[s * channels + ch];
            double* p = data + ch;
            for (int i = 0; i < numFrames; ++i, p += channels)
                *p = StateType::tick(c, h, *p);
            history[s * channels + ch] = h;
        }
    }
}

#if defined(__SSE2__)

struct StereoCoefficients {
    __m128d b0, b1, b2, a1, a2;

    StereoCoefficients() = default;
    explicit StereoCoefficients(const BiquadCoefficients& c)
        : b0(_mm_set1_pd(c.b0))
        , b1(_mm_set1_pd(c.b1))
        , b2(_mm_set1_pd(c.b2))
        , a1(_mm_set1_pd(c.a1))
        , a2(_mm_set1_pd(c.a2))
    {
    }
};

// Lane 0 is the left channel, lane 1 the right.
inline __m128d loadPair(double left, double right)
{
    return _mm_set_pd(right, left);
}

inline void storePair(__m128d v, double& left, double& right)
{
    _mm_storel_pd(&left, v);
    _mm_storeh_pd(&right, v);
}

// One frame through one section: y = b0*x + b1*x1 + b2*x2 - a1*y1 - a2*y2, evaluated left to
// right as in DirectFormI::tick. s holds x1, x2, y1, y2.
inline __m128d stereoTick(const StereoCoefficients& c, __m128d* s, __m128d x, DirectFormI)
{
    __m128d y = _mm_add_pd(_mm_mul_pd(c.b0, x), _mm_mul_pd(c.b1, s[0]));
    y = _mm_add_pd(y, _mm_mul_pd(c.b2, s[1]));
    y = _mm_sub_pd(y, _mm_mul_pd(c.a1, s[2]));
    y = _mm_sub_pd(y, _mm_mul_pd(c.a2, s[3]));
    s[1] = s[0];
    s[0] = x;
    s[3] = s[2];
    s[2] = y;
    return y;
}

// w = x - a1*w1 - a2*w2; y = b0*w + b1*w1 + b2*w2, as in DirectFormII::tick. s holds w1, w2.
inline __m128d stereoTick(const StereoCoefficients& c, __m128d* s, __m128d x, DirectFormII)
{
    __m128d w = _mm_sub_pd(x, _mm_mul_pd(c.a1, s[0]));
    w = _mm_sub_pd(w, _mm_mul_pd(c.a2, s[1]));
    __m128d y = _mm_add_pd(_mm_mul_pd(c.b0, w), _mm_mul_pd(c.b1, s[0]));
    y = _mm_add_pd(y, _mm_mul_pd(c.b2, s[1]));
    s[1] = s[0];
    s[0] = w;
    return y;
}

inline void loadState(const DirectFormI::History* h, __m128d* s)
{
    s[0] = loadPair(h[0].x1, h[1].x1);
    s[1] = loadPair(h[0].x2, h[1].x2);
    s[2] = loadPair(h[0].y1, h[1].y1);
    s[3] = loadPair(h[0].y2, h[1].y2);
}

inline void storeState(const __m128d* s, DirectFormI::History* h)
{
    storePair(s[0], h[0].x1, h[1].x1);
    storePair(s[1], h[0].x2, h[1].x2);
    storePair(s[2], h[0].y1, h[1].y1);
    storePair(s[3], h[0].y2, h[1].y2);
}

inline void loadState(const DirectFormII::History* h, __m128d* s)
{
    s[0] = loadPair(h[0].w1, h[1].w1);
    s[1] = loadPair(h[0].w2, h[1].w2);
}

inline void storeState(const __m128d* s, DirectFormII::History* h)
{
    storePair(s[0], h[0].w1, h[1].w1);
    storePair(s[1], h[0].w2, h[1].w2);
}

// Sections run in groups of up to kStereoGroup: within a group every frame passes through all its
// sections before the next frame is read, with the group's state in registers. The sections'
// recursions are independent chains, so the processor overlaps section k of frame n with section
// k - 1 of frame n + 1 instead of waiting on one chain at a time.
constexpr int kStereoGroup = 3;

template <class StateType, int N>
void processStereoGroup(
    const BiquadCoefficients* stages, typename StateType::History* history, int numFrames, double* data)
{
    constexpr int kStateSize = std::is_same_v<StateType, DirectFormI> ? 4 : 2;
    StereoCoefficients c[N];
    __m128d s[N][kStateSize];
    for (int k = 0; k < N; ++k) {
        c[k] = StereoCoefficients(stages[k]);
        loadState(history + 2 * k, s[k]);
    }
    for (int i = 0; i < numFrames; ++i, data += 2) {
        __m128d x = _mm_loadu_pd(data);
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            x = stereoTick(c[k], s[k], x, StateType {});
        _mm_storeu_pd(data, x);
    }
    for (int k = 0; k < N; ++k)
        storeState(s[k], history + 2 * k);
}

template <class StateType>
void processStereo(const BiquadCoefficients* stages, int numStages, typename StateType::History* history,
    int numFrames, double* data)
{
    for (int first = 0; first < numStages; first += kStereoGroup) {
        const BiquadCoefficients* groupStages = stages + first;
        typename StateType::History* groupHistory = history + 2 * first;
        switch (numStages - first) {
        case 1:
            processStereoGroup<StateType, 1>(groupStages, groupHistory, numFrames, data);
            break;
        case 2:
            processStereoGroup<StateType, 2>(groupStages, groupHistory, numFrames, data);
            break;
        default:
            processStereoGroup<StateType, kStereoGroup>(groupStages, groupHistory, numFrames, data);
            break;
        }
    }
}

#else

template <class StateType>
void processStereo(const BiquadCoefficients* stages, int numStages, typename StateType::History* history,
    int numFrames, double* data)
{
    processScalar<StateType>(stages, numStages, history, 2, numFrames, data);
}

#endif

} // namespace Dsp::detail
