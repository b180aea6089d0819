// The "VCA" dynamics type: feed-forward compressor with an RMS detector on the mid signal of
// its input, an attack/release envelope and a hard-knee gain computer on linear amplitudes.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"

#include <cstdint>

// All operations run under the plug-in's per-instance lock; set-ups and setters are not
// real-time (exponentials, filter designs), Process and ApplyCompression are (no allocation).
// The parameter handler writes ratio, threshold and saturationOn directly; the class does not
// check them.
class VCACompressor final {
public:
    // Draws rightGainOffset from rand (without seeding it).
    VCACompressor();

    // Base rate in Hz: analogue stage, anti-alias filters and every time coefficient.
    void SetSampleRate(int32_t rate);
    // x: normalised attack position 0..1, giving 1 to 30 ms.
    void SetAttack(float x);
    // x: normalised release position 0..1, giving 100 to 4000 ms.
    void SetRelease(float x);
    // Switches the gain loop between the base rate and oversampleFactor times it.
    void SetOversampling(bool on);

    // nFrames interleaved stereo frames in place; minGain then holds the block's smallest gain.
    void Process(double* frames, int nFrames);
    virtual void SetStereo(bool on) { stereo = on; }

    // The gain loop over count frames at the loop's rate; the gain computed from frame i
    // applies to frame i + 1.
    void ApplyCompression(double* frames, int count);

    double attackCoef = 0.0;
    double releaseCoef = 0.0;
    double ratio = 1.0; // 1 to 20
    double threshold = 1.0; // linear amplitude, 0.001 to 1.0
    double gain = 1.0;
    double envelope = 0.0; // smoothed RMS level, linear
    double attackMs = 1.0;
    double releaseMs = 100.0;
    double meanSquare = 0.0;
    double rmsCoef = 0.0; // time constant 82.5 ms
    int32_t sampleRate = 44100;
    bool saturationOn = false;
    bool stereo = false;
    double rightGainOffset;
    double minGain = 1.0;
    compressor_frame::OversampleBuffer oversampleBuffer;
    analogue_block analogue;
    compressor_frame::AntiAliasFilter upFilter;
    compressor_frame::AntiAliasFilter downFilter;
    int32_t oversampleFactor = compressor_frame::kOversampleFactor;
    bool oversampled = false;

private:
    // Rate of the gain loop: sampleRate times the multiplier, formed in integers.
    double LoopRate() const;
    // exp(-1 / (loopRate * (ms / 1000))).
    static double TimeCoefficient(double ms, double loopRate);
};
