// Downward expander of a dynamics slot: lowers both channels together while the smoothed
// level of the mono input stays below the threshold, down to 1/ratio^2 at silence.
#pragma once

#include <cstdint>

// The parameter handler writes threshold, ratio and the attack and release times together
// with their coefficients (TimeCoefficient at the stored rate); all under the plug-in's
// per-instance lock.
struct Expander {
    // Sets the time coefficients and the level smoother for a rate; the envelope and the
    // mean square keep their values. Not real-time.
    void SetSampleRate(int rate);

    // Processes nFrames interleaved stereo frames in place. Real-time safe. The gain computed
    // from a frame's input applies from the next frame on.
    void Process(double* buffer, int nFrames);

    // Starts from rest, as after construction: gain 1, envelope and mean square 0.
    void Reset()
    {
        gain = 1.0;
        envelope = 0.0;
        meanSquare = 0.0;
    }

    // One-pole coefficient of a time in ms at a rate: exp(-1 / x) with x = ms / 1000 * rate
    // formed in single precision.
    static double TimeCoefficient(float ms, int rate);

    double threshold = 1.0; // linear level
    double gain = 1.0;      // applied to the next frame
    double ratio = 1.0;
    double releaseCoef = 0.0;
    double attackCoef = 0.0;
    double envelope = 0.0;
    double meanSquare = 0.0;
    double smootherGain = 0.0; // 1 - p of the 12.12 Hz mean-square smoother
    double smootherPole = 0.0; // p
    int32_t sampleRate = 44100;
    float attackMs = 1.0f;
    float releaseMs = 100.0f;
};
