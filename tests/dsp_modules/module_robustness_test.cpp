// Every module before its set-up, at very low base rates, and without touching the heap.
#include "alloc_counter.h"
#include "dsp/AutoGainDetector.h"
#include "dsp/Expander.h"
#include "dsp/analog_eq.h"
#include "dsp/analogue_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Builds an interleaved stereo buffer of 2 * frames samples. The left channel is a 0.8 sine on a
// 0.1 offset, so it swings from -0.7 to 0.9. The right channel is a 0.6 sine at a faster rate with
// its sign flipped, so the detector never sees plain silence.
std::vector<double> Signal(int frames)
{
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i) {
        buffer[2 * i] = 0.8 * std::sin(0.031 * i) + 0.1;
        buffer[2 * i + 1] = -0.6 * std::sin(0.17 * i);
    }
    return buffer;
}

// Returns false at the first NaN or infinity. An empty buffer counts as finite.
bool AllFinite(const std::vector<double>& buffer)
{
    for (const double x : buffer)
        if (!std::isfinite(x))
            return false;
    return true;
}

// Every band, shelf and switch of the equaliser on, every frequency at the top of its range.
void EverythingOn(analog_eq& eq, int rate)
{
    // Target frequencies are stored as fractions of the rate: 200 Hz at 8000 gives 0.025. At 1234
    // Hz the 2000 Hz low-pass becomes about 1.62 and the 4500 Hz shelf about 3.65, both far past
    // half the rate.
    const float r = static_cast<float>(rate);
    eq.sampleRate = rate;
    eq.analogue.Setup(rate, false, AnalogueCharacter::Light);
    eq.saturationOn = true;
    eq.SetStereo(true);
    eq.bandOn.highPass = true;
    eq.target.hpFreq = 200.0f / r;
    eq.bandOn.lowPass = true;
    eq.target.lpFreqHz = 2000;
    eq.target.lpFreq = eq.target.lpFreqParam = 2000.0f / r;
    // 15000 * 0.3 = 4500 Hz, worked out in double and narrowed to float before the division.
    eq.target.highShelfFreq = static_cast<float>(15000.0f * 0.3) / r;
    eq.target.highShelfGain = 16.2;
    eq.target.lowShelfFreq = 400.0f / r;
    eq.target.lowShelfGain = 15.0;
    // 10000 Hz is the top of the mid and filter frequency ranges the plug-in defines. It already
    // lies above half the rate at 8000 Hz, and a Q of 5 is the top of the Q range.
    eq.SetLowMidBand(10000.0f, 15.0f, 5.0f);
    eq.SetHighMidBand(10000.0f, -15.0f, 0.5f);
    eq.SetFilterBand(10000.0f, 15.0f, 5.0f);
}

// The modules are default-constructed with no rate given. Only the stereo and saturation flags are
// set, and the tracker gets no set-up at all. Three blocks run, so state carried from one call
// into the next is also checked.
TEST(ModuleRobustness, ProcessBeforeSetupStaysFinite)
{
    analogue_block block;
    block.SetStereo(true);
    analog_eq eq;
    eq.saturationOn = true;
    Expander expander;
    AutoGainDetector tracker;
    for (int b = 0; b < 3; ++b) {
        std::vector<double> a = Signal(256), e = Signal(256), x = Signal(256);
        block.Process(a.data(), 256);
        eq.Process(e.data(), 256);
        expander.Process(x.data(), 256);
        EXPECT_TRUE(AllFinite(a));
        EXPECT_TRUE(AllFinite(e));
        EXPECT_TRUE(AllFinite(x));
        // Measure counts samples, not frames, so 512 covers both channels of the 256 frames in a.
        EXPECT_TRUE(std::isfinite(tracker.Measure(512, a.data())));
    }
}

// Each rate gets fresh modules, so nothing carries over from the 8000 Hz pass into the 1234 Hz
// one.
TEST(ModuleRobustness, VeryLowBaseRatesStayFinite)
{
    // The core truncates a fractional host rate, so 1234.5678 Hz reaches the modules as 1234.
    for (const int rate : {8000, 1234}) {
        analogue_block block;
        block.Setup(rate, true, AnalogueCharacter::Fet);
        block.SetStereo(true);
        analog_eq eq;
        EverythingOn(eq, rate);
        Expander expander;
        expander.SetSampleRate(rate);
        expander.threshold = 0.5;
        expander.ratio = 20.0;
        // The attack time and its matching coefficient are written together. 30 ms is the top of
        // the attack range the plug-in defines.
        expander.attackMs = 30.0f;
        expander.attackCoef = Expander::TimeCoefficient(30.0f, rate);
        AutoGainDetector tracker;
        tracker.targetDb = -18.0;
        tracker.mode = AutoGainDetector::kModeEnvelope;
        // The rate is set before gateDb, in the same order as the tracker's set-up in the
        // auto-gain tests.
        tracker.SetSampleRate(rate);
        tracker.gateDb = -60.0;
        for (int b = 0; b < 50; ++b) {
            std::vector<double> a = Signal(64), e = Signal(64), x = Signal(64);
            block.Process(a.data(), 64);
            eq.Process(e.data(), 64);
            expander.Process(x.data(), 64);
            // ASSERT stops at the first block that goes non-finite, so the rate it reports is the
            // one that failed.
            ASSERT_TRUE(AllFinite(a)) << rate;
            ASSERT_TRUE(AllFinite(e)) << rate;
            ASSERT_TRUE(AllFinite(x)) << rate;
            // The tracker reads the equaliser's output: 128 samples are both channels of the 64
            // frames.
            ASSERT_TRUE(std::isfinite(tracker.Measure(128, e.data()))) << rate;
        }
    }
}

TEST(ModuleRobustness, ProcessingAllocatesNothing)
{
    // Blocks longer than the saturator's scratch included.
    const int rate = 48000;
    analog_eq eq;
    EverythingOn(eq, rate);
    analogue_block fetStage;
    fetStage.Setup(rate, true, AnalogueCharacter::Fet);
    Expander expander;
    expander.SetSampleRate(rate);
    AutoGainDetector tracker;
    tracker.SetSampleRate(rate);
    std::vector<double> buffer = Signal(5000);

    // Only allocations made from here on are counted. Building the modules and the buffer above
    // stays outside the scope.
    tdl::test::AllocationScope scope;
    // Every module works in place on the same buffer, so each one receives the previous one's
    // output. The 5000-frame pass is longer than the saturator's scratch. Measure reads n samples,
    // which is n / 2 frames.
    for (const int n : {1, 512, 5000}) {
        eq.Process(buffer.data(), n);
        fetStage.Process(buffer.data(), n);
        expander.Process(buffer.data(), n);
        tracker.Measure(n, buffer.data());
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
