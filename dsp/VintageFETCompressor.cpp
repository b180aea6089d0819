#include "dsp/VintageFETCompressor.h"

#include "dsp/feedback_gain_curve.h"

#include <cmath>

namespace {
constexpr double kDetectorScale = 400.0;
constexpr double kDetectorFloor = 0.0562341; // -25 dB: quieter detector values count as silence
} // namespace

VintageFETCompressor::VintageFETCompressor()
    : rightGainOffset(compressor_frame::DrawRightGainOffset())
{
}

double VintageFETCompressor::LoopRate() const
{
    return static_cast<double>(sampleRate * compressor_frame::RateMultiplier(oversampled, oversampleFactor));
}

double VintageFETCompressor::TimeCoefficient(double ms, double loopRate)
{
    return std::exp(-1.0 / (loopRate * (ms / 1000.0)));
}

void VintageFETCompressor::SetSampleRate(double rate)
{
    sampleRate = static_cast<int32_t>(rate);
    const double m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * rate * m));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * rate * m));
    analogue.Setup(sampleRate, true, AnalogueCharacter::Fet);
    oversampleFactor = compressor_frame::kOversampleFactor;
    compressor_frame::DesignAntiAliasFilters(
        upFilter, downFilter, compressor_frame::kAntiAliasEdgeHz / (oversampleFactor * rate));
}

void VintageFETCompressor::SetAttack(float x)
{
    attackMs = static_cast<double>(x) * 0.78 * 1.5 + 0.03;
    attackCoef = TimeCoefficient(attackMs, LoopRate());
}

void VintageFETCompressor::SetRelease(float x)
{
    releaseMs = static_cast<double>(x * 1150.0f + 50.0f) * 1.3;
    releaseCoef = TimeCoefficient(releaseMs, LoopRate());
}

void VintageFETCompressor::SetOversampling(bool on)
{
    oversampled = on;
    const double loopRate = LoopRate();
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * loopRate));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * loopRate));
    analogue.Setup(sampleRate, true, AnalogueCharacter::Fet);
}

void VintageFETCompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VintageFETCompressor::ApplyCompression(double* frames, int count)
{
    // The right channel's offset applies only with the analogue colouring of a stereo signal.
    const double rightOffset = (saturationOn && stereo) ? rightGainOffset : 0.0;
    const double k = drive * ratioNorm * kDetectorScale;
    // (1 - c) is taken from the same coefficient as c; selecting both keeps the subtraction off
    // the feedback path without changing a bit.
    const double attack = attackCoef, oneMinusAttack = 1.0 - attackCoef;
    const double release = releaseCoef, oneMinusRelease = 1.0 - releaseCoef;
    double g = gain;
    double env = envelope;
    double smallest = 1.0;

    for (int i = 0; i < count; ++i) {
        const double l = g * frames[2 * i];
        const double r = (rightOffset + g) * frames[2 * i + 1];
        frames[2 * i] = l;
        frames[2 * i + 1] = r;

        // Detector on the output just written (feedback).
        double d = std::fabs(k * (l + r));
        if (d < kDetectorFloor)
            d = 0.0;

        const bool rising = d > env;
        const double c = rising ? attack : release;
        const double oneMinusC = rising ? oneMinusAttack : oneMinusRelease;
        env = oneMinusC * d + c * env;

        g = 1.0 - FeedbackGainReduction(env * env * 2.0);
        if (g < smallest)
            smallest = g;
    }

    gain = g;
    envelope = env;
    minGain = smallest;
}
