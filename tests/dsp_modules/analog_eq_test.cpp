#include "dsp/analog_eq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::vector<double> Noise(int frames)
{
    std::vector<double> buffer(2 * frames);
    unsigned state = 12345u;
    for (double& x : buffer) {
        state = state * 1664525u + 1013904223u;
        x = (static_cast<double>(state >> 8) / 16777216.0 - 0.5) * 0.5;
    }
    return buffer;
}

// Targets as the parameter mapping leaves them at its defaults: every gain 0, the high-pass
// at 20 Hz and the low-pass at 20 kHz, both switched off.
analog_eq DefaultEq(int rate)
{
    analog_eq eq;
    eq.sampleRate = rate;
    const float r = static_cast<float>(rate);
    eq.bandOn.highPass = false;
    eq.target.hpFreq = 20.0f / r;
    eq.bandOn.lowPass = false;
    eq.target.lpFreqHz = 20000;
    eq.target.lpFreq = eq.target.lpFreqParam = 20000.0f / r;
    eq.target.highShelfFreq = 450.0f / r;
    eq.target.lowShelfFreq = 60.0f / r;
    eq.SetLowMidBand(400.0f, 0.0f, 0.5f);
    eq.SetHighMidBand(2000.0f, 0.0f, 0.5f);
    eq.SetFilterBand(8000.0f, 0.0f, 0.5f);
    return eq;
}

// Runs blocks until every smoother state equals its target or the block budget is spent.
void Settle(analog_eq& eq, int blockSize, int blocks)
{
    std::vector<double> silence(2 * blockSize, 0.0);
    for (int i = 0; i < blocks; ++i)
        eq.Process(silence.data(), blockSize);
}

TEST(AnalogEq, SmootherCoefficientCountsBlocks)
{
    struct Row { int rate, blockSize; double coefficient; };
    for (const Row row : {Row {44100, 512, 0.31261255530606863}, Row {48000, 480, 0.36787944117144233},
                          Row {44100, 44101, 0.0}}) {
        analog_eq eq;
        eq.sampleRate = row.rate;
        std::vector<double> buffer(2 * row.blockSize, 0.0);
        eq.Process(buffer.data(), row.blockSize);
        EXPECT_EQ(eq.lastBlockSize, row.blockSize);
        for (const analog_eq::Smoother& s : eq.smoother)
            EXPECT_EQ(s.coefficient, row.coefficient) << row.rate << "/" << row.blockSize;

        // A new rate alone leaves the coefficients until the block size changes.
        eq.sampleRate = 2 * row.rate;
        eq.Process(buffer.data(), row.blockSize);
        EXPECT_EQ(eq.smoother[0].coefficient, row.coefficient);
    }
}

TEST(AnalogEq, BandSettersScaleGainAndQ)
{
    enum Band { kLowMid, kHighMid, kFilter };
    struct Row { Band band; int rate; float freqHz, gainDb, q; double freq, gain, qTarget; };
    const Row rows[] = {
        {kFilter, 44100, 1000.0f, 8.0f, 5.0f, 0.022675737738609314, 9.0, 2.2727272510528564},
        {kLowMid, 48000, 400.0f, 3.3f, 0.5f, 0.008333333767950535, 3.341249942779541, 0.22727273404598236},
        {kHighMid, 44100, 10000.0f, -15.0f, 2.5f, 0.22675736248493195, -15.9375, 1.1363636255264282},
    };
    for (const Row& row : rows) {
        analog_eq eq;
        eq.sampleRate = row.rate;
        const double* t = nullptr;
        switch (row.band) {
        case kLowMid: eq.SetLowMidBand(row.freqHz, row.gainDb, row.q); t = &eq.target.lowMidFreq; break;
        case kHighMid: eq.SetHighMidBand(row.freqHz, row.gainDb, row.q); t = &eq.target.highMidFreq; break;
        case kFilter: eq.SetFilterBand(row.freqHz, row.gainDb, row.q); t = &eq.target.filterFreq; break;
        }
        // Each band's targets are frequency, gain and Q in a row.
        EXPECT_EQ(t[0], row.freq) << row.freqHz;
        EXPECT_EQ(t[1], row.gain) << row.freqHz;
        EXPECT_EQ(t[2], row.qTarget) << row.freqHz;
    }
}

TEST(AnalogEq, FlatSettingsLeaveTheSignalBitForBit)
{
    analog_eq eq = DefaultEq(44100);
    const std::vector<double> input = Noise(512 * 40);
    std::vector<double> buffer = input;
    for (int b = 0; b < 20; ++b)
        eq.Process(buffer.data() + 2 * 512 * b, 512);
    // Frequencies glide and the bands are designed, yet none runs while its gain state is 0.
    EXPECT_GT(eq.smoother[analog_eq::kFilterFreq].state, 0.0);
    EXPECT_NE(eq.filterBand.stage(0).a1, 0.0);

    // Moving only a band's frequency redesigns it without running it.
    const double before = eq.smoother[analog_eq::kLowMidFreq].state;
    const double a1Before = eq.lowMid.stage(0).a1;
    eq.SetLowMidBand(3000.0f, 0.0f, 0.5f);
    for (int b = 20; b < 40; ++b)
        eq.Process(buffer.data() + 2 * 512 * b, 512);
    EXPECT_GT(eq.smoother[analog_eq::kLowMidFreq].state, before);
    EXPECT_NE(eq.lowMid.stage(0).a1, a1Before);
    EXPECT_EQ(buffer, input);
}

