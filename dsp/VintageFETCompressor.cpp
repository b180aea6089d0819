/*
 * Carries the set-up and entry points of the feedback FET compressor. The attack and release
 * positions map to milliseconds and then to one-pole coefficients at the loop rate, and
 * SetOversampling recomputes both coefficients at the new loop rate. The detector has no averaging
 * coefficient because it follows the output frame by frame. Process runs through the shared
 * compressor frame, and ApplyCompression runs GainLoop directly over the frames.
 */
#include "dsp/VintageFETCompressor.h"

#include <cmath>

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
    // A rate of 44100.5 stores 44100 in sampleRate, but these coefficients are computed from
    // 44100.5.
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * rate * m));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * rate * m));
    analogue.Setup(sampleRate, true, AnalogueCharacter::Fet);
    oversampleFactor = compressor_frame::kOversampleFactor;
    compressor_frame::DesignAntiAliasFilters(
        upFilter, downFilter, compressor_frame::kAntiAliasEdgeHz / (oversampleFactor * rate));
}

void VintageFETCompressor::SetAttack(float x)
{
    // x = 0 gives 0.03 ms, x = 1 gives 1.2 ms, and x = 0.5 gives 0.615 ms.
    attackMs = static_cast<double>(x) * 0.78 * 1.5 + 0.03;
    attackCoef = TimeCoefficient(attackMs, LoopRate());
}

void VintageFETCompressor::SetRelease(float x)
{
    // The sum is formed in float and scaled in double; x = 0 gives 65 ms and x = 1 gives 1560 ms.
    releaseMs = static_cast<double>(x * 1150.0f + 50.0f) * 1.3;
    releaseCoef = TimeCoefficient(releaseMs, LoopRate());
}

void VintageFETCompressor::SetOversampling(bool on)
{
    compressor_frame::ResumeOversampling(*this, on);
    oversampled = on;
    // Read after oversampled changes, so the coefficients follow the new loop rate.
    const double loopRate = LoopRate();
    attackCoef = std::exp(-1.0 / (attackMs / 1000.0 * loopRate));
    releaseCoef = std::exp(-1.0 / (releaseMs / 1000.0 * loopRate));
    analogue.Setup(sampleRate, true, AnalogueCharacter::Fet);
}

void VintageFETCompressor::Reset()
{
    compressor_frame::ClearHistory(*this);
}

void VintageFETCompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VintageFETCompressor::ApplyCompression(double* frames, int count)
{
    GainLoop loop(*this);
    for (int i = 0; i < count; ++i)
        _mm_storeu_pd(frames + 2 * i, loop.tick(_mm_loadu_pd(frames + 2 * i)));
    // Writes back gain, envelope and the block's smallest gain; with count 0, minGain becomes 1.
    loop.store(*this);
}
