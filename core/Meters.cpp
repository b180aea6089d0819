#include "core/Meters.h"

#include "core/Levels.h"

#include <cmath>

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
    double aL = a.envelope[0], aR = a.envelope[1];
    double bL = b.envelope[0], bR = b.envelope[1];
    const double aRise = a.riseCoef, aFall = a.fallCoef;
    const double bRise = b.riseCoef, bFall = b.fallCoef;
    for (int i = 0; i < nFrames; ++i) {
        aL = Follow(aL, bufferA[2 * i], aRise, aFall);
        aR = Follow(aR, bufferA[2 * i + 1], aRise, aFall);
        bL = Follow(bL, bufferB[2 * i], bRise, bFall);
        bR = Follow(bR, bufferB[2 * i + 1], bRise, bFall);
    }
    a.envelope[0] = aL;
    a.envelope[1] = aR;
    b.envelope[0] = bL;
    b.envelope[1] = bR;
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
    double pL = 0.0;
    double pR = 0.0;
    for (int i = 0; i < nFrames; ++i) {
        const double xL = std::fabs(buffer[2 * i]);
        const double xR = std::fabs(buffer[2 * i + 1]);
        pL = xL > pL ? xL : pL;
        pR = xR > pR ? xR : pR;
    }
    *peakLeft = pL;
    *peakRight = pR;
}

double VuMeterValue(double envelope) { return ClampToUnit((Levels::ToDb(envelope) + 18.0 + 12.0) / 14.0); }

double PeakMeterValue(double smoothedPeak) { return ClampToUnit((Levels::ToDb(smoothedPeak) + 24.0) / 24.0); }

double GainReductionMeterValue(double gainFactor) { return ClampToUnit(Levels::ToDb(1.0 / gainFactor) / 20.0); }
