/*
 * Measures each block's level and turns it into a linear gain that glides toward a target. The
 * level is the RMS, the envelope maximum or the sample peak, depending on `mode`. A block louder
 * than the remembered maximum, whose peak also clears the gate, raises that maximum and sets a new
 * target gain. Envelope, gain and maximum carry over from one call to the next, and SetSampleRate
 * supplies the coefficients.
 */
#include "dsp/AutoGainDetector.h"

#include <cmath>

namespace {
constexpr double kDbPerNeper = 8.685889638065037;     // 20 / ln(10)
constexpr double kNeperPerDb = 0.1151292546497;       // ln(10) / 20
constexpr double kEnvelopeBoostNepers = 0.44900409313383; // +3.9 dB
constexpr double kMaxBoostDb = 15.0;
} // namespace

void AutoGainDetector::SetSampleRate(int rate)
{
    if (rate == sampleRate)
        return;
    const double r = rate;
    sampleRate = rate;
    riseCoef = std::exp(-1.0 / r);
    // Rise has a time constant of 1 s and fall one of 10 ms.
    fallCoef = std::exp(-1.0 / (r * 0.01));
    // The envelope decays to 1% in 300 ms.
    envAttack = std::pow(0.01, 1.0 / ((r * 300.0) * 0.001));
    envRelease = std::pow(0.01, 1.0 / ((r * 300.0) * 0.001));
}

double AutoGainDetector::Measure(int n, const double* samples)
{
    if (n <= 0)
        return gain;

    const double k = std::exp(kEnvelopeBoostNepers);
    double env = envelope, envMax = 0.0, peak = 0.0, sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = samples[i];
        const double e = std::fabs(k * x);
        const double c = e > env ? envAttack : envRelease;
        env = (1.0 - c) * e + c * env;
        if (env > envMax)
            envMax = env;
        sum = sum + x * x;
        if (std::fabs(x) > peak)
            peak = std::fabs(x);
    }
    envelope = env;

    double level;
    if (mode == kModeRms)
        level = std::fabs(std::sqrt(sum / static_cast<double>(n)));
    else if (mode == kModeEnvelope)
        level = std::fabs(envMax);
    else
        level = std::fabs(peak);

    const double levelDb = std::log(level) * kDbPerNeper;
    // A silent block gives log(0) = minus infinity, which fails both tests, so the target stays as
    // it was.
    if (levelDb > maxLevelDb && std::log(peak) * kDbPerNeper > gateDb) {
        maxLevelDb = levelDb;
        // For example, a level of -30 dB with a target of -18 dB gives d = 30 - 18 = 12, so the
        // target gain is exp(12 * 0.1151) ≈ 3.98.
        double d = std::fabs(levelDb) - std::fabs(targetDb);
        if (d > kMaxBoostDb)
            d = kMaxBoostDb;
        targetGain = std::exp(d * kNeperPerDb);
    }

    const double t = std::fabs(targetGain);
    double g = gain;
    // The glide advances one step per sample toward the target, so longer blocks move it further.
    for (int i = 0; i < n; ++i) {
        const double c = t > g ? riseCoef : fallCoef;
        g = (1.0 - c) * t + c * g;
    }
    gain = g;
    return gain;
}
