// Analogue colouring stage held by the equaliser and every compressor: anti-denormal
// offset, channel crosstalk, optional 75 Hz bump, harmonic saturator, hard clip at +-1,
// 10 Hz DC blocker and a -140 dBFS hiss, run in place over the stereo work buffer.
#pragma once

#include "dsp/saturator.h"
#include "platform/filters/Dsp.h"

#include <cstdint>

// Third argument of analogue_block::Setup: chooses the saturator's drive. Any other value
// keeps the drive and filter design of the previous set-up.
namespace AnalogueCharacter {
constexpr int Light = 0; // drive 0.005: the equaliser's and the VCA compressor's block
constexpr int Fet = 1;   // drive 0.5
constexpr int Opto = 2;  // drive 0.5
} // namespace AnalogueCharacter

// First-order high-pass with its zero at DC: y = (a0*x + a1*x1) + b1*y1, per channel.
struct DcBlocker {
    double y1[2] = {0.0, 0.0}; // previous output, left then right
    double x1[2] = {0.0, 0.0}; // previous input, left then right
    double a0 = 0.0;
    double a1 = 0.0;
    double b1 = 0.0; // the pole

    // In place over nFrames interleaved stereo frames.
    void Process(double* buffer, int nFrames);
};

// Setup and Process run under the plug-in's per-instance lock; the block takes no lock of its
// own. Setup reseeds the C library's generator (srand(time)) and draws from it twice, which
// moves the sequence the compressors take their right-channel offsets from.
class analogue_block {
public:
    // Not real-time. Keeps every filter history (DC blocker, bump, saturator).
    void Setup(int sampleRate, bool bump75, int character);

    // Real-time safe: no allocation, one pass per step. nFrames 0 changes nothing.
    void Process(double* buffer, int nFrames);

    // Two steps of Process on their own, in place over nFrames frames: each channel takes
    // -85 dB of the other (right into left first, then the new left into right), and the
    // hard clip at +-1.0.
    static void Crosstalk(double* buffer, int nFrames);
    static void Clip(double* buffer, int nFrames);

    virtual void SetStereo(bool on) { crosstalk = on; }
    virtual void SetHiss(bool on) { hiss = on; }

    int32_t sampleRate = 44100;
    DcBlocker dcBlocker;
    Dsp::BiquadPeak<2> bump;
    bool bump75 = false;
    uint32_t noiseA = 0x67452301u;
    uint32_t noiseB = 0xEFCDAB89u;
    double noiseScale = 1.0 / 2147483648.0; // 2^-31: a signed 32-bit value to +-1
    bool crosstalk = false;
    bool hiss = true;
    ::saturator saturator;
};
