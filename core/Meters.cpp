#include "core/Meters.h"

#include "core/Levels.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
double ClampToUnit(double v)
{
    if (v < 0.0)
        return 0.0;
    if (v > 1.0)
        return 1.0;
    return v;
}
} // namespace

namespace {
// One step of the follower recurrence.
inline double Follow(double e, double sample, double rise, double fall)
{
    const double x = std::fabs(sample);
    return (e - x) * (x > e ? rise : fall) + x;
}
} // namespace

void VuFollower::Process(int nFrames, const double* buffer)
{
    double eL = envelope[0];
    double eR = envelope[1];
    const double rise = riseCoef;
    const double fall = fallCoef;
    for (int i = 0; i < nFrames; ++i) {
        eL = Follow(eL, buffer[2 * i], rise, fall);
        eR = Follow(eR, buffer[2 * i + 1], rise, fall);
    }
    envelope[0] = eL;
    envelope[1] = eR;
}

void VuFollower::ProcessPair(VuFollower& a, const double* bufferA, VuFollower& b, const double* bufferB, int nFrames)
{
    VuFollower* const followers[2] = { &a, &b };
    const double* const buffers[2] = { bufferA, bufferB };
    ProcessSideBySide(followers, buffers, 2, nFrames);
}

namespace {
#if defined(__SSE2__)
// N followers over the same frames, one register (left, right) per follower: per lane
// x = |s|, coef = x > e ? rise : fall, e = (e - x) * coef + x, as in Follow.
template <int N>
void FollowSideBySide(VuFollower* const* followers, const double* const* buffers, int nFrames)
{
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d e[N], rise[N], fall[N];
    for (int k = 0; k < N; ++k) {
        e[k] = _mm_loadu_pd(followers[k]->envelope);
        rise[k] = _mm_set1_pd(followers[k]->riseCoef);
        fall[k] = _mm_set1_pd(followers[k]->fallCoef);
    }
    for (int i = 0; i < nFrames; ++i) {
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k) {
            const __m128d x = _mm_and_pd(_mm_loadu_pd(buffers[k] + 2 * i), absMask);
            const __m128d rising = _mm_cmplt_pd(e[k], x);
            const __m128d coef = _mm_or_pd(_mm_and_pd(rising, rise[k]), _mm_andnot_pd(rising, fall[k]));
            e[k] = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(e[k], x), coef), x);
        }
    }
    for (int k = 0; k < N; ++k)
        _mm_storeu_pd(followers[k]->envelope, e[k]);
}
#endif
} // namespace

namespace {
// A follower over digital silence decays into the subnormal range and settles where
// e * fallCoef rounds back to e; there a frame's step, (e - 0) * fallCoef + 0, gives e exactly.
// Such a follower rests through a silent block unchanged, and leaving it out of the loop spares
// every frame its subnormal arithmetic.
bool RestsThrough(const VuFollower& f, const double* buffer, int nFrames)
{
    for (double e : f.envelope) {
        if (std::fpclassify(e) != FP_SUBNORMAL || e * f.fallCoef != e)
            return false;
    }
    for (int i = 0; i < 2 * nFrames; ++i) {
        if (buffer[i] != 0.0)
            return false;
    }
    return true;
}
} // namespace

void VuFollower::ProcessSideBySide(
    VuFollower* const* followers, const double* const* buffers, int count, int nFrames)
{
    VuFollower* active[kMaxSideBySide];
    const double* activeBuffers[kMaxSideBySide];
    for (int first = 0; first < count; first += kMaxSideBySide) {
        int n = 0;
        for (int k = first; k < count && k < first + kMaxSideBySide; ++k) {
            if (!RestsThrough(*followers[k], buffers[k], nFrames)) {
                active[n] = followers[k];
                activeBuffers[n++] = buffers[k];
            }
        }
        RunSideBySide(active, activeBuffers, n, nFrames);
    }
}

void VuFollower::RunSideBySide(
    VuFollower* const* followers, const double* const* buffers, int count, int nFrames)
{
#if defined(__SSE2__)
    for (int first = 0; first < count; first += kMaxSideBySide) {
        VuFollower* const* f = followers + first;
        const double* const* b = buffers + first;
        switch (count - first) {
        case 1:
            FollowSideBySide<1>(f, b, nFrames);
            break;
        case 2:
            FollowSideBySide<2>(f, b, nFrames);
            break;
        case 3:
            FollowSideBySide<3>(f, b, nFrames);
            break;
        case 4:
            FollowSideBySide<4>(f, b, nFrames);
            break;
        case 5:
            FollowSideBySide<5>(f, b, nFrames);
            break;
        case 6:
            FollowSideBySide<6>(f, b, nFrames);
            break;
        case 7:
            FollowSideBySide<7>(f, b, nFrames);
            break;
        default:
            FollowSideBySide<kMaxSideBySide>(f, b, nFrames);
            break;
        }
    }
#else
    for (int k = 0; k < count; ++k)
        followers[k]->Process(nFrames, buffers[k]);
#endif
}

