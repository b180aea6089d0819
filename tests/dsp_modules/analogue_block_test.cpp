/*
 * Checks analogue_block one stage at a time. Setup designs the DC blocker, the optional bump and
 * the saturator from the rate, the bump flag and the character, and it reseeds the C random
 * generator. Process then works in place on interleaved stereo frames, with SetStereo and SetHiss
 * switching crosstalk and hiss between calls. The tests read the block's public fields to pin
 * exact coefficients, hiss registers and filter histories, and they check Crosstalk, Clip and the
 * DC blocker on their own.
 */
#include "dsp/analogue_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Builds an interleaved buffer with the same sine in both channels, where sample i has phase 2π ·
// freqHz · i / rate.
std::vector<double> Sine(int frames, double freqHz, int rate, double amplitude)
{
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i)
        buffer[2 * i] = buffer[2 * i + 1] = amplitude * std::sin(6.283185307179586 * freqHz * i / rate);
    return buffer;
}

// Compared bit for bit, so any change in how the pole is computed shows here; a0 and a1 are
// checked against that same stored pole.
TEST(AnalogueBlock, DcBlockerPoleFollowsRateInSinglePrecision)
{
    struct Row { int rate; double pole; };
    for (const Row row : {Row {44100, 0.9985762558940384}, Row {48000, 0.9986918593921428}}) {
        analogue_block block;
        block.Setup(row.rate, false, AnalogueCharacter::Light);
        EXPECT_EQ(block.dcBlocker.b1, row.pole) << row.rate;
        EXPECT_EQ(block.dcBlocker.a0, (row.pole + 1.0) * 0.5) << row.rate;
        EXPECT_EQ(block.dcBlocker.a1, (row.pole + 1.0) * -0.5) << row.rate;
        EXPECT_EQ(block.sampleRate, row.rate);
    }
}

// The input is a 0.25 offset plus a ±0.5 alternation at Nyquist. Frame 47999 is odd and must end
// near −0.5, and the even frame before it near +0.5 on its right channel.
TEST(AnalogueBlock, DcBlockerRemovesOffsetAndKeepsNyquist)
{
    analogue_block block;
    block.Setup(48000, false, AnalogueCharacter::Light);
    const int frames = 48000;
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i)
        buffer[2 * i] = buffer[2 * i + 1] = 0.25 + (i % 2 ? -0.5 : 0.5);
    block.dcBlocker.Process(buffer.data(), frames);
    // After a second the 0.25 offset is gone and the square wave at Nyquist keeps its 0.5.
    EXPECT_NEAR(buffer[2 * frames - 2], -0.5, 1e-4);
    EXPECT_NEAR(buffer[2 * frames - 3], 0.5, 1e-4);
}

