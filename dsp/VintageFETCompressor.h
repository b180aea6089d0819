// The "FET" dynamics type: feedback compressor whose detector follows its own output scaled by
// drive and ratio, with very short attack, short release and a fixed rational gain curve.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"

#include <cstdint>

// All operations run under the plug-in's per-instance lock; set-ups and setters are not
// real-time, Process and ApplyCompression are (no allocation). The parameter handler writes
// drive, ratioNorm and saturationOn directly.
class VintageFETCompressor final {
public:
    // Draws rightGainOffset from rand (without seeding it).
    VintageFETCompressor();

    // Base rate in Hz, truncated to an integer for sampleRate; the coefficients use it as passed.
    void SetSampleRate(double rate);
    // x: normalised attack position 0..1, giving 0.03 to 1.2 ms.
    void SetAttack(float x);
    // x: normalised release position 0..1, giving 65 to 1560 ms.
    void SetRelease(float x);
    // Switches the gain loop between the base rate and oversampleFactor times it.
    void SetOversampling(bool on);

    // nFrames interleaved stereo frames in place; minGain then holds the block's smallest gain.
    void Process(double* frames, int nFrames);
    virtual void SetStereo(bool on) { stereo = on; }

    // The gain loop over count frames at the loop's rate; the gain computed from frame i
    // applies to frame i + 1.
    void ApplyCompression(double* frames, int count);

    bool oversampled = false;
    double attackCoef = 0.0;
    double releaseCoef = 0.0;
    int32_t sampleRate = 44100;
    double attackMs = 0.03;
    double releaseMs = 65.0;
    double ratioNorm = 0.0; // normalised ratio position; scales the detector
    double gain = 1.0;
    double envelope = 0.0;
    double drive = 0.0; // linear, 0.001 to 1.0
    analogue_block analogue;
    bool saturationOn = false;
    int32_t oversampleFactor = compressor_frame::kOversampleFactor;
    double rightGainOffset;
    compressor_frame::AntiAliasFilter upFilter;
    compressor_frame::AntiAliasFilter downFilter;
    double minGain = 1.0;
    bool stereo = false;
    compressor_frame::OversampleBuffer oversampleBuffer;

private:
    // Rate of the gain loop: sampleRate times the multiplier, formed in integers.
    double LoopRate() const;
    // exp(-1 / (loopRate * (ms / 1000))).
    static double TimeCoefficient(double ms, double loopRate);
};
