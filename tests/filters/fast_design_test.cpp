// The fast peaking and high-shelf designs reproduce their published figures exactly: the parabolic
// sine and cosine, the bit-pattern square root and the resulting coefficients.
#include "filter_test_support.h"
#include "platform/filters/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Dsp::design::approximateSqrt;
using Dsp::design::parabolicSineCosine;

constexpr double kTwoPi = 6.283185307179586;

TEST(FastMath, ParabolicSineCosineFigures)
{
    struct Row {
        double freqHz, rate, s, c;
    };
    const Row rows[] = {
        { 75, 44100, 0.010549719427482798, 0.9999433006466875 }, // the analogue stage's bump
        { 1000, 44100, 0.14096158170027756, 0.9899371121176934 }, // the opto detector's shelf
    };
    for (const Row& r : rows) {
        const auto sc = parabolicSineCosine(r.freqHz / r.rate * kTwoPi);
        EXPECT_EQ(sc.s, r.s) << r.freqHz;
        EXPECT_EQ(sc.c, r.c) << r.freqHz;
    }
    // Beyond +-pi the angle wraps by a turn; near the ends the approximation stays within 1e-3.
    EXPECT_EQ(parabolicSineCosine(4.0).s, parabolicSineCosine(4.0 - kTwoPi).s);
    for (double w = -3.1; w < 3.1; w += 0.05) {
        EXPECT_NEAR(parabolicSineCosine(w).s, std::sin(w), 1.1e-3) << w;
        EXPECT_NEAR(parabolicSineCosine(w).c, std::cos(w), 1.1e-3) << w;
    }
}

TEST(FastMath, BitPatternSquareRootFigures)
{
    EXPECT_EQ(approximateSqrt(4.120483329006892), 2.030120832251723);
    EXPECT_EQ(approximateSqrt(1.4125375446227544), 1.2062687723113772); // A of +6 dB
    EXPECT_EQ(approximateSqrt(4.0), 2.0); // exact on even powers of two
}

TEST(FastHighShelf, OptoDetectorShelfCoefficients)
{
    struct Row {
        double rate;
        Dsp::BiquadCoefficients expected;
    };
    const Row rows[] = {
        { 44100,
            { 1.9036191994354599, -3.3679405126788744, 1.4885224215281683, -1.6819328776843399,
                0.7061339859690939 } },
        { 88200,
            { 1.9473690918875248, -3.6639001705850087, 1.7230779742512232, -1.8346671532408345,
                0.8412140487945735 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rate);
        Dsp::BiquadHighShelf<1, Dsp::DirectFormI> shelf;
        shelf.setPassThrough();
        shelf.setupFast(1000.0 / r.rate, 6.0, 0.5);
        const Dsp::BiquadCoefficients& c = shelf.stage(0);
        EXPECT_EQ(c.b0, r.expected.b0);
        EXPECT_EQ(c.b1, r.expected.b1);
        EXPECT_EQ(c.b2, r.expected.b2);
        EXPECT_EQ(c.a1, r.expected.a1);
        EXPECT_EQ(c.a2, r.expected.a2);
        // Whatever the approximations, 0 dB at DC and +6 dB at half the rate.
        EXPECT_NEAR(shelf.responseDb(0.0), 0.0, 1e-9);
        EXPECT_NEAR(shelf.responseDb(0.5), 6.0, 1e-9);
    }
}

TEST(FastHighShelf, DetectorSettlesToUnityGainOnDc)
{
    // Fed one sample at a time as the opto gain loop does: a steady 2 comes out as 2.
    Dsp::BiquadHighShelf<1, Dsp::DirectFormI> shelf;
    shelf.setupFast(1000.0 / 44100, 6.0, 0.5);
    double y = 0;
    for (int i = 0; i < 20000; ++i) {
        double x = 2.0;
        shelf.process(1, &x);
        y = x;
    }
    EXPECT_NEAR(y, 2.0, 1e-12);
}

TEST(FastPeak, BumpIsTheCookbookPeakWithParabolicTrig)
{
    // 75 Hz at 44100 Hz, +0.8 dB, Q 0.7, from the published s and c; r = 1 / a0 multiplied in.
    const double s = 0.010549719427482798, c = 0.9999433006466875;
    const double a = std::pow(10.0, 0.8 / 40.0), alpha = s / (2.0 * 0.7), r = 1.0 / (1.0 + alpha / a);
    Dsp::BiquadPeak<2> bump;
    bump.setPassThrough();
    bump.setupFast(75.0 / 44100, 0.8, 0.7);
    const Dsp::BiquadCoefficients& k = bump.stage(0);
    EXPECT_EQ(k.b0, (1.0 + alpha * a) * r);
    EXPECT_EQ(k.b1, (-2.0 * c) * r);
    EXPECT_EQ(k.b2, (1.0 - alpha * a) * r);
    EXPECT_EQ(k.a1, k.b1);
    EXPECT_EQ(k.a2, (1.0 - alpha / a) * r);
    // The approximate angle moves the centre only slightly: +0.8 dB near 75 Hz, 0 dB at DC.
    EXPECT_NEAR(bump.responseDb(75.0 / 44100), 0.8, 0.01);
    EXPECT_NEAR(bump.responseDb(0.0), 0.0, 1e-9);
}

} // namespace
