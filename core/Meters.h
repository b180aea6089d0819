// The meter records of the plug-in (VU followers, block-peak smoothers, peak holds) and the
// three maps that turn a level into a normalised meter value (0..1) for the editor.
//
// All records are updated on the audio thread under the plug-in's per-instance lock; only
// the mapped values cross to the editor, through the framework's control-value operation.
#pragma once

#include "platform/filters/EnvelopeFollower.h"

// Two-channel VU follower over the interleaved stereo work buffer: the filter library's
// envelope follower with the plug-in's names.
struct VuFollower : Dsp::EnvelopeFollower<2> {
    // riseCoef = 0.01^(1 / (rate * riseMs * 0.001)), fallCoef likewise: 99 % of a step in the
    // given time. The envelopes keep their values.
    void Setup(double rate, double riseMs, double fallMs) { setup(rate, riseMs, fallMs); }
    // Both envelopes back to 0; the coefficients stay.
    void Reset()
    {
        for (double& e : envelope)
            e = 0.0;
    }

    // Follows nFrames interleaved stereo frames; reads the buffer only. Per sample and
    // channel: x = |s|, e = (e - x) * (x > e ? riseCoef : fallCoef) + x.
    void Process(int nFrames, const double* buffer);

    // a follows bufferA and b follows bufferB, nFrames frames each, in one loop. The result
    // is that of a.Process and b.Process.
    static void ProcessPair(VuFollower& a, const double* bufferA, VuFollower& b, const double* bufferB,
                            int nFrames);

    // followers[i] follows buffers[i], nFrames frames each, for i < count; the result is that of
    // each follower's Process over its buffer. A follower's step waits on its previous step, so
    // one follower alone is bound by that latency; running up to kMaxSideBySide of them in one
    // loop (both channels of one follower in one SSE2 register, the same operations per lane)
    // lets the processor overlap their recurrences. A follower must not appear twice.
    static constexpr int kMaxSideBySide = 8;
    static void ProcessSideBySide(
        VuFollower* const* followers, const double* const* buffers, int count, int nFrames);

private:
    // ProcessSideBySide without its check for followers that rest through the block.
    static void RunSideBySide(
        VuFollower* const* followers, const double* const* buffers, int count, int nFrames);
};

// Smoothed block peak of one channel: a higher peak is taken with riseCoef, a lower one
// approached with fallCoef, once per block.
struct PeakSmoother {
    double value = 0.0;
    double riseCoef = 0.0;
    double fallCoef = 0.0;

    // The VU formulas with the rate given in blocks per second. A rate of 0 or a time of
    // 0 ms gives the coefficient 0 (the exponent is +infinity): the value follows at once.
    void Setup(double blocksPerSecond, double riseMs, double fallMs);

    // q = |peak|; value = (value - q) * (q > value ? riseCoef : fallCoef) + q.
    void Process(double peak);
    // Back to 0; the coefficients stay.
    void Reset() { value = 0.0; }
};

// Holds the largest meter value of each channel for about two seconds.
struct PeakHold {
    int count[2] = {0, 0};         // blocks since each held value was last raised
    double held[2] = {0.0, 0.0};   // held meter values, 0..1
    int blocksPerSecond = 44100;   // replaced at the first block

    // Once per block: a held value older than 2 * blocksPerSecond blocks is dropped, a larger
    // |value| replaces it, and both counts advance. A raised value therefore stays for
    // 2 * blocksPerSecond + 1 blocks unless a larger one arrives.
    void Process(double left, double right);
    // Nothing held; the block rate stays.
    void Reset()
    {
        count[0] = count[1] = 0;
        held[0] = held[1] = 0.0;
    }
};

// Largest magnitude of each channel over nFrames interleaved stereo frames (0 for silence).
// A negative-going signal counts by its magnitude, so it reads as loud as its mirror image.
void BlockPeaks(int nFrames, const double* buffer, double* peakLeft, double* peakRight);

// Level maps, each clamped into 0..1; a level of 0 (minus infinity decibels) maps to 0. A level
// well inside a clamped range maps to 0 or 1 without a logarithm, with the same result.
// VU: (dB + 18 + 12) / 14, so -30 dB shows 0 and -16 dB shows 1.
double VuMeterValue(double envelope);
// Peak: (dB + 24) / 24, so -24 dB shows 0 and 0 dB shows 1.
double PeakMeterValue(double smoothedPeak);
// Gain reduction: dB(1 / gain) / 20, so no reduction shows 0 and 20 dB of reduction shows 1.
double GainReductionMeterValue(double gainFactor);
