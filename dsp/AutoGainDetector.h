// Level tracker behind the automatic input and output gain: remembers the loudest block level
// it has accepted and glides a linear gain toward the one that brings that level to the
// target (never more than +15 dB), slowly (1 s) upward and quickly (10 ms) downward.
#pragma once

#include <cstdint>

// The plug-in writes targetDb, mode, maxLevelDb and gateDb at set-up and resets gain,
// envelope, maxLevelDb and targetGain from the parameter handler; all under the plug-in's
// per-instance lock.
struct AutoGainDetector {
    // Level measure of a block, the value of `mode`; any other value measures the peak.
    static constexpr double kModeRms = 1.0;
    static constexpr double kModeEnvelope = 2.0;

    // Measures nSamples mono samples and returns the smoothed gain after the block.
    // Real-time safe; 0 samples change nothing.
    double Measure(int nSamples, const double* samples);

    // Computes the coefficients for a rate; an unchanged rate recomputes nothing.
    void SetSampleRate(int rate);

    double targetDb = 0.0;
    double mode = 0.0;
    double targetGain = 0.0;
    double maxLevelDb = -60.0;
    double gateDb = 0.0;
    int32_t sampleRate = 0;
    double gain = 0.0;
    double riseCoef = 0.0;
    double fallCoef = 0.0;
    double envelope = 0.0;
    double envAttack = 0.0;
    double envRelease = 0.0;
};
