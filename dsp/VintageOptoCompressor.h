// The "OPTO" dynamics type: feedback compressor with fixed timing. Its detector hears its own
// output through a 1 kHz high shelf; the envelope attacks in 10 ms and releases in two stages
// (60 ms, then 600 ms once it has fallen by a tenth); a fixed rational curve gives the gain.
#pragma once

#include "dsp/analogue_block.h"
#include "dsp/compressor_frame.h"
#include "dsp/feedback_gain_curve.h"
#include "platform/filters/Dsp.h"

#include <cmath>
#include <cstdint>
#include <emmintrin.h>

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
    // detector shelf for the new rate and keeps its history; switched on, the anti-alias
    // filters start from rest.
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

    // The gain loop one frame at a time (lane 0 left, lane 1 right), with its state and the
    // detector shelf's history in locals until store(): ApplyCompression is this over its
    // frames, and the block processing runs it fused with the analogue stage and the
    // oversampling filters.
    class GainLoop {
    public:
        static constexpr bool kFeedback = true;

        explicit GainLoop(VintageOptoCompressor& c)
            // The right channel's offset applies only with the analogue colouring of a stereo
            // signal.
            : rightOffset_((c.saturationOn && c.stereo) ? c.rightGainOffset : 0.0)
            , k_(c.drive * kDetectorScale)
            // (1 - c) is taken from the same coefficient as c; selecting both keeps the
            // subtraction off the feedback path without changing a bit.
            , attack_(c.attackCoef)
            , oneMinusAttack_(1.0 - c.attackCoef)
            , fastRelease_(c.fastReleaseCoef)
            , oneMinusFastRelease_(1.0 - c.fastReleaseCoef)
            , slowRelease_(c.slowReleaseCoef)
            , oneMinusSlowRelease_(1.0 - c.slowReleaseCoef)
            , shelf_(c.detectorShelf)
            , g_(c.gain)
            , env_(c.envelope)
            , knee_(c.releaseKnee)
            , attacking_(c.attacking)
        {
        }

        __m128d tick(__m128d frame)
        {
            const double l = _mm_cvtsd_f64(frame) * g_;
            const double r = (rightOffset_ + g_) * _mm_cvtsd_f64(_mm_unpackhi_pd(frame, frame));

            // Detector on the output just written (feedback), through the high shelf.
            const double d = std::fabs(shelf_.tick(l + r) * k_);

            double c, oneMinusC;
            if (d > env_) {
                c = attack_;
                oneMinusC = oneMinusAttack_;
                attacking_ = true;
            } else {
                if (attacking_)
                    knee_ = env_ * kKneeFraction;
                const bool fast = env_ > knee_;
                c = fast ? fastRelease_ : slowRelease_;
                oneMinusC = fast ? oneMinusFastRelease_ : oneMinusSlowRelease_;
                attacking_ = false;
            }
            env_ = oneMinusC * d + c * env_;

            g_ = 1.0 - FeedbackGainReduction(env_);
            if (g_ < smallest_)
                smallest_ = g_;
            return _mm_set_pd(r, l);
        }

        void store(VintageOptoCompressor& c)
        {
            shelf_.store();
            c.gain = g_;
            c.envelope = env_;
            c.releaseKnee = knee_;
            c.attacking = attacking_;
            c.minGain = smallest_;
        }

    private:
        double rightOffset_, k_;
        double attack_, oneMinusAttack_, fastRelease_, oneMinusFastRelease_, slowRelease_,
            oneMinusSlowRelease_;
        Dsp::MonoStepper<1, Dsp::DirectFormI> shelf_;
        double g_, env_, knee_;
        bool attacking_;
        double smallest_ = 1.0;
    };

    static constexpr double kDetectorScale = 450.0;
    static constexpr double kKneeFraction = 0.9; // the release slows down after a fall of a tenth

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