// With left 0 and right 1, left gains the leak k = 5.62341e-5 and right then becomes 1 + k², so
// right is mixed from the already updated left.
TEST(AnalogueBlock, CrosstalkAndClipFigures)
{
    double frame[2] = {0.0, 1.0};
    analogue_block::Crosstalk(frame, 1);
    EXPECT_EQ(frame[0], 5.62341e-5);
    EXPECT_EQ(frame[1], 1.0 + 5.62341e-5 * 5.62341e-5);

    double samples[] = {1.0, 1.5, -1.0, -3.0, 0.999, -0.25};
    const double clipped[] = {1.0, 1.0, -1.0, -1.0, 0.999, -0.25};
    // The count 3 is frames, so all 6 samples are clamped to ±1, while 0.999 and −0.25 pass
    // unchanged.
    analogue_block::Clip(samples, 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(samples[i], clipped[i]) << i;
}

TEST(AnalogueBlock, CrosstalkRunsOnlyWithStereo)
{
    // Left silent, right loud: only the stereo block leaks into the left channel.
    for (const bool stereo : {false, true}) {
        analogue_block block;
        block.Setup(44100, false, AnalogueCharacter::Light);
        // Hiss is off so that only leaked signal can reach the left channel.
        block.SetHiss(false);
        block.SetStereo(stereo);
        std::vector<double> buffer = Sine(4410, 1000.0, 44100, 0.5);
        for (int i = 0; i < 4410; ++i)
            buffer[2 * i] = 0.0;
        block.Process(buffer.data(), 4410);
        double peakLeft = 0.0;
        for (int i = 0; i < 4410; ++i)
            peakLeft = std::max(peakLeft, std::fabs(buffer[2 * i]));
        // The mono bound is 1e-20 rather than 0 to allow for the tiny offset the block adds.
        if (stereo)
            EXPECT_NEAR(peakLeft, 0.5 * 5.62341e-5, 0.5e-5);
        else
            EXPECT_LT(peakLeft, 1e-20);
    }
}

TEST(AnalogueBlock, HissFollowsTheRegisterSequence)
{
    analogue_block block;
    // Hiss is on after Setup without any SetHiss call.
    block.Setup(44100, false, AnalogueCharacter::Light);
    std::vector<double> buffer(2 * 3, 0.0);
    block.Process(buffer.data(), 1);
    // Silence in: the frame holds the hiss (the 1e-24 offset is far below its last bit).
    EXPECT_NEAR(buffer[0], -1.2653594790026545e-08, 1e-22);
    EXPECT_EQ(buffer[0], buffer[1]);
    EXPECT_EQ(block.noiseA, 0x88888888u);
    EXPECT_EQ(block.noiseB, 0x78563411u);

    // The next block goes on from those registers.
    block.Process(buffer.data() + 2, 1);
    // The second frame's hiss is noiseScale × 1e-7 times the noiseB value that the first frame
    // left.
    EXPECT_NEAR(buffer[2], block.noiseScale * 1e-7 * 0x78563411, 1e-22);

    // With the hiss off the registers stand still and nothing is added.
    const uint32_t a = block.noiseA, b = block.noiseB;
    block.SetHiss(false);
    block.Process(buffer.data() + 4, 1);
    EXPECT_EQ(block.noiseA, a);
    EXPECT_EQ(block.noiseB, b);
    EXPECT_LT(std::fabs(buffer[4]), 1e-20);
}

TEST(AnalogueBlock, FastBumpDesignUsesParabolicSineAndCosine)
{
    analogue_block block;
    block.Setup(44100, true, AnalogueCharacter::Fet);
    ASSERT_TRUE(block.bump75);
    // The bump must match a peaking design with a = 10^(0.8/40) and alpha = s / (2 · 0.7), every
    // term divided by 1 + alpha / a. s and c are fixed, so the block's own sine and cosine must
    // reproduce them within 1e-15.
    const double s = 0.010549719427482798, c = 0.9999433006466875;
    const double a = std::pow(10.0, 0.8 / 40.0), alpha = s / (2.0 * 0.7);
    const double r = 1.0 / (1.0 + alpha / a);
    const Dsp::BiquadCoefficients& k = block.bump.stage(0);
    EXPECT_NEAR(k.b0, (1.0 + alpha * a) * r, 1e-15);
    EXPECT_NEAR(k.b1, -2.0 * c * r, 1e-15);
    EXPECT_NEAR(k.b2, (1.0 - alpha * a) * r, 1e-15);
    EXPECT_NEAR(k.a1, -2.0 * c * r, 1e-15);
    EXPECT_NEAR(k.a2, (1.0 - alpha / a) * r, 1e-15);
}

TEST(AnalogueBlock, SetupWithoutBumpStopsIt)
{
    // A block whose bump was designed and then switched off sounds like one that never had it.
    analogue_block withBumpOff, neverBump;
    withBumpOff.Setup(48000, true, AnalogueCharacter::Light);
    withBumpOff.Setup(48000, false, AnalogueCharacter::Light);
    neverBump.Setup(48000, false, AnalogueCharacter::Light);
    std::vector<double> a = Sine(2048, 75.0, 48000, 0.5), b = a;
    withBumpOff.Process(a.data(), 2048);
    neverBump.Process(b.data(), 2048);
    EXPECT_EQ(a, b);

    // This is the control: an active bump changes the same 75 Hz sine, so the equality above is
    // not vacuous.
    analogue_block bumped;
    bumped.Setup(48000, true, AnalogueCharacter::Light);
    std::vector<double> c = Sine(2048, 75.0, 48000, 0.5);
    bumped.Process(c.data(), 2048);
    EXPECT_NE(c, b);
}

// Character 7 is not one the block knows. Setup with it keeps the Opto drive 0.5 and the low-pass
// designed at 48000 Hz, even at 96000 Hz, and a known character then replaces the drive.
TEST(AnalogueBlock, UnknownCharacterKeepsTheSaturator)
{
    analogue_block block;
    block.Setup(48000, false, AnalogueCharacter::Opto);
    const Dsp::BiquadCoefficients before = block.saturator.lowPass.stage(0);
    block.Setup(96000, false, 7);
    EXPECT_EQ(block.saturator.drive, 0.5);
    EXPECT_EQ(block.saturator.lowPass.stage(0).b0, before.b0);
    EXPECT_EQ(block.saturator.lowPass.stage(0).a1, before.a1);
    block.Setup(96000, false, AnalogueCharacter::Light);
    EXPECT_EQ(block.saturator.drive, 0.005);
}

// Setup clears the crosstalk flag that SetStereo set and seeds rand from time(nullptr). Two Setups
// within one second therefore give the same next draw, and the check is skipped if the second
// changed.
TEST(AnalogueBlock, SetupClearsCrosstalkAndReseedsFromTheClock)
{
    analogue_block block;
    block.SetStereo(true);
    const std::time_t before = std::time(nullptr);
    block.Setup(44100, false, AnalogueCharacter::Light);
    const int first = std::rand();
    block.Setup(44100, false, AnalogueCharacter::Light);
    const int second = std::rand();
    if (std::time(nullptr) != before)
        GTEST_SKIP() << "the clock passed a second boundary";
    EXPECT_FALSE(block.crosstalk);
    EXPECT_EQ(first, second);

    // Two draws follow the reseed.
    std::srand(static_cast<unsigned>(before));
    std::rand();
    std::rand();
    EXPECT_EQ(std::rand(), first);
}

TEST(AnalogueBlock, EmptyBlockChangesNothing)
{
    analogue_block block;
    block.Setup(44100, true, AnalogueCharacter::Fet);
    block.SetStereo(true);
    std::vector<double> buffer = Sine(64, 440.0, 44100, 0.5);
    block.Process(buffer.data(), 64);
    // The copy keeps every filter state, so it serves first as a snapshot and then as a twin that
    // must give the same next block.
    const analogue_block after = block;
    double frame[2] = {0.3, -0.7};
    block.Process(frame, 0);
    EXPECT_EQ(frame[0], 0.3);
    EXPECT_EQ(frame[1], -0.7);
    EXPECT_EQ(block.noiseA, after.noiseA);
    EXPECT_EQ(block.noiseB, after.noiseB);
    EXPECT_EQ(block.dcBlocker.x1[0], after.dcBlocker.x1[0]);
    EXPECT_EQ(block.dcBlocker.y1[1], after.dcBlocker.y1[1]);
    // The filter histories are unchanged too: both go on to give the same next block.
    analogue_block copy = after;
    std::vector<double> x = Sine(64, 440.0, 44100, 0.5), y = x;
    block.Process(x.data(), 64);
    copy.Process(y.data(), 64);
    EXPECT_EQ(x, y);
}

} // namespace
