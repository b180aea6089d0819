/*
 * Carries the set-up and entry points of the feed-forward VCA compressor. The attack and release
 * setters turn normalised positions into milliseconds and then into one-pole coefficients at the
 * loop rate, which is the base rate times the oversampling multiplier. SetSampleRate and
 * SetOversampling recompute every coefficient, because each one depends on both sampleRate and
 * oversampled. Process hands the block to the shared compressor frame, while ApplyCompression runs
 * GainLoop directly and writes its state back.
 */
#include "dsp/VCACompressor.h"

#include <cmath>

namespace {
// Detector time constant; at 44100 Hz without oversampling rmsCoef = exp(-1 / 3638.25) ≈ 0.999725.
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
    // Converts the time constant to samples at loopRate; for example, 1 ms at 44100 Hz gives
    // exp(-1 / 44.1) ≈ 0.9776.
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
    // x = 0 gives 1 ms, x = 1 gives 30 ms, and x = 0.5 gives 15.5 ms.
    attackMs = static_cast<double>(x * 29.0f + 1.0f);
    attackCoef = TimeCoefficient(attackMs, LoopRate());
}

void VCACompressor::SetRelease(float x)
{
    // x = 0.5 gives 2050 ms.
    releaseMs = static_cast<double>(x * 3900.0f + 100.0f);
    releaseCoef = TimeCoefficient(releaseMs, LoopRate());
}

void VCACompressor::SetOversampling(bool on)
{
    // Runs while oversampled still holds the previous setting.
    compressor_frame::ResumeOversampling(*this, on);
    oversampled = on;
    // Same coefficients as the setters', with the products taken in this order.
    const double m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * sampleRate * m));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * sampleRate * m));
    rmsCoef = std::exp(-1.0 / (sampleRate * kRmsSeconds * m));
    analogue.Setup(sampleRate, false, AnalogueCharacter::Light);
}

void VCACompressor::Reset()
{
    compressor_frame::ClearHistory(*this);
    // The detector's running mean square also starts from zero, so the first RMS values rise from
    // silence.
    meanSquare = 0.0;
}

void VCACompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VCACompressor::ApplyCompression(double* frames, int count)
{
    GainLoop loop(*this);
    for (int i = 0; i < count; ++i)
        _mm_storeu_pd(frames + 2 * i, loop.tick(_mm_loadu_pd(frames + 2 * i)));
    loop.store(*this);
}
