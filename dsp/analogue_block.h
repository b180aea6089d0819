// Analogue colouring stage held by the equaliser and every compressor: anti-denormal
// offset, channel crosstalk, optional 75 Hz bump, harmonic saturator, hard clip at +-1,
// 10 Hz DC blocker and a -140 dBFS hiss, run in place over the stereo work buffer.
#pragma once

#include "dsp/saturator.h"
#include "platform/filters/Dsp.h"

#include <cstdint>
#include <emmintrin.h>
#include <limits>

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

    // The blocker one stereo frame at a time (lane 0 left, lane 1 right), both channels in one
    // register with the operations of the scalar formula; the history stays in locals until
    // store().
    //
    // Fed a constant, the output decays geometrically into the subnormal range (after about 11
    // s at 48 kHz) and settles where b1 * y1 rounds back to y1; from then on every frame would
    // pay for subnormal arithmetic. That resting state's result is known exactly: with x equal
    // to x1 and a1 = -a0, a0*x + a1*x1 is a zero, and a zero plus b1 * y1 = y1 is y1. So while
    // the input repeats, the resting output is returned as it is, and the first frame that
    // differs goes back to the formula.
    class Stepper {
    public:
        explicit Stepper(DcBlocker& d)
            : dc_(d)
            , a0_(_mm_set1_pd(d.a0))
            , a1_(_mm_set1_pd(d.a1))
            , b1_(_mm_set1_pd(d.b1))
            , x1_(_mm_loadu_pd(d.x1))
            , y1_(_mm_loadu_pd(d.y1))
            , resting_(d.a1 == -d.a0 && IsRestingOutput(b1_, y1_))
        {
        }
        __m128d tick(__m128d x)
        {
            if (resting_) {
                // x equal to x1, and finite (x - x is 0 only then), in both lanes.
                const __m128d repeated
                    = _mm_and_pd(_mm_cmpeq_pd(x, x1_), _mm_cmpeq_pd(_mm_sub_pd(x, x), _mm_setzero_pd()));
                if (_mm_movemask_pd(repeated) == 3) {
                    x1_ = x;
                    return y1_;
                }
                resting_ = false;
            }
            y1_ = _mm_add_pd(_mm_add_pd(_mm_mul_pd(a0_, x), _mm_mul_pd(a1_, x1_)), _mm_mul_pd(b1_, y1_));
            x1_ = x;
            return y1_;
        }
        void store()
        {
            _mm_storeu_pd(dc_.x1, x1_);
            _mm_storeu_pd(dc_.y1, y1_);
        }
        // The output rests: subnormal in both lanes, and the same frame after frame.
        bool resting() const { return resting_; }

    private:
        // Both lanes subnormal and b1 * y1 == y1.
        static bool IsRestingOutput(__m128d b1, __m128d y1)
        {
            const __m128d magnitude = _mm_and_pd(y1, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
            const __m128d subnormal = _mm_and_pd(_mm_cmpgt_pd(magnitude, _mm_setzero_pd()),
                _mm_cmplt_pd(magnitude, _mm_set1_pd(std::numeric_limits<double>::min())));
            return _mm_movemask_pd(_mm_and_pd(subnormal, _mm_cmpeq_pd(_mm_mul_pd(b1, y1), y1))) == 3;
        }

        DcBlocker& dc_;
        __m128d a0_, a1_, b1_, x1_, y1_;
        bool resting_;
    };
};

