#include "dsp/Expander.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(Expander, CoefficientsFollowRateInSinglePrecision)
{
    struct Row { int rate; double pole, gain, attack1ms, release100ms; };
    const Row rows[] = {
        {44100, 0.9982746827854374, 0.001725317214562594, 0.9775794264096515, 0.9997732683378947},
        {48000, 0.9984147535312605, 0.0015852464687394763, 0.979382182952788, 0.9997916883665486},
    };
    for (const Row& row : rows) {
        Expander e;
        e.SetSampleRate(row.rate);
        EXPECT_EQ(e.sampleRate, row.rate);
        EXPECT_EQ(e.smootherPole, row.pole) << row.rate;
        EXPECT_EQ(e.smootherGain, row.gain) << row.rate;
        EXPECT_EQ(e.attackCoef, row.attack1ms) << row.rate;
        EXPECT_EQ(e.releaseCoef, row.release100ms) << row.rate;
        EXPECT_EQ(Expander::TimeCoefficient(1.0f, row.rate), row.attack1ms);
    }
}

TEST(Expander, SteadyGainOfAConstantLevel)
{
    // A constant level settles the envelope on that level; below the threshold the gain is
    // (r/ratio + e) / (ratio*r + e) with r = threshold - e, reaching 1/ratio^2 at silence.
    struct Row { double threshold, ratio, level, gain; };
    const Row rows[] = {
        {1.0, 1.0, 0.1, 1.0},         // ratio 1: no expansion at any level
        {0.1, 4.0, 0.5, 1.0},         // above the threshold
        {0.5, 4.0, 0.25, 0.25},       // (0.0625 + 0.25) / (1 + 0.25)
        {0.01, 20.0, 0.0, 1.0 / 400}, // silence: 1 / ratio^2
    };
    for (const Row& row : rows) {
        Expander e;
        e.SetSampleRate(48000);
        e.threshold = row.threshold;
        e.ratio = row.ratio;
        std::vector<double> buffer(2 * 48000);
        for (double& x : buffer)
            x = row.level;
        for (int b = 0; b < 5; ++b) {
            for (double& x : buffer)
                x = row.level;
            e.Process(buffer.data(), 48000);
        }
        EXPECT_NEAR(e.gain, row.gain, 1e-9) << row.threshold << " " << row.ratio << " " << row.level;
        EXPECT_NEAR(buffer.back(), row.level * row.gain, 1e-9);
    }
}

TEST(Expander, EnvelopeAttacksFastAndReleasesSlowly)
{
    // 50 ms after a step of a constant level, the detector (12.12 Hz mean square) has covered
    // about 99 % of a rise and 85 % of a fall; the envelope keeps up with the rise through its
    // 1 ms attack and lags the fall through its 100 ms release.
    const int rate = 48000, frames = rate / 20;
    Expander e;
    e.SetSampleRate(rate);
    std::vector<double> buffer(2 * frames, 0.5);
    e.Process(buffer.data(), frames);
    EXPECT_GT(e.envelope, 0.97 * 0.5);
    std::fill(buffer.begin(), buffer.end(), 0.0);
    e.Process(buffer.data(), frames);
    EXPECT_GT(e.envelope, 0.3 * 0.5);
    EXPECT_LT(std::sqrt(e.meanSquare), 0.2 * 0.5);
}

TEST(Expander, AntiPhaseFramesAreSilenceToTheDetector)
{
    Expander e;
    e.SetSampleRate(44100);
    e.threshold = 0.5;
    e.ratio = 4.0;
    std::vector<double> buffer(2 * 44100);
    for (int i = 0; i < 44100; ++i) {
        buffer[2 * i] = 0.9 * std::sin(0.05 * i);
        buffer[2 * i + 1] = -buffer[2 * i];
    }
    e.Process(buffer.data(), 44100);
    EXPECT_EQ(e.envelope, 0.0);
    EXPECT_EQ(e.gain, 1.0 / 16.0);
}

TEST(Expander, GainAppliesFromTheNextFrame)
{
    Expander e;
    e.SetSampleRate(44100);
    e.threshold = 0.5;
    e.ratio = 4.0;
    e.gain = 0.5;
    // The first frame takes the gain left by the last one; block boundaries change nothing.
    std::vector<double> input(2 * 300);
    for (int i = 0; i < 300; ++i)
        input[2 * i] = input[2 * i + 1] = 0.3 * std::sin(0.07 * i);
    Expander split = e;
    std::vector<double> whole = input, pieces = input;
    e.Process(whole.data(), 300);
    EXPECT_EQ(whole[0], input[0] * 0.5);
    EXPECT_EQ(whole[1], input[1] * 0.5);
    split.Process(pieces.data(), 100);
    split.Process(pieces.data() + 200, 200);
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(e.gain, split.gain);
}

} // namespace