TEST(AnalogEq, BandsSettleOnTheirVoicedGain)
{
    const int rate = 48000;
    analog_eq eq = DefaultEq(rate);
    eq.SetLowMidBand(400.0f, 6.0f, 1.0f);
    eq.SetHighMidBand(2000.0f, -9.0f, 2.0f);
    eq.SetFilterBand(8000.0f, 12.0f, 5.0f);
    eq.target.lowShelfGain = -6.0;
    eq.target.highShelfGain = -10.8;
    Settle(eq, 480, 400);

    struct Row { const Dsp::Cascade<1, 2>* filter; double freqHz, gainDb; };
    const Row rows[] = {
        {&eq.lowMid, 400.0, 6.0 * (1.0 + 1.0 / 40.0)},
        {&eq.highMid, 2000.0, -9.0 * (1.0 + 2.0 / 40.0)},
        {&eq.filterBand, 8000.0, 12.0 * 1.125},
        {&eq.lowShelf, 0.1, -6.0},
        {&eq.highShelf, 20000.0, -10.8},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.filter->responseDb(row.freqHz / rate), row.gainDb, 0.01) << row.freqHz;

    // The whole equaliser shows the bands in series: a sine at 8 kHz comes out at the sum of
    // their responses there.
    const int frames = 4800;
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i)
        buffer[2 * i] = buffer[2 * i + 1] = 0.01 * std::sin(kTwoPi * 8000.0 * i / rate);
    for (int b = 0; b < 10; ++b)
        eq.Process(buffer.data() + 2 * 480 * b, 480);
    // Six samples a cycle: compare mean squares over whole cycles rather than sampled peaks.
    double meanSquare = 0.0;
    for (int i = frames / 2; i < frames; ++i)
        meanSquare += buffer[2 * i] * buffer[2 * i];
    meanSquare /= frames / 2;
    const double f = 8000.0 / rate;
    const double expectedDb = eq.filterBand.responseDb(f) + eq.highShelf.responseDb(f) + eq.highMid.responseDb(f)
                              + eq.lowMid.responseDb(f) + eq.lowShelf.responseDb(f);
    EXPECT_NEAR(10.0 * std::log10(meanSquare / (0.01 * 0.01 / 2.0)), expectedDb, 0.05);
}

TEST(AnalogEq, ShelfSlopes)
{
    // The low shelf's slope 1.7 overshoots on both sides of its corner; the high shelf's 0.5
    // moves monotonically between 0 dB and its gain.
    const int rate = 48000;
    analog_eq eq = DefaultEq(rate);
    eq.target.lowShelfFreq = 200.0 / rate;
    eq.target.lowShelfGain = 10.0;
    eq.target.highShelfFreq = 2000.0 / rate;
    eq.target.highShelfGain = -10.0;
    Settle(eq, 48000 + 1, 1); // a block longer than a second: every quantity jumps to its target
    double lowMax = -100.0, lowMin = 100.0, highMax = -100.0, highMin = 100.0;
    for (double f = 1.0; f < 23000.0; f *= 1.01) {
        const double low = eq.lowShelf.responseDb(f / rate), high = eq.highShelf.responseDb(f / rate);
        if (f < 200.0)
            lowMax = std::max(lowMax, low);
        else
            lowMin = std::min(lowMin, low);
        highMax = std::max(highMax, high);
        highMin = std::min(highMin, high);
    }
    EXPECT_NEAR(lowMax, 10.6, 0.1);
    EXPECT_NEAR(lowMin, -0.6, 0.1);
    EXPECT_LE(highMax, 1e-9);
    EXPECT_GE(highMin, -10.0 - 1e-9);
}

TEST(AnalogEq, HighPassKeepsPolarity)
{
    // A sine well inside the pass band and one near Nyquist come out in phase with the input.
    const int rate = 44100, frames = 8820;
    for (const double freqHz : {3000.0, 21000.0}) {
        analog_eq eq = DefaultEq(rate);
        eq.bandOn.highPass = true;
        eq.target.hpFreq = 200.0f / static_cast<float>(rate);
        Settle(eq, 441, 300);
        std::vector<double> input(2 * frames);
        for (int i = 0; i < frames; ++i)
            input[2 * i] = input[2 * i + 1] = 0.5 * std::sin(kTwoPi * freqHz * i / rate);
        std::vector<double> output = input;
        for (int b = 0; b < frames / 441; ++b)
            eq.Process(output.data() + 2 * 441 * b, 441);
        double correlation = 0.0, energy = 0.0;
        for (int i = frames / 2; i < frames; ++i) {
            correlation += input[2 * i] * output[2 * i];
            energy += input[2 * i] * input[2 * i];
        }
        EXPECT_GT(correlation / energy, 0.98) << freqHz;
    }
}

