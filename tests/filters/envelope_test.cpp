// The two-channel envelope follower of the level meters, and the interleave helpers.
#include "platform/filters/Dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(EnvelopeFollower, ClosesNinetyNinePercentOfAStepInTheSetTime)
{
    // 300 ms rise, 600 ms fall at 1000 Hz: 300 samples to close 99 % of a rising step, 600 of a
    // falling one. Each channel follows its own signal; negative samples count by magnitude.
    Dsp::EnvelopeFollower<2> f;
    f.setup(1000.0, 300.0, 600.0);
    std::vector<double> rising(2 * 300);
    for (int i = 0; i < 300; ++i) {
        rising[2 * i] = 1.0;
        rising[2 * i + 1] = -0.5;
    }
    f.process(300, rising.data());
    EXPECT_NEAR(f.envelope[0], 0.99, 1e-12);
    EXPECT_NEAR(f.envelope[1], 0.495, 1e-12);

    std::vector<double> silence(2 * 600, 0.0);
    f.process(600, silence.data());
    EXPECT_NEAR(f.envelope[0], 0.99 * 0.01, 1e-12);
    EXPECT_NEAR(f.envelope[1], 0.495 * 0.01, 1e-12);
}

TEST(EnvelopeFollower, ZeroRiseTimeJumpsAndEmptyBlockChangesNothing)
{
    Dsp::EnvelopeFollower<2> f;
    f.setup(48000.0, 0.0, 1000.0);
    EXPECT_EQ(f.riseCoef, 0.0);
    const double frame[2] = { 0.25, -0.75 };
    f.process(1, frame);
    EXPECT_EQ(f.envelope[0], 0.25);
    EXPECT_EQ(f.envelope[1], 0.75);
    f.process(0, nullptr);
    EXPECT_EQ(f.envelope[0], 0.25);
}

TEST(Interleave, RoundTripAndLayout)
{
    const double left[3] = { 1, 2, 3 }, right[3] = { -1, -2, -3 };
    double frames[6] = {};
    Dsp::interleave(3, frames, left, right);
    const double expected[6] = { 1, -1, 2, -2, 3, -3 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frames[i], expected[i]);
    double l[3] = {}, r[3] = {};
    Dsp::deinterleave(3, l, r, frames);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i], left[i]);
        EXPECT_EQ(r[i], right[i]);
    }
}

} // namespace
