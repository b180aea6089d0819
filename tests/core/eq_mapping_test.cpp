// The equaliser mapping: parameters 0..14 into the equaliser's targets, in single precision
// where the mapping rounds, relative to the equaliser's own rate.
#include "core_fixture.h"

#include <gtest/gtest.h>

using namespace core_test;

namespace {

// A fresh instance has both cut filters switched off, at the 20 Hz and 20000 Hz defaults noted
// beside the checks; moving either frequency just inside its end of the range is enough to turn
// that filter's flag on.
TEST(EqMapping, OnFlagsOfTheCutFilters)
{
    PlugPtr plug = MakePlug();
    EXPECT_FALSE(plug->equaliser.bandOn.highPass); // 20 Hz
    EXPECT_FALSE(plug->equaliser.bandOn.lowPass);  // 20000 Hz
    SetValue(*plug, ParamIndex::HiPassFreq, 20.1);
    SetValue(*plug, ParamIndex::LowPassFreq, 19999);
    EXPECT_TRUE(plug->equaliser.bandOn.highPass);
    EXPECT_TRUE(plug->equaliser.bandOn.lowPass);
}

// Each case sets one parameter on a fresh instance prepared at the case's rate, then compares one
// field of the equaliser's targets. The expected values are worked out in float, so exact equality
// holds only if the mapping also divides in single precision; for example, 100 Hz at 44100 must
// give exactly 100.0f / 44100.0f.
TEST(EqMapping, TargetsAtTheEqualisersRate)
{
    struct Case {
        double rate;
        int idx;
        double value;
        // A pointer to member, so one loop can read a different Targets field for each case.
        double analog_eq::Targets::*field;
        double expected;
    } cases[] = {
        {44100, ParamIndex::HiPassFreq, 100.0, &analog_eq::Targets::hpFreq, 100.0f / 44100.0f},
        {48000, ParamIndex::HiPassFreq, 100.0, &analog_eq::Targets::hpFreq, 100.0f / 48000.0f},
        {44100, ParamIndex::LowPassFreq, 12345, &analog_eq::Targets::lpFreq, 12345.0f / 44100.0f},
        {44100, ParamIndex::LowPassFreq, 12345, &analog_eq::Targets::lpFreqParam, 12345.0f / 44100.0f},
        {48000, ParamIndex::LowPassFreq, 12345, &analog_eq::Targets::lpFreq, 12345.0f / 48000.0f},
        // The shelf sits at 0.3 of "Hi Shelf Freq." and boosts 1.08 times its gain.
        {44100, ParamIndex::HiShelfFreq, 1500, &analog_eq::Targets::highShelfFreq, 450.0f / 44100.0f},
        {48000, ParamIndex::HiShelfFreq, 15000, &analog_eq::Targets::highShelfFreq, 4500.0f / 48000.0f},
        {44100, ParamIndex::HiShelfGain, 10.0, &analog_eq::Targets::highShelfGain, 10.0 * 1.08},
        // The low shelf sits at twice "Low Shelf Freq.", its gain unscaled.
        {48000, ParamIndex::LowShelfFreq, 30.0, &analog_eq::Targets::lowShelfFreq, 60.0f / 48000.0f},
        {44100, ParamIndex::LowShelfFreq, 123.4, &analog_eq::Targets::lowShelfFreq, 123.4f * 2.0f / 44100.0f},
        {48000, ParamIndex::LowShelfGain, -6.0, &analog_eq::Targets::lowShelfGain, -6.0},
        {48000, ParamIndex::LowShelfGain, -6.1, &analog_eq::Targets::lowShelfGain, double(-6.1f)},
    };
    // Each case gets a new instance, so a value set by an earlier case cannot change a later
    // result.
    for (const Case& c : cases) {
        PlugPtr plug = MakePreparedPlug(c.rate);
        SetValue(*plug, c.idx, c.value);
        EXPECT_EQ(plug->equaliser.target.*(c.field), c.expected)
            << plug->GetParam(c.idx)->Name() << " = " << c.value << " at " << c.rate;
    }
    // Besides the normalised frequency, the low-pass target also keeps the plain value in Hz.
    // Setting one parameter maps every target again, so the high shelf holds its default of 1500 ×
    // 0.3 at 48000.
    PlugPtr plug = MakePreparedPlug(48000);
    SetValue(*plug, ParamIndex::LowPassFreq, 12345);
    EXPECT_EQ(plug->equaliser.target.lpFreqHz, 12345);
    EXPECT_EQ(plug->equaliser.target.highShelfFreq, 1500.0f * 0.3f / 48000.0f) << "the default shelf, mapped again";
}

// The peaking bands get the parameters rounded to single precision, as the band setters'
// own arithmetic on a reference equaliser shows.
TEST(EqMapping, PeakingBandsTakeSinglePrecisionValues)
{
    // The four values are set on the instance. A reference equaliser at the same rate is then
    // given them as float arguments, and the other band arguments are the values the test expects
    // the untouched parameters to hold: 400 Hz, Q 0.5, 8000 Hz and gain 0.
    PlugPtr plug = MakePreparedPlug(48000);
    SetValue(*plug, ParamIndex::LowMidGain, 3.3);
    SetValue(*plug, ParamIndex::HiMidFreq, 3210);
    SetValue(*plug, ParamIndex::HiMidQ, 2.7);
    SetValue(*plug, ParamIndex::FilterGain, -7.7);

    analog_eq reference;
    reference.sampleRate = 48000;
    reference.SetLowMidBand(400.0f, 3.3f, 0.5f);
    reference.SetHighMidBand(3210.0f, 0.0f, 2.7f);
    reference.SetFilterBand(8000.0f, -7.7f, 0.5f);
    // The instance's targets and the reference's targets must match exactly, so the plug-in must
    // round to float before it calls the band setters.
    const analog_eq::Targets& t = plug->equaliser.target;
    EXPECT_EQ(t.lowMidFreq, reference.target.lowMidFreq);
    EXPECT_EQ(t.lowMidGain, reference.target.lowMidGain);
    EXPECT_EQ(t.lowMidQ, reference.target.lowMidQ);
    EXPECT_EQ(t.highMidFreq, reference.target.highMidFreq);
    EXPECT_EQ(t.highMidQ, reference.target.highMidQ);
    EXPECT_EQ(t.filterGain, reference.target.filterGain);
    EXPECT_EQ(t.filterFreq, reference.target.filterFreq);
}

// Before the first SetupProcessing call the mapping divides by 44100. Setting up at a new rate
// passes that rate to the equaliser and maps the parameters already held again, with no further
// SetValue call.
TEST(EqMapping, SampleRateSetUpMapsAgain)
{
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::HiPassFreq, 100.0);
    EXPECT_EQ(plug->equaliser.target.hpFreq, 100.0f / 44100.0f) << "44100 until the first set-up";
    plug->SetupProcessing(96000.0, 512);
    EXPECT_EQ(plug->equaliser.sampleRate, 96000);
    EXPECT_EQ(plug->equaliser.target.hpFreq, 100.0f / 96000.0f);
}

} // namespace
