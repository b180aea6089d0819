// The "FET" dynamics type: feedback compressor whose detector follows its own output scaled by
// drive and ratio, with very short attack, short release and a fixed rational gain curve.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"
#include "dsp/feedback_gain_curve.h"

#include <cmath>
#include <cstdint>
#include <emmintrin.h>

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
        static constexpr bool kFeedback = true;

        explicit GainLoop(const VintageFETCompressor& c)
            // The right channel's offset applies only with the analogue colouring of a stereo
            // signal.
            : rightOffset_((c.saturationOn && c.stereo) ? c.rightGainOffset : 0.0)
            , k_(c.drive * c.ratioNorm * kDetectorScale)
            // (1 - c) is taken from the same coefficient as c; selecting both keeps the
            // subtraction off the feedback path without changing a bit.
            , attack_(c.attackCoef)
            , oneMinusAttack_(1.0 - c.attackCoef)
            , release_(c.releaseCoef)
            , oneMinusRelease_(1.0 - c.releaseCoef)
            , g_(c.gain)
            , env_(c.envelope)
        {
        }

        __m128d tick(__m128d frame)
        {
            const double l = g_ * _mm_cvtsd_f64(frame);
            const double r = (rightOffset_ + g_) * _mm_cvtsd_f64(_mm_unpackhi_pd(frame, frame));

            // Detector on the output just written (feedback).
            double d = std::fabs(k_ * (l + r));
            if (d < kDetectorFloor)
                d = 0.0;

            // In silence (d = 0) the envelope decays by the release coefficient, into the
            // subnormal range and down to where release * env rounds back to env; there the
            // step's result, a zero plus env, is env itself, and the subnormal arithmetic is
            // skipped.
            if (!(d == 0.0 && envResting_)) {
                const bool rising = d > env_;
                const double c = rising ? attack_ : release_;
                const double oneMinusC = rising ? oneMinusAttack_ : oneMinusRelease_;
                const double next = oneMinusC * d + c * env_;
                envResting_ = d == 0.0 && next == env_ && next != 0.0;
                env_ = next;
            }

            // Below 2^-28 the curve's h is below 2^-55 and 1 - h rounds to exactly 1, so the
            // curve (whose products underflow there) need not run.
            g_ = env_ < kNegligibleEnvelope && env_ > -kNegligibleEnvelope
                ? 1.0
                : 1.0 - FeedbackGainReduction(env_ * env_ * 2.0);
            if (g_ < smallest_)
                smallest_ = g_;
            return _mm_set_pd(r, l);
        }

        void store(VintageFETCompressor& c) const
        {
            c.gain = g_;
            c.envelope = env_;
            c.minGain = smallest_;
        }

    private:
        double rightOffset_, k_;
        double attack_, oneMinusAttack_, release_, oneMinusRelease_;
        static constexpr double kNegligibleEnvelope = 0x1p-28;

        double g_, env_;
        double smallest_ = 1.0;
        bool envResting_ = false; // the last silent step left env unchanged
    };

    static constexpr double kDetectorScale = 400.0;
    static constexpr double kDetectorFloor = 0.0562341; // -25 dB: quieter values count as silence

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
