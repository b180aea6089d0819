#include "dsp/saturator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Saturator, PolynomialTermsInOrder)
{
    // Pass-through band limit: the copy equals the sample, so one frame shows the polynomial.
    // Terms for |x| = 0.5 at drive 0.5: 0.0625, 0.01875, 0.0078125, 0.00234375,
    // 0.0009765625, 0.0002890625, 0.0001220703125; odd orders change sign with x, even do not.
    struct Row { double x, drive, expected; };
    const double even[] = {0.0625, 0.0078125, 0.0009765625, 0.0001220703125};
    const double odd[] = {0.01875, 0.00234375, 0.0002890625};
    auto sum = [&](double x, double evenScale) {
        const double sign = x < 0 ? -1.0 : 1.0;
        double s = x;
        s = s + evenScale * even[0];
        s = s - sign * odd[0];
        s = s + evenScale * even[1];
        s = s - sign * odd[1];
        s = s + evenScale * even[2];
        s = s - sign * odd[2];
        s = s + evenScale * even[3];
        return s;
    };
    for (const Row row : {Row {0.5, 0.5, sum(0.5, 1.0)}, Row {-0.5, 0.5, sum(-0.5, 1.0)},
                          Row {0.5, 0.0, sum(0.5, 0.0)}}) {
        saturator sat;
        sat.lowPass.setPassThrough();
        sat.drive = row.drive;
        double frame[2] = {row.x, row.x};
        sat.Process(frame, 1);
        EXPECT_EQ(frame[0], row.expected) << row.x << " drive " << row.drive;
        EXPECT_EQ(frame[1], row.expected);
    }
}

TEST(Saturator, SetupDesignsBandLimitRelativeToRate)
{
    saturator sat;
    sat.Setup(0.5);
    EXPECT_EQ(sat.drive, 0.5);
    // Chebyshev I, 0.5 dB ripple, even order: -0.5 dB at DC, the ripple edge at 0.064 of the rate.
    EXPECT_NEAR(sat.lowPass.responseDb(1e-6), -0.5, 1e-6);
    EXPECT_NEAR(sat.lowPass.responseDb(0.064), -0.5, 1e-6);
    EXPECT_LT(sat.lowPass.responseDb(0.2), -30.0);
}

TEST(Saturator, EvenTermsLiftEitherPolarity)
{
    saturator sat;
    sat.Setup(0.5);
    const int frames = 48000;
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i)
        buffer[2 * i] = buffer[2 * i + 1] = 0.8 * std::sin(6.283185307179586 * 100.0 * i / 48000.0);
    sat.Process(buffer.data(), frames);
    double mean = 0.0;
    for (int i = 0; i < frames; ++i)
        mean += buffer[2 * i];
    EXPECT_GT(mean / frames, 0.01);
}

TEST(Saturator, SilenceAndEmptyBlocksStayUntouched)
{
    saturator sat;
    sat.Setup(0.5);
    std::vector<double> silence(2 * 256, 0.0);
    sat.Process(silence.data(), 256);
    EXPECT_EQ(silence, std::vector<double>(2 * 256, 0.0));
    double frame[2] = {0.4, -0.4};
    sat.Process(frame, 0);
    EXPECT_EQ(frame[0], 0.4);
    EXPECT_EQ(frame[1], -0.4);
}

TEST(Saturator, LongBlockEqualsFrameByFrame)
{
    // The filter history runs on from call to call: a long block and the same frames one at a
    // time give the same samples.
    const int frames = 3 * 1024 + 17;
    std::vector<double> input(2 * frames);
    for (int i = 0; i < frames; ++i) {
        input[2 * i] = 0.9 * std::sin(0.013 * i);
        input[2 * i + 1] = -0.7 * std::sin(0.021 * i + 1.0);
    }
    saturator whole, pieces;
    whole.Setup(0.5);
    pieces.Setup(0.5);
    std::vector<double> a = input, b = input;
    whole.Process(a.data(), frames);
    for (int i = 0; i < frames; ++i)
        pieces.Process(b.data() + 2 * i, 1);
    EXPECT_EQ(a, b);
}

} // namespace
