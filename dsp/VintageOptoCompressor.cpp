#include "dsp/VintageOptoCompressor.h"

#include "dsp/feedback_gain_curve.h"

#include <cmath>

namespace {
constexpr double kAttackSeconds = 0.01;
constexpr double kFastReleaseSeconds = 0.06;
constexpr double kSlowReleaseSeconds = 0.6;
constexpr double kShelfHz = 1000.0;
constexpr double kShelfGainDb = 6.0;
constexpr double kShelfSlope = 0.5;
constexpr double kDetectorScale = 450.0;
constexpr double kKneeFraction = 0.9; // the release slows down after a fall of a tenth
} // namespace

VintageOptoCompressor::VintageOptoCompressor()
    : rightGainOffset(compressor_frame::DrawRightGainOffset())
{
}

double VintageOptoCompressor::TimeCoefficient(double rateTimesSeconds)
{
    const float exponent = static_cast<float>(-1.0 / rateTimesSeconds);
    return static_cast<double>(std::exp(exponent));
}

void VintageOptoCompressor::SetSampleRate(double rate)
{
    sampleRate = static_cast<int32_t>(rate);
    const double loopRate = rate * compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    attackCoef = TimeCoefficient(loopRate * kAttackSeconds);
    fastReleaseCoef = TimeCoefficient(loopRate * kFastReleaseSeconds);
    slowReleaseCoef = TimeCoefficient(loopRate * kSlowReleaseSeconds);
    analogue.Setup(sampleRate, true, AnalogueCharacter::Opto);
    detectorShelf.setupFast(kShelfHz / loopRate, kShelfGainDb, kShelfSlope);
    oversampleFactor = compressor_frame::kOversampleFactor;
    compressor_frame::DesignAntiAliasFilters(
        upFilter, downFilter, compressor_frame::kAntiAliasEdgeHz / (oversampleFactor * rate));
}

void VintageOptoCompressor::SetOversampling(bool on)
{
    oversampled = on;
    const int m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    const double rate = sampleRate;
    attackCoef = TimeCoefficient(rate * kAttackSeconds * m);
    fastReleaseCoef = TimeCoefficient(rate * kFastReleaseSeconds * m);
    slowReleaseCoef = TimeCoefficient(rate * kSlowReleaseSeconds * m);
    analogue.Setup(sampleRate, true, AnalogueCharacter::Opto);
    detectorShelf.setupFast(kShelfHz / static_cast<double>(sampleRate * m), kShelfGainDb, kShelfSlope);
}

void VintageOptoCompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VintageOptoCompressor::ApplyCompression(double* frames, int count)
{
    // The right channel's offset applies only with the analogue colouring of a stereo signal.
    const double rightOffset = (saturationOn && stereo) ? rightGainOffset : 0.0;
    const double k = drive * kDetectorScale;
    // (1 - c) is taken from the same coefficient as c; selecting both keeps the subtraction off
    // the feedback path without changing a bit.
    const double attack = attackCoef, oneMinusAttack = 1.0 - attackCoef;
    const double fastRelease = fastReleaseCoef, oneMinusFastRelease = 1.0 - fastReleaseCoef;
    const double slowRelease = slowReleaseCoef, oneMinusSlowRelease = 1.0 - slowReleaseCoef;
    double g = gain;
    double env = envelope;
    double knee = releaseKnee;
    bool wasAttacking = attacking;
    double smallest = 1.0;

    for (int i = 0; i < count; ++i) {
        const double l = frames[2 * i] * g;
        const double r = (rightOffset + g) * frames[2 * i + 1];
        frames[2 * i] = l;
        frames[2 * i + 1] = r;

        // Detector on the output just written (feedback), through the high shelf.
        double v = l + r;
        detectorShelf.process(1, &v);
        const double d = std::fabs(v * k);

        double c, oneMinusC;
        if (d > env) {
            c = attack;
            oneMinusC = oneMinusAttack;
            wasAttacking = true;
        } else {
            if (wasAttacking)
                knee = env * kKneeFraction;
            const bool fast = env > knee;
            c = fast ? fastRelease : slowRelease;
            oneMinusC = fast ? oneMinusFastRelease : oneMinusSlowRelease;
            wasAttacking = false;
        }
        env = oneMinusC * d + c * env;

        g = 1.0 - FeedbackGainReduction(env);
        if (g < smallest)
            smallest = g;
    }

    gain = g;
    envelope = env;
    releaseKnee = knee;
    attacking = wasAttacking;
    minGain = smallest;
}
