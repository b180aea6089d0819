// What the VCA, FET and opto compressors share around their gain loops: the block processing
// (analogue stage, anti-denormal offset, gain loop at the base or the doubled rate), the 2x
// up- and down-sampling with their anti-alias filters, and the right-channel gain offset.
#pragma once

#include "platform/filters/Dsp.h"

#include <algorithm>

namespace compressor_frame {

// Every compressor's oversampleFactor is this value; the buffer holds one oversampled piece of
// at most kOversampleBufferFrames / kOversampleFactor base-rate frames.
constexpr int kOversampleFactor = 2;
constexpr int kOversampleBufferFrames = 16384;

// Stop-band edge of the anti-alias filters, in Hz of the oversampled signal.
constexpr double kAntiAliasEdgeHz = 20000.0;

// Anti-imaging (up) and anti-alias (down) filter: Chebyshev II low-pass, order 6, two channels,
// direct form I.
using AntiAliasFilter = Dsp::ChebyIILowPass<6, 2, Dsp::DirectFormI>;

// Storage of one oversampled piece, interleaved (L, R); written before it is read.
using OversampleBuffer = double[2 * kOversampleBufferFrames];

// Added to every sample after the analogue stage so the feedback loops never run into denormals.
constexpr double kAntiDenormal = 1e-24;

// Offset of the right channel's gain for one draw r of the C library's generator:
// b = (r mod 200 + 1) / 100, then +b/200 for b > 1 and -b/200 otherwise, so the offset lies in
// [-0.005, -0.00005] or [+0.00505, +0.01], never between.
double RightGainOffsetFromDraw(int r);

// Draws once from rand (never seeds it) and maps the draw as above. Constructors call it.
double DrawRightGainOffset();

// Resets both filters to pass-through and designs each as an order-6 Chebyshev II low-pass with
// its stop-band edge (-9 dB) at normCutoff of the oversampled rate. The library clamps an edge
// at or above half the rate (base rates of 20 kHz and below) into its defined range. Not
// real-time.
void DesignAntiAliasFilters(AntiAliasFilter& upFilter, AntiAliasFilter& downFilter, double normCutoff);

// Writes each of nFrames input frames times factor followed by factor - 1 zero frames to out,
// then runs upFilter over the nFrames * factor frames of out. The gain of factor makes up for
// the energy the zero frames take away. Real-time safe.
void Upsample(AntiAliasFilter& upFilter, const double* in, double* out, int nFrames, int factor);

// Runs downFilter over the count frames of oversampled in place, then copies the first frame
// of every group of factor frames to out (no averaging). Real-time safe.
void Downsample(AntiAliasFilter& downFilter, double* oversampled, double* out, int count, int factor);

// Rate multiplier m of a gain loop.
inline int RateMultiplier(bool oversampled, int oversampleFactor)
{
    return oversampled ? oversampleFactor : 1;
}

// Block processing shared by the three compressor classes, in place over nFrames interleaved
// stereo frames; afterwards c.minGain holds the block's smallest gain. A block longer than the
// oversampling buffer holds is run in pieces; since every state carries over from piece to
// piece, output and minGain equal those of one pass. Real-time safe: no allocation.
template <class Compressor> void ProcessBlock(Compressor& c, double* frames, int nFrames)
{
    if (c.saturationOn) {
        c.analogue.SetStereo(c.stereo);
        c.analogue.Process(frames, nFrames);
    }
    for (int i = 0; i < 2 * nFrames; ++i)
        frames[i] += kAntiDenormal;

    if (!c.oversampled) {
        c.ApplyCompression(frames, nFrames);
        return;
    }

    const int maxPiece = kOversampleBufferFrames / c.oversampleFactor;
    double blockMin = 1.0;
    int done = 0;
    do {
        const int piece = std::min(nFrames - done, maxPiece);
        double* pieceFrames = frames + 2 * done;
        Upsample(c.upFilter, pieceFrames, c.oversampleBuffer, piece, c.oversampleFactor);
        c.ApplyCompression(c.oversampleBuffer, piece * c.oversampleFactor);
        Downsample(
            c.downFilter, c.oversampleBuffer, pieceFrames, piece * c.oversampleFactor, c.oversampleFactor);
        blockMin = std::min(blockMin, c.minGain);
        done += piece;
    } while (done < nFrames);
    c.minGain = blockMin;
}

} // namespace compressor_frame
