// The "VCA" dynamics type: feed-forward compressor with an RMS detector on the mid signal of
// its input, an attack/release envelope and a hard-knee gain computer on linear amplitudes.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"

#include <cmath>
#include <cstdint>
#include <emmintrin.h>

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
    // Switches the gain loop between the base rate and oversampleFactor times it; switched on,
    // the anti-alias filters start from rest.
    void SetOversampling(bool on);

    // nFrames interleaved stereo frames in place; minGain then holds the block's smallest gain.
    void Process(double* frames, int nFrames);
    // Starts from rest, as after construction: gain, envelope and detector, the anti-alias
    // filters and the analogue stage cleared. Real-time safe.
    void Reset();
    virtual void SetStereo(bool on) { stereo = on; }

    // The gain loop over count frames at the loop's rate; the gain computed from frame i
    // applies to frame i + 1.
    void ApplyCompression(double* frames, int count);

    // The gain loop one frame at a time (lane 0 left, lane 1 right), with its state in locals
    // until store(): ApplyCompression is this over its frames, and the block processing runs it
    // fused with the analogue stage and the oversampling filters.
    class GainLoop {
    public:
        static constexpr bool kFeedback = false;

        explicit GainLoop(const VCACompressor& c)
            // The right channel's offset applies only with the analogue colouring of a stereo
            // signal.
            : rightOffset_((c.saturationOn && c.stereo) ? c.rightGainOffset : 0.0)
            , c_(c.rmsCoef)
            , oneMinusC_(1.0 - c.rmsCoef)
            // (1 - k) is taken from the same coefficient as k; selecting both keeps the
            // subtraction off the loop's critical path without changing a bit.
            , attack_(c.attackCoef)
            , oneMinusAttack_(1.0 - c.attackCoef)
            , release_(c.releaseCoef)
            , oneMinusRelease_(1.0 - c.releaseCoef)
            , t_(c.threshold)
            , ratio_(c.ratio)
            , g_(c.gain)
            , env_(c.envelope)
            , ms_(c.meanSquare)
        {
        }

        __m128d tick(__m128d frame)
        {
            const double l = _mm_cvtsd_f64(frame);
            const double rt = _mm_cvtsd_f64(_mm_unpackhi_pd(frame, frame));
            const __m128d out = _mm_set_pd(rt * (g_ + rightOffset_), l * g_);

            // Detector on the incoming frame (feed-forward).
            const double x = std::fabs((rt + l) * 0.5);
            ms_ = x * x * oneMinusC_ + c_ * ms_;
            const double rms = std::sqrt(ms_);

            const bool rising = rms > env_;
            const double k = rising ? attack_ : release_;
            const double oneMinusK = rising ? oneMinusAttack_ : oneMinusRelease_;
            env_ = oneMinusK * rms + k * env_;

            double over = env_ - t_;
            if (!(over > 0.0))
                over = 0.0;
            g_ = (over / ratio_ + t_) / (t_ + over);
            if (g_ < smallest_)
                smallest_ = g_;
            return out;
        }

        void store(VCACompressor& c) const
        {
            c.gain = g_;
            c.envelope = env_;
            c.meanSquare = ms_;
            c.minGain = smallest_;
        }

    private:
        double rightOffset_, c_, oneMinusC_;
        double attack_, oneMinusAttack_, release_, oneMinusRelease_;
        double t_, ratio_;
        double g_, env_, ms_;
        double smallest_ = 1.0;
    };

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
