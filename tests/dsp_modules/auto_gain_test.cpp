#include "dsp/AutoGainDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A tracker as the plug-in leaves it after its set-up and the handler's reset.
AutoGainDetector ResetTracker(int rate, double mode)
{
    AutoGainDetector d;
    d.targetDb = -18.0;
    d.mode = mode;
    d.maxLevelDb = -60.0;
    d.SetSampleRate(rate);
    d.gateDb = -60.0;
    d.gain = 0.0;
    d.envelope = 0.0;
    d.maxLevelDb = -100.0;
    d.targetGain = 1.0;
    return d;
}

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

TEST(AutoGainDetector, TargetBringsTheLoudestLevelToMinus18CappedAt15)
{
    // Peak measure, a constant block: its level is its value.
    struct Row { double levelDb, targetDb; };
    const Row rows[] = {
        {-30.0, 12.0},
        {-10.0, -8.0},
        {4.0, -14.0},   // magnitudes: 4 - 18
        {-40.0, 15.0},  // +22 dB asked, capped
        {-18.0, 0.0},
    };
    for (const Row& row : rows) {
        AutoGainDetector d = ResetTracker(48000, 0.0);
        std::vector<double> block(480, DbToGain(row.levelDb));
        d.Measure(480, block.data());
        EXPECT_NEAR(d.maxLevelDb, row.levelDb, 1e-9);
        EXPECT_NEAR(d.targetGain / DbToGain(row.targetDb), 1.0, 1e-12) << row.levelDb;
    }
}

TEST(AutoGainDetector, OnlyALouderBlockAboveTheGateMovesTheTarget)
{
    AutoGainDetector d = ResetTracker(48000, 0.0);
    std::vector<double> loud(480, DbToGain(-30.0)), quiet(480, DbToGain(-40.0)), silent(480, 0.0);
    d.Measure(480, loud.data());
    const double target = d.targetGain;
    d.Measure(480, quiet.data());
    EXPECT_EQ(d.targetGain, target);
    EXPECT_NEAR(d.maxLevelDb, -30.0, 1e-9);

    // Silence: level -inf; the target stays while the gain keeps moving toward it.
    const double gainBefore = d.gain;
    EXPECT_GT(d.Measure(480, silent.data()), gainBefore);
    EXPECT_EQ(d.targetGain, target);

    // Above the maximum but with its peak at the gate: refused.
    AutoGainDetector gated = ResetTracker(48000, 0.0);
    gated.maxLevelDb = -70.0;
    std::vector<double> atGate(480, DbToGain(-60.0) * 0.999);
    gated.Measure(480, atGate.data());
    EXPECT_EQ(gated.maxLevelDb, -70.0);
    EXPECT_EQ(gated.targetGain, 1.0);
}

TEST(AutoGainDetector, GainRisesInOneSecondAndFallsInTenMilliseconds)
{
    const int rate = 48000;
    AutoGainDetector d = ResetTracker(rate, 0.0);
    std::vector<double> block(rate / 100, DbToGain(-30.0));
    double gain = 0.0;
    for (int b = 0; b < 100; ++b)
        gain = d.Measure(rate / 100, block.data());
    const double target = DbToGain(12.0);
    EXPECT_NEAR(gain / target, 1.0 - std::exp(-1.0), 1e-6);

    // A louder block lowers the target; 10 ms later the gain has covered 1 - 1/e of the way.
    std::vector<double> loud(rate / 100, DbToGain(-6.0));
    const double newTarget = DbToGain(-12.0);
    const double after = d.Measure(rate / 100, loud.data());
    EXPECT_NEAR((gain - after) / (gain - newTarget), 1.0 - std::exp(-1.0), 1e-6);
}

TEST(AutoGainDetector, BlockLevelByMode)
{
    // A steady sine of amplitude a: RMS a/sqrt(2), envelope about k * 2/pi * a, and the peak
    // of its samples (a 1 kHz sine at 48 kHz is not sampled at its crest) just under a.
    const int rate = 48000, n = 480;
    const double a = DbToGain(-20.0);
    struct Row { double mode, levelOverAmplitude, tolerance; };
    const Row rows[] = {{1.0, 1.0 / std::sqrt(2.0), 1e-9}, {2.0, 0.9974, 0.01}, {0.0, 1.0, 1e-3}};
    for (const Row& row : rows) {
        AutoGainDetector d = ResetTracker(rate, row.mode);
        std::vector<double> block(n);
        for (int b = 0; b < 300; ++b) {
            for (int i = 0; i < n; ++i)
                block[i] = a * std::sin(6.283185307179586 * 1000.0 * (b * n + i) / rate + 0.25);
            d.Measure(n, block.data());
        }
        EXPECT_NEAR(std::pow(10.0, d.maxLevelDb / 20.0) / a, row.levelOverAmplitude, row.tolerance) << row.mode;
    }
}

TEST(AutoGainDetector, SetSampleRateSkipsAnUnchangedRate)
{
    AutoGainDetector d;
    d.SetSampleRate(44100);
    EXPECT_EQ(d.riseCoef, std::exp(-1.0 / 44100.0));
    EXPECT_EQ(d.fallCoef, std::exp(-1.0 / 441.0));
    d.riseCoef = 0.5;
    d.SetSampleRate(44100);
    EXPECT_EQ(d.riseCoef, 0.5);
    d.SetSampleRate(48000);
    EXPECT_EQ(d.riseCoef, std::exp(-1.0 / 48000.0));
}

TEST(AutoGainDetector, EmptyBlockChangesNothing)
{
    AutoGainDetector d = ResetTracker(48000, 2.0);
    d.gain = 0.7;
    d.envelope = 0.3;
    EXPECT_EQ(d.Measure(0, nullptr), 0.7);
    EXPECT_EQ(d.envelope, 0.3);
    EXPECT_EQ(d.maxLevelDb, -100.0);
}

} // namespace
