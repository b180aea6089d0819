// What the VCA, FET and opto compressors share around their gain loops: the block processing
// (analogue stage, anti-denormal offset, gain loop at the base or the doubled rate), the 2x
// up- and down-sampling with their anti-alias filters, and the right-channel gain offset.
#pragma once

#include "dsp/analogue_block.h"
#include "platform/filters/Dsp.h"

#include <emmintrin.h>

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

// What every compressor clears to start from rest: gain 1, envelope 0, the anti-alias filters'
// and the analogue stage's histories. The class clears its own detector state besides.
// Real-time safe.
template <class Compressor> void ClearHistory(Compressor& c)
{
    c.gain = 1.0;
    c.envelope = 0.0;
    c.minGain = 1.0;
    c.upFilter.reset();
    c.downFilter.reset();
    c.analogue.Reset();
}

// Switching oversampling on resumes the anti-alias filters from rest: their histories stood
// still while it was off and belong to a signal long gone. Real-time safe.
template <class Compressor> void ResumeOversampling(Compressor& c, bool on)
{
    if (on && !c.oversampled) {
        c.upFilter.reset();
        c.downFilter.reset();
    }
}

// Rate multiplier m of a gain loop.
inline int RateMultiplier(bool oversampled, int oversampleFactor)
{
    return oversampled ? oversampleFactor : 1;
}

// The block processing at the base rate: the analogue stage (kSaturation), then the
// anti-denormal offset and the gain loop. The same bits as one pass per step.
template <bool kSaturation, class Compressor> void ProcessBaseRate(Compressor& c, double* frames, int nFrames)
{
    typename Compressor::GainLoop gainLoop(c);
    const __m128d offset = _mm_set1_pd(kAntiDenormal);
    auto gainStep = [&](double* frame) {
        _mm_storeu_pd(frame, gainLoop.tick(_mm_add_pd(_mm_loadu_pd(frame), offset)));
    };
    if constexpr (kSaturation && Compressor::GainLoop::kFeedback) {
        // Each frame of the gain loop waits on the gain of the frame before. One loop runs the
        // analogue stage kLead frames ahead of it, so that stage's work, which shares no data
        // with the gain loop's frame of the same iteration, fills that latency. A few frames
        // make the two independent; the first kLead frames of the analogue stage and the last
        // of the gain loop run alone, which in a small block would be most of it.
        constexpr int kLead = 4;
        analogue_block::Stepper analogue(c.analogue);
        auto analogueStep = [&](double* frame) { _mm_storeu_pd(frame, analogue.tick(_mm_loadu_pd(frame))); };
        const int lead = nFrames < kLead ? nFrames : kLead;
        for (int i = 0; i < lead; ++i)
            analogueStep(frames + 2 * i);
        int i = 0;
        for (; i + lead < nFrames; ++i) {
            analogueStep(frames + 2 * (i + lead));
            gainStep(frames + 2 * i);
        }
        for (; i < nFrames; ++i)
            gainStep(frames + 2 * i);
        analogue.store();
    } else {
        if constexpr (kSaturation)
            c.analogue.Process(frames, nFrames);
        for (int i = 0; i < nFrames; ++i)
            gainStep(frames + 2 * i);
    }
    gainLoop.store(c);
}

// The block processing with the gain loop at the oversampled rate, in pieces that fit the
// oversampling buffer: the analogue stage over the block, then per piece the anti-denormal
// offset, the up-sampling into the buffer, the gain loop and the down-sampling. The same bits
// as one pass per step. Compressor::GainLoop::kFeedback tells whether the gain loop's own
// recurrence runs through the gain (the detector hears the output).
template <class Compressor> void ProcessOversampled(Compressor& c, double* frames, int nFrames)
{
    if (c.saturationOn)
        c.analogue.Process(frames, nFrames);
    const int factor = c.oversampleFactor;
    const int maxPiece = kOversampleBufferFrames / factor;
    typename Compressor::GainLoop gainLoop(c);
    for (int done = 0; done < nFrames; done += maxPiece) {
        const int piece = nFrames - done < maxPiece ? nFrames - done : maxPiece;
        double* pieceFrames = frames + 2 * done;
        for (int i = 0; i < 2 * piece; ++i)
            pieceFrames[i] += kAntiDenormal;
        Upsample(c.upFilter, pieceFrames, c.oversampleBuffer, piece, factor);
        if constexpr (Compressor::GainLoop::kFeedback) {
            // Each frame waits on the gain of the frame before, so the anti-alias filter, fused
            // in with its history in registers, runs in that latency's shadow.
            Dsp::StereoStepper<3, Dsp::DirectFormI> down(c.downFilter);
            const double* in = c.oversampleBuffer;
            for (int i = 0; i < piece; ++i) {
                _mm_storeu_pd(pieceFrames + 2 * i, down.tick(gainLoop.tick(_mm_loadu_pd(in))));
                in += 2;
                for (int z = 1; z < factor; ++z, in += 2)
                    down.tick(gainLoop.tick(_mm_loadu_pd(in)));
            }
            down.store();
        } else {
            // A feed-forward loop has work of its own to overlap: the filter runs on its own.
            double* o = c.oversampleBuffer;
            for (int i = 0; i < piece * factor; ++i)
                _mm_storeu_pd(o + 2 * i, gainLoop.tick(_mm_loadu_pd(o + 2 * i)));
            Downsample(c.downFilter, o, pieceFrames, piece * factor, factor);
        }
    }
    gainLoop.store(c);
}

// Block processing shared by the three compressor classes, in place over nFrames interleaved
// stereo frames; afterwards c.minGain holds the block's smallest gain (over every oversampled
// frame). Real-time safe: no allocation.
template <class Compressor> void ProcessBlock(Compressor& c, double* frames, int nFrames)
{
    if (c.saturationOn)
        c.analogue.SetStereo(c.stereo);
    if (c.oversampled)
        ProcessOversampled(c, frames, nFrames);
    else if (c.saturationOn)
        ProcessBaseRate<true>(c, frames, nFrames);
    else
        ProcessBaseRate<false>(c, frames, nFrames);
}

} // namespace compressor_frame