// The analogue stage's per-frame steps, both channels of a frame in one register (lane 0
// left, lane 1 right), each lane with the operations of the scalar formula.
namespace analogue_frame {
constexpr double kAntiDenormal = 1e-24;
constexpr double kCrosstalk = 5.62341e-5; // -85 dB
constexpr double kHissLevel = 1e-7; // -140 dBFS peak

// Right into left first: L = R*k + L; then the new left into right: R = L*k + R.
inline __m128d CrosstalkFrame(__m128d v)
{
    const __m128d k = _mm_set1_pd(kCrosstalk);
    const __m128d left = _mm_add_sd(_mm_mul_sd(_mm_shuffle_pd(v, v, 1), k), v);
    const __m128d right = _mm_add_pd(_mm_mul_pd(_mm_unpacklo_pd(left, left), k), v);
    return _mm_move_sd(right, left);
}

// x >= 1 gives 1, else x <= -1 gives -1, else x. max(a, b) is a > b ? a : b and min(a, b) is
// a < b ? a : b, so a NaN passes as in the scalar form.
inline __m128d ClipFrame(__m128d v)
{
    return _mm_min_pd(_mm_set1_pd(1.0), _mm_max_pd(_mm_set1_pd(-1.0), v));
}

// One frame of hiss, scale times the signed value of b, advancing the noise registers:
// a ^= b, then b = a + b (modulo 2^32).
inline double NextHiss(uint32_t& a, uint32_t& b, double scale)
{
    a ^= b;
    const int32_t noise = static_cast<int32_t>(b);
    b = a + b;
    return scale * noise;
}
// y + h for the DC blocker's output y and a hiss value h. While the blocker rests its output is
// subnormal, and a nonzero h, at least 2^-31 * 1e-7 in magnitude, exceeds it by far more than
// 2^53, so y + h rounds to h exactly: taking h skips an add with a subnormal operand.
inline __m128d AddHiss(__m128d y, double h, bool resting)
{
    if (resting && h != 0.0)
        return _mm_set1_pd(h);
    return _mm_add_pd(y, _mm_set1_pd(h));
}
} // namespace analogue_frame

// Setup and Process run under the plug-in's per-instance lock; the block takes no lock of its
// own. Setup reseeds the C library's generator (srand(time)) and draws from it twice, which
// moves the sequence the compressors take their right-channel offsets from.
class analogue_block {
public:
    // Not real-time. Keeps every filter history (DC blocker, bump, saturator).
    void Setup(int sampleRate, bool bump75, int character);

    // Starts the stage from rest: clears the DC blocker's, the bump's and the saturator's
    // histories. Real-time safe.
    void Reset();

    // Real-time safe: no allocation. The steps run fused, frame by frame, in two passes per
    // piece of the block, with every filter's history in registers; the samples are those of
    // one pass per step. nFrames 0 changes nothing.
    void Process(double* buffer, int nFrames);

    // Two steps of Process on their own, in place over nFrames frames: each channel takes
    // -85 dB of the other (right into left first, then the new left into right), and the
    // hard clip at +-1.0.
    static void Crosstalk(double* buffer, int nFrames);
    static void Clip(double* buffer, int nFrames);

    // The whole stage one stereo frame at a time (lane 0 left, lane 1 right), for an owner that
    // interleaves it with work of its own: every history, the noise registers and the switches
    // (as they stand at construction) stay in locals until store(). Frames stepped give the
    // same bits as Process over them.
    class Stepper {
    public:
        explicit Stepper(analogue_block& block)
            : block_(block)
            , bump_(block.bump)
            , harmonics_(block.saturator)
            , dc_(block.dcBlocker)
            , hissScale_(block.noiseScale * analogue_frame::kHissLevel)
            , noiseA_(block.noiseA)
            , noiseB_(block.noiseB)
            , crosstalk_(block.crosstalk)
            , bumpOn_(block.bump75)
            , hiss_(block.hiss)
        {
        }

        [[gnu::always_inline]] __m128d tick(__m128d v)
        {
            using namespace analogue_frame;
            v = _mm_add_pd(v, _mm_set1_pd(kAntiDenormal));
            if (crosstalk_)
                v = CrosstalkFrame(v);
            if (bumpOn_)
                v = bump_.tick(v);
            v = dc_.tick(ClipFrame(harmonics_.tick(v)));
            if (hiss_)
                v = AddHiss(v, NextHiss(noiseA_, noiseB_, hissScale_), dc_.resting());
            return v;
        }

        void store()
        {
            if (bumpOn_)
                bump_.store();
            harmonics_.store();
            dc_.store();
            block_.noiseA = noiseA_;
            block_.noiseB = noiseB_;
        }

    private:
        analogue_block& block_;
        Dsp::StereoStepper<1, Dsp::DirectFormII> bump_;
        saturator::Stepper harmonics_;
        DcBlocker::Stepper dc_;
        double hissScale_;
        uint32_t noiseA_, noiseB_;
        bool crosstalk_, bumpOn_, hiss_;
    };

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