void PeakSmoother::Setup(double blocksPerSecond, double riseMs, double fallMs)
{
    riseCoef = std::pow(0.01, 1.0 / (blocksPerSecond * riseMs * 0.001));
    fallCoef = std::pow(0.01, 1.0 / (blocksPerSecond * fallMs * 0.001));
}

void PeakSmoother::Process(double peak)
{
    const double q = std::fabs(peak);
    const double coef = q > value ? riseCoef : fallCoef;
    value = (value - q) * coef + q;
}

void PeakHold::Process(double left, double right)
{
    const double values[2] = {left, right};
    for (int c = 0; c < 2; ++c) {
        if (count[c] > 2 * blocksPerSecond) {
            count[c] = 0;
            held[c] = 0.0;
        }
    }
    for (int c = 0; c < 2; ++c) {
        const double v = std::fabs(values[c]);
        if (v > held[c]) {
            held[c] = v;
            count[c] = 0;
        }
    }
    ++count[0];
    ++count[1];
}

void BlockPeaks(int nFrames, const double* buffer, double* peakLeft, double* peakRight)
{
    // Both channels in one register: max(x, p) is x > p ? x : p, the scalar step per lane.
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d peak = _mm_setzero_pd();
    for (int i = 0; i < nFrames; ++i)
        peak = _mm_max_pd(_mm_and_pd(_mm_loadu_pd(buffer + 2 * i), absMask), peak);
    *peakLeft = _mm_cvtsd_f64(peak);
    *peakRight = _mm_cvtsd_f64(_mm_unpackhi_pd(peak, peak));
}

namespace {
// Levels (by magnitude) at and beyond which a map is clamped, so that it needs no logarithm
// there. Each lies inside its clamped range by at least a thousandth of a dB, where the last
// bits of the logarithm cannot bring the mapped value back into 0..1. NaN passes none of them.
constexpr double kVuFullLevel = 0.1585; // -15.9994 dB; the map reaches 1 at -16 dB (0.158489...)
constexpr double kVuZeroLevel = 0.0316; // -30.0063 dB; the map reaches 0 at -30 dB (0.0316228...)
constexpr double kPeakFullLevel = 1.0; // 0 dB exactly: ln 1 = 0
constexpr double kPeakZeroLevel = 0.063; // -24.0132 dB; the map reaches 0 at -24 dB (0.0630957...)
constexpr double kReductionFullRatio = 10.01; // 20.0087 dB; the map reaches 1 at 20 dB
constexpr double kReductionZeroRatio = 1.0; // 0 dB exactly: ln 1 = 0

// The map's value when the level lies in one of its clamped ranges, else -1.
inline double ClampedBeyond(double level, double zeroAtOrBelow, double fullAtOrAbove)
{
    const double x = std::fabs(level);
    if (x >= fullAtOrAbove)
        return 1.0;
    if (x <= zeroAtOrBelow)
        return 0.0;
    return -1.0;
}
} // namespace

double VuMeterValue(double envelope)
{
    const double clamped = ClampedBeyond(envelope, kVuZeroLevel, kVuFullLevel);
    return clamped >= 0.0 ? clamped : ClampToUnit((Levels::ToDb(envelope) + 18.0 + 12.0) / 14.0);
}

double PeakMeterValue(double smoothedPeak)
{
    const double clamped = ClampedBeyond(smoothedPeak, kPeakZeroLevel, kPeakFullLevel);
    return clamped >= 0.0 ? clamped : ClampToUnit((Levels::ToDb(smoothedPeak) + 24.0) / 24.0);
}

double GainReductionMeterValue(double gainFactor)
{
    const double inverse = 1.0 / gainFactor;
    const double clamped = ClampedBeyond(inverse, kReductionZeroRatio, kReductionFullRatio);
    return clamped >= 0.0 ? clamped : ClampToUnit(Levels::ToDb(inverse) / 20.0);
}
