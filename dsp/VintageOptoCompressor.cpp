/*
 * Carries the set-up and entry points of the feedback OPTO compressor, whose timing is fixed. The
 * set-up computes three single-precision one-pole coefficients at the loop rate: attack, fast
 * release and slow release. It also designs the detector's high shelf at that rate, so the shelf's
 * corner stays at 1 kHz with or without oversampling. Reset clears the two-stage release state and
 * the shelf's history on top of the shared history.
 */
#include "dsp/VintageOptoCompressor.h"

#include <cmath>

namespace {
constexpr double kAttackSeconds = 0.01;
constexpr double kFastReleaseSeconds = 0.06;
constexpr double kSlowReleaseSeconds = 0.6;
constexpr double kShelfHz = 1000.0;
constexpr double kShelfGainDb = 6.0;
constexpr double kShelfSlope = 0.5;
} // namespace

VintageOptoCompressor::VintageOptoCompressor()
    : rightGainOffset(compressor_frame::DrawRightGainOffset())
{
}

double VintageOptoCompressor::TimeCoefficient(double rateTimesSeconds)
{
    // At 44100 Hz the 10 ms attack gives rateTimesSeconds 441 and a coefficient of about 0.997735.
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
    // The corner is normalised by the loop rate; at 44100 Hz without oversampling it is about
    // 0.02268.
    detectorShelf.setupFast(kShelfHz / loopRate, kShelfGainDb, kShelfSlope);
    oversampleFactor = compressor_frame::kOversampleFactor;
    compressor_frame::DesignAntiAliasFilters(
        upFilter, downFilter, compressor_frame::kAntiAliasEdgeHz / (oversampleFactor * rate));
}

void VintageOptoCompressor::SetOversampling(bool on)
{
    compressor_frame::ResumeOversampling(*this, on);
    oversampled = on;
    const int m = compressor_frame::RateMultiplier(oversampled, oversampleFactor);
    const double rate = sampleRate;
    // These coefficients are recomputed from the truncated sampleRate.
    attackCoef = TimeCoefficient(rate * kAttackSeconds * m);
    fastReleaseCoef = TimeCoefficient(rate * kFastReleaseSeconds * m);
    slowReleaseCoef = TimeCoefficient(rate * kSlowReleaseSeconds * m);
    analogue.Setup(sampleRate, true, AnalogueCharacter::Opto);
    detectorShelf.setupFast(kShelfHz / static_cast<double>(sampleRate * m), kShelfGainDb, kShelfSlope);
}

void VintageOptoCompressor::Reset()
{
    compressor_frame::ClearHistory(*this);
    // With the knee at zero, every release frame takes the fast stage until an attack frame sets a
    // knee.
    releaseKnee = 0.0;
    attacking = false;
    // GainLoop copies the shelf's history in and stores it back, so clearing it here starts the
    // detector from silence.
    detectorShelf.reset();
}

void VintageOptoCompressor::Process(double* frames, int nFrames)
{
    compressor_frame::ProcessBlock(*this, frames, nFrames);
}

void VintageOptoCompressor::ApplyCompression(double* frames, int count)
{
    GainLoop loop(*this);
    for (int i = 0; i < count; ++i)
        _mm_storeu_pd(frames + 2 * i, loop.tick(_mm_loadu_pd(frames + 2 * i)));
    // Writes back gain, envelope, knee, the attack flag and the shelf's history.
    loop.store(*this);
}
