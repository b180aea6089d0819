#include "dsp/VCACompressor.h"

#include <cmath>

namespace {
constexpr double kRmsSeconds = 0.0825;
} // namespace

VCACompressor::VCACompressor()
    : rightGainOffset(compressor_frame::DrawRightGainOffset())
{
}

double VCACompressor::LoopRate() const
{
    return static_cast<double>(sampleRate * compressor_frame::RateMultiplier(oversampled, oversampleFactor));
}

double VCACompressor::TimeCoefficient(double ms, double loopRate)
{
    return std::exp(-1.0 / (loopRate * (ms / 1000.0)));
}

void VCACompressor::SetSampleRate(int32_t rate)
{
    sampleRate = rate;
    analogue.Setup(rate, false, AnalogueCharacter::Light);
    oversampleFactor = compressor_frame::kOversampleFactor;
    compressor_frame::DesignAntiAliasFilters(upFilter, downFilter,
        compressor_frame::kAntiAliasEdgeHz / static_cast<double>(oversampleFactor * rate));
    attackCoef = TimeCoefficient(attackMs, LoopRate());
    releaseCoef = TimeCoefficient(releaseMs, LoopRate());
    const int m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    rmsCoef = std::exp(-1.0 / (rate * kRmsSeconds * m));
}

void VCACompressor::SetAttack(float x)
{
    attackMs = static_cast<double>(x * 29.0f + 1.0f);
    attackCoef = TimeCoefficient(attackMs, LoopRate());
}

void VCACompressor::SetRelease(float x)
{
    releaseMs = static_cast<double>(x * 3900.0f + 100.0f);
    releaseCoef = TimeCoefficient(releaseMs, LoopRate());
}

void VCACompressor::SetOversampling(bool on)
{
    oversampled = on;
    // Same coefficients as the setters', with the products taken in this order.
    const double m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * sampleRate * m));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * sampleRate * m));
    rmsCoef = std::exp(-1.0 / (sampleRate * kRmsSeconds * m));
    analogue.Setup(sampleRate, false, AnalogueCharacter::Light);
}

void VCACompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VCACompressor::ApplyCompression(double* frames, int count)
{
    // The right channel's offset applies only with the analogue colouring of a stereo signal.
    const double rightOffset = (saturationOn && stereo) ? rightGainOffset : 0.0;
    const double c = rmsCoef;
    const double oneMinusC = 1.0 - c;
    // (1 - k) is taken from the same coefficient as k; selecting both keeps the subtraction off
    // the loop's critical path without changing a bit.
    const double attack = attackCoef, oneMinusAttack = 1.0 - attackCoef;
    const double release = releaseCoef, oneMinusRelease = 1.0 - releaseCoef;
    const double t = threshold;
    const double r = ratio;
    double g = gain;
    double env = envelope;
    double ms = meanSquare;
    double smallest = 1.0;

    for (int i = 0; i < count; ++i) {
        const double l = frames[2 * i];
        const double rt = frames[2 * i + 1];
        frames[2 * i] = l * g;
        frames[2 * i + 1] = rt * (g + rightOffset);

        // Detector on the incoming frame (feed-forward).
        const double x = std::fabs((rt + l) * 0.5);
        ms = x * x * oneMinusC + c * ms;
        const double rms = std::sqrt(ms);

        const bool rising = rms > env;
        const double k = rising ? attack : release;
        const double oneMinusK = rising ? oneMinusAttack : oneMinusRelease;
        env = oneMinusK * rms + k * env;

        double over = env - t;
        if (!(over > 0.0))
            over = 0.0;
        g = (over / r + t) / (t + over);
        if (g < smallest)
            smallest = g;
    }

    gain = g;
    envelope = env;
    meanSquare = ms;
    minGain = smallest;
}
