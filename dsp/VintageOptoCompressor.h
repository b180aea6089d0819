// The "OPTO" dynamics type: feedback compressor with fixed timing. Its detector hears its own
// output through a 1 kHz high shelf; the envelope attacks in 10 ms and releases in two stages
// (60 ms, then 600 ms once it has fallen by a tenth); a fixed rational curve gives the gain.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"
#include "platform/filters/Dsp.h"

#include <cstdint>

// All operations run under the plug-in's per-instance lock; set-ups are not real-time,
// Process and ApplyCompression are (no allocation). The parameter handler writes drive and
// saturationOn directly.
class VintageOptoCompressor final {
public:
    // Draws rightGainOffset from rand (without seeding it).
    VintageOptoCompressor();

    // Base rate in Hz, truncated to an integer for sampleRate; the coefficients and the shelf
    // use it as passed.
    void SetSampleRate(double rate);
    // Switches the gain loop between the base rate and oversampleFactor times it; redesigns the
    // detector shelf for the new rate and keeps its history.
    void SetOversampling(bool on);

    // nFrames interleaved stereo frames in place; minGain then holds the block's smallest gain.
    void Process(double* frames, int nFrames);
    virtual void SetStereo(bool on) { stereo = on; }

    // The gain loop over count frames at the loop's rate; the gain computed from frame i
    // applies to frame i + 1.
    void ApplyCompression(double* frames, int count);

    bool oversampled = false;
    int32_t sampleRate = 44100;
    double gain = 1.0;
    double attackCoef = 0.0; // 10 ms
    double fastReleaseCoef = 0.0; // 60 ms, first release stage
    double slowReleaseCoef = 0.0; // 600 ms, below releaseKnee
    double envelope = 0.0;
    double releaseKnee = 0.0; // nine tenths of the envelope at the last attack frame
    bool attacking = false; // the previous frame was an attack frame
    double drive = 0.0; // linear, 0.001 to 1.0
    int32_t oversampleFactor = compressor_frame::kOversampleFactor;
    double rightGainOffset;
    double minGain = 1.0;
    bool saturationOn = false;
    analogue_block analogue;
    Dsp::BiquadHighShelf<1, Dsp::DirectFormI> detectorShelf;
    compressor_frame::AntiAliasFilter upFilter;
    compressor_frame::AntiAliasFilter downFilter;
    bool stereo = false;
    compressor_frame::OversampleBuffer oversampleBuffer;

private:
    // One-pole coefficient in single precision: expf of -1 / rateTimesSeconds, the quotient
    // rounded to float, widened back to double.
    static double TimeCoefficient(double rateTimesSeconds);
};