TEST(AnalogEq, HighShelfBoostCapsTheLowPass)
{
    const int rate = 44100;
    analog_eq eq = DefaultEq(rate);
    eq.target.highShelfGain = 16.2; // +15 dB on the panel
    Settle(eq, 512, 400);
    EXPECT_TRUE(eq.shelfForcesLowPass);
    EXPECT_NEAR(eq.target.lpFreq * rate, 20000.0 - 16.2 / 15.0 * 4000.0, 1e-9);
    EXPECT_NEAR(eq.lowPass.responseDb(15680.0 / rate), -3.0103, 0.01);

    // Back to 0 dB: the cap rises with the decaying gain state, and the low-pass switches off
    // only when that state is exactly 0.
    eq.target.highShelfGain = 0.0;
    std::vector<double> silence(2 * 512, 0.0);
    double lastCap = eq.target.lpFreq;
    int blocks = 0;
    while (eq.smoother[analog_eq::kHighShelfGain].state != 0.0 && blocks < 5000) {
        EXPECT_TRUE(eq.shelfForcesLowPass);
        eq.Process(silence.data(), 512);
        EXPECT_GE(eq.target.lpFreq, lastCap);
        lastCap = eq.target.lpFreq;
        ++blocks;
    }
    ASSERT_LT(blocks, 5000);
    EXPECT_FALSE(eq.shelfForcesLowPass);
    EXPECT_FALSE(eq.bandOn.lowPass);
}

TEST(AnalogEq, LowPassStepsTwiceWhenTheShelfStartsBoosting)
{
    // In the block where the shelf's gain state first turns positive, the low-pass runs in its
    // own step and again under the shelf, so its cutoff takes two smoothing steps.
    const int rate = 44100;
    for (const double shelfGain : {0.0, 6.0}) {
        analog_eq eq = DefaultEq(rate);
        eq.target.lpFreqHz = 10000;
        eq.target.lpFreq = eq.target.lpFreqParam = 10000.0f / static_cast<float>(rate);
        eq.bandOn.lowPass = true;
        eq.target.highShelfGain = shelfGain;
        Settle(eq, 512, 1);
        const double c = eq.smoother[analog_eq::kLpFreq].coefficient;
        const double t = eq.target.lpFreq;
        const double oneStep = (1.0 - c) * t;
        const double expected = shelfGain > 0.0 ? (1.0 - c) * t + c * oneStep : oneStep;
        EXPECT_EQ(eq.smoother[analog_eq::kLpFreq].state, expected) << shelfGain;
    }
}

TEST(AnalogEq, AnalogueStageRunsOnlyWithSaturation)
{
    analog_eq eq = DefaultEq(44100);
    eq.analogue.Setup(44100, false, AnalogueCharacter::Light);
    eq.SetStereo(true);
    const std::vector<double> input = Noise(512);
    std::vector<double> buffer = input;
    eq.Process(buffer.data(), 512);
    EXPECT_EQ(buffer, input);
    EXPECT_FALSE(eq.analogue.crosstalk);

    eq.saturationOn = true;
    eq.Process(buffer.data(), 512);
    EXPECT_NE(buffer, input);
    EXPECT_TRUE(eq.analogue.crosstalk);
}

} // namespace

namespace {

// A stage that sat out a block starts from rest, and so does the whole equaliser after Reset:
// loud noise charges the high-pass, and after the pause silence comes out as silence.
TEST(AnalogEq, PausedStagesAndResetStartFromRest)
{
    constexpr int kBlock = 512;
    const std::vector<double> noise = Noise(kBlock);
    const struct {
        const char* pause;
        void (*begin)(analog_eq&);
        void (*end)(analog_eq&);
    } rows[] = {
        { "high-pass switched off for a block", [](analog_eq& eq) { eq.bandOn.highPass = false; },
            [](analog_eq& eq) { eq.bandOn.highPass = true; } },
        { "Reset", [](analog_eq& eq) { eq.Reset(); }, [](analog_eq&) {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pause);
        analog_eq eq = DefaultEq(48000);
        eq.bandOn.highPass = true;
        eq.target.hpFreq = 200.0f / 48000.0f;
        Settle(eq, kBlock, 50);
        for (int i = 0; i < 10; ++i) {
            std::vector<double> loud = noise;
            for (double& x : loud)
                x *= 1e6;
            eq.Process(loud.data(), kBlock);
        }
        row.begin(eq);
        std::vector<double> silence(2 * kBlock, 0.0);
        eq.Process(silence.data(), kBlock);
        row.end(eq);
        eq.Process(silence.data(), kBlock);
        for (double x : silence)
            ASSERT_EQ(x, 0.0);
    }
}

} // namespace
