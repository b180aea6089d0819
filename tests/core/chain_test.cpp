// The block chain: transport check, automatic gains, input and output stages, bypass, phase
// reverse, the denormal offset, block-rate coefficients and the main meters.
#include "core_fixture.h"

#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core_test;

namespace {

// This is ln(10)/20, so exp(db * kNeperPerDb) is the linear gain of a dB value; for example, -6 dB
// gives about 0.501.
constexpr double kNeperPerDb = 0.1151292546497;

// All three module slots off: between the input stage and the output stage only phase
// reverse and the offset remain.
void SwitchSlotsOff(TarvixDuskline& plug)
{
    // Used wherever output is expected to equal input times the sign plus the 1e-24 offset
    // exactly.
    SetValue(plug, ParamIndex::EqOn, 0);
    SetValue(plug, ParamIndex::Dyn1On, 0);
    SetValue(plug, ParamIndex::Dyn2On, 0);
}

double ControlValue(TarvixDuskline& plug, int controlIdx)
{
    // Reads what the editor control at that index now holds, showing that processing-side updates
    // reach the UI.
    return plug.editor->graphics->GetControl(controlIdx)->GetValue();
}

TEST(ProcessChain, BlocksOfNoFramesTouchNothing)
{
    PlugPtr plug = MakePreparedPlug();
    SetPlaying(*plug, false);
    SetValue(*plug, ParamIndex::AutoInputGain, 1);
    StereoBlock block(4);
    block.Fill(0.5, 0.5);
    std::fill(block.outL.begin(), block.outL.end(), 7.0);
    // Both a zero and a negative frame count return at once. The output keeps its 7.0 sentinel,
    // lastBlockSize stays 0, the meters stay at rest, and the auto switch stays on even though the
    // transport is stopped.
    for (int n : {0, -3}) {
        double* in[2] = {block.inL.data(), block.inR.data()};
        double* out[2] = {block.outL.data(), block.outR.data()};
        plug->ProcessStereoBlock(in, out, n);
    }
    EXPECT_EQ(block.outL[0], 7.0);
    EXPECT_EQ(plug->lastBlockSize, 0);
    EXPECT_EQ(plug->inputVu.envelope[0], 0.0);
    EXPECT_EQ(Value(*plug, ParamIndex::AutoInputGain), 1.0);
}

TEST(ProcessChain, StoppedTransportSwitchesBothAutomaticGainsOffEveryBlock)
{
    PlugPtr plug = MakePreparedPlug();
    SetPlaying(*plug, false);
    SetValue(*plug, ParamIndex::InputGain, -4.0);
    IGraphics& g = *plug->editor->graphics;
    const int autoInputSwitch = 24, autoOutputSwitch = 25;
    // Controls 24 and 25 are first confirmed to be the auto switches, so a layout change fails
    // here rather than in the value checks.
    ASSERT_EQ(g.GetControl(autoInputSwitch)->ParamIdx(), ParamIndex::AutoInputGain);
    ASSERT_EQ(g.GetControl(autoOutputSwitch)->ParamIdx(), ParamIndex::AutoOutputGain);
    StereoBlock block(128);
    block.FillSine(0.5, 440, 44100);
    // The switches are set on again before each of three blocks, showing that the stopped
    // transport turns them off on every block, not just once.
    for (int b = 0; b < 3; ++b) {
        plug->SetParameterFromHost(ParamIndex::AutoInputGain, 1.0);
        plug->SetParameterFromHost(ParamIndex::AutoOutputGain, 1.0);
        ASSERT_EQ(ControlValue(*plug, autoInputSwitch), 1.0);
        // Any value other than -100 proves that the switch-off handler reset the tracker.
        plug->autoInputTracker.maxLevelDb = -5.0;
        block.Run(*plug);
        EXPECT_EQ(Value(*plug, ParamIndex::AutoInputGain), 0.0);
        EXPECT_EQ(Value(*plug, ParamIndex::AutoOutputGain), 0.0);
        EXPECT_EQ(ControlValue(*plug, autoInputSwitch), 0.0);
        EXPECT_EQ(ControlValue(*plug, autoOutputSwitch), 0.0);
        EXPECT_EQ(plug->autoInputTracker.maxLevelDb, -100.0) << "reset by the handler";
        EXPECT_EQ(Value(*plug, ParamIndex::InputGain), -4.0) << "no automatic gain ran";
    }
}

// Playing, "Auto input Gain" rewrites "Input Gain" from the tracker's gain over the mono sum
// of the input, and the new gain applies within the same block.
TEST(ProcessChain, AutomaticInputGainRewritesInputGainWithinTheBlock)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::Bypass, 1);
    SetValue(*plug, ParamIndex::AutoInputGain, 1);
    for (int n : {1, 512}) { // right after the reset a single frame gives less than -60 dB: clamped
        SCOPED_TRACE(n);
        StereoBlock block(n);
        block.FillSine(0.03, 300, 44100, 7);
        // A copy of the tracker taken before the block measures the same mono sum the plug will
        // see. Because EXPECT_EQ demands bit-identical values, the reference must follow the
        // plug's exact arithmetic.
        AutoGainDetector reference = plug->autoInputTracker;
        std::vector<double> mono(n);
        for (int i = 0; i < n; ++i)
            mono[i] = (block.inL[i] + block.inR[i]) * 0.5;
        const double g = reference.Measure(n, mono.data());
        // 8.685889638065037 is 20/ln(10), making this 20·log10|g|, clamped to -60..30 dB.
        const double db = std::max(-60.0, std::min(30.0, 8.685889638065037 * std::log(std::fabs(g))));
        block.Run(*plug);
        EXPECT_EQ(Value(*plug, ParamIndex::InputGain), db);
        EXPECT_EQ(plug->inputGainLinear, std::exp(db * kNeperPerDb));
        for (int i = 0; i < n; ++i) {
            // With bypass on, only the input stage remains, so each sample times the new gain
            // proves that the gain took effect within this block.
            ASSERT_EQ(block.outL[i], block.inL[i] * plug->inputGainLinear) << i;
            ASSERT_EQ(block.outR[i], block.inR[i] * plug->inputGainLinear) << i;
        }
        if (n == 1)
            EXPECT_EQ(db, -60.0);
        else
            EXPECT_GT(db, -60.0);
    }
}

TEST(ProcessChain, AutomaticOutputGainMeasuresTheChainsOutput)
{
    PlugPtr plug = MakePreparedPlug();
    SwitchSlotsOff(*plug);
    SetValue(*plug, ParamIndex::AutoOutputGain, 1);
    StereoBlock block(512);
    block.FillSine(0.1, 1000, 44100);
    AutoGainDetector reference = plug->autoOutputTracker;
    std::vector<double> mono(512);
    for (int i = 0; i < 512; ++i)
        mono[i] = ((block.inL[i] + 1e-24) + (block.inR[i] + 1e-24)) * 0.5;
    const double measured = 8.685889638065037 * std::log(std::fabs(reference.Measure(512, mono.data())));
    const double db = std::max(-60.0, std::min(30.0, measured));
    block.Run(*plug);
    EXPECT_EQ(Value(*plug, ParamIndex::OutputGain), db);
    // The output gain multiplies the offset sample, so the offset is added before the output
    // stage.
    EXPECT_EQ(block.outL[100], (block.inL[100] + 1e-24) * std::exp(db * kNeperPerDb));
}

TEST(ProcessChain, BypassKeepsOnlyTheInputStageAndFreezesModuleMeters)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::InputGain, -6);
    SetValue(*plug, ParamIndex::OutputGain, 9);
    SetValue(*plug, ParamIndex::ReversePhase, 1);
    SetValue(*plug, ParamIndex::Dyn1Threshold, -40);
    StereoBlock block(512);
    block.FillSine(0.7, 200, 44100);
    // A full run with a low threshold leaves non-zero module meters, so freezing them under bypass
    // can be observed.
    block.Run(*plug); // the modules run once and leave meters behind
    const double dynEnvelope = plug->dynInputVu[0].envelope[0];
    const double eqEnvelope = plug->eqOutputVu.envelope[1];
    const double gainReduction = plug->gainReduction[0];
    const int grHoldCount = plug->grHoldCount[0];
    const double outputEnvelope = plug->outputVu.envelope[0];

    SetValue(*plug, ParamIndex::Bypass, 0.5); // exactly 0.5 counts as on
    block.FillSine(0.7, 200, 44100, 512);
    block.Run(*plug);
    // Only the -6 dB input gain applies. The 9 dB output gain, the phase reverse and the 1e-24
    // offset are all skipped under bypass.
    const double g = std::exp(-6 * kNeperPerDb);
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(block.outL[i], block.inL[i] * g) << i;
        ASSERT_EQ(block.outR[i], block.inR[i] * g) << i;
    }
    EXPECT_EQ(plug->dynInputVu[0].envelope[0], dynEnvelope);
    EXPECT_EQ(plug->eqOutputVu.envelope[1], eqEnvelope);
    EXPECT_EQ(plug->gainReduction[0], gainReduction);
    EXPECT_EQ(plug->grHoldCount[0], grHoldCount);
    EXPECT_NE(plug->outputVu.envelope[0], outputEnvelope) << "the main meters go on";
}

TEST(ProcessChain, PhaseReverseAndTheDenormalOffset)
{
    PlugPtr plug = MakePreparedPlug();
    SwitchSlotsOff(*plug);
    StereoBlock block(64);
    block.FillSine(0.5, 1000, 44100);
    // A zero sample shows the offset is added after the sign: the output is exactly 1e-24 in both
    // polarities.
    block.inL[3] = 0.0;
    for (bool reverse : {false, true}) {
        SetValue(*plug, ParamIndex::ReversePhase, reverse ? 1.0 : 0.0);
        block.Run(*plug);
        const double sign = reverse ? -1.0 : 1.0;
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(block.outL[i], block.inL[i] * sign + 1e-24) << i;
            ASSERT_EQ(block.outR[i], block.inR[i] * sign + 1e-24) << i;
        }
        EXPECT_EQ(block.outL[3], 1e-24);
    }
}

TEST(ProcessChain, NonFiniteInputEntersAsSilence)
{
    PlugPtr plug = MakePreparedPlug();
    StereoBlock block(256);
    block.FillSine(0.5, 440, 44100);
    block.inL[10] = std::numeric_limits<double>::quiet_NaN();
    block.inR[20] = std::numeric_limits<double>::infinity();
    block.inL[30] = -std::numeric_limits<double>::infinity();
    // NaN and both infinities, run over four blocks, must not leak into filter or meter state
    // carried from block to block.
    for (int b = 0; b < 4; ++b) {
        block.Run(*plug);
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE(std::isfinite(block.outL[i]) && std::isfinite(block.outR[i])) << "block " << b << " " << i;
    }
    EXPECT_TRUE(std::isfinite(plug->inputVu.envelope[0]));
    EXPECT_GT(std::fabs(block.outL[200]), 0.01) << "the instance keeps working";

    // A fresh plug with the slots off shows that the bad samples became zero, leaving only the
    // offset, while the neighbouring sample 11 passes through unchanged.
    PlugPtr bare = MakePreparedPlug();
    SwitchSlotsOff(*bare);
    block.Run(*bare);
    EXPECT_EQ(block.outL[10], 1e-24);
    EXPECT_EQ(block.outR[20], 1e-24);
    EXPECT_EQ(block.outL[11], block.inL[11] + 1e-24);
}

TEST(ProcessChain, BlocksLargerThanAnnouncedAreProcessedWhole)
{
    // The announced maximum is 64 frames, yet every sample of a 20000-frame block must come out
    // processed.
    PlugPtr plug = MakePreparedPlug(44100, 64);
    SwitchSlotsOff(*plug);
    StereoBlock block(20000); // past the compressors' oversampling buffer as well
    block.FillSine(0.5, 440, 44100);
    block.Run(*plug);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(block.outL[i], block.inL[i] + 1e-24) << i;

    // Oversampling and an active compressor in each slot take the oversized block through the
    // compressors. Samples near the end must still carry signal.
    PlugPtr full = MakePreparedPlug(44100, 64);
    SetValue(*full, ParamIndex::Oversampling, 1);
    SetValue(*full, ParamIndex::Dyn1Threshold, -30);
    SetValue(*full, ParamIndex::Dyn2Type, 1);
    block.Run(*full);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(std::isfinite(block.outL[i]));
    EXPECT_GT(std::fabs(block.outL[19990]) + std::fabs(block.outL[19995]), 0.01);
}

TEST(ProcessChain, BlockRateCoefficientsFollowTheBlockSize)
{
    struct Case {
        int nFrames;
        int blocksPerSecond;
    } cases[] = {{512, 86}, {512, 86}, {64, 689}, {50000, 0}};
    PlugPtr plug = MakePreparedPlug(44100, 512);
    for (const Case& c : cases) {
        StereoBlock block(c.nFrames);
        block.Run(*plug);
        EXPECT_EQ(plug->lastBlockSize, c.nFrames);
        for (const PeakHold& hold : plug->peakHolds)
            EXPECT_EQ(hold.blocksPerSecond, c.blocksPerSecond) << c.nFrames;
        for (const PeakSmoother* s : {&plug->inputPeak[0], &plug->inputPeak[1], &plug->outputPeak[0],
                                      &plug->outputPeak[1]}) {
            EXPECT_EQ(s->riseCoef, 0.0);
            // The fall coefficient reaches 0.01 after blocksPerSecond blocks, which is one second.
            // With 86 blocks that is about 0.948 per block; with 0 the exponent is infinite and
            // pow yields 0.
            EXPECT_EQ(s->fallCoef, std::pow(0.01, 1.0 / (c.blocksPerSecond * 1000.0 * 0.001))) << c.nFrames;
        }
    }
}

TEST(ProcessChain, SetsTheStereoFlags)
{
    PlugPtr plug = MakePreparedPlug();
    plug->SetChannelCounts(2, 2); // the mono layout reports the widest pair as well
    StereoBlock block(16);
    block.Run(*plug);
    // After one block, the equaliser and both slots of each compressor type must be flagged
    // stereo.
    EXPECT_TRUE(plug->equaliser.stereo);
    for (int s = 0; s < 2; ++s) {
        EXPECT_TRUE(plug->vcaCompressors[s].stereo);
        EXPECT_TRUE(plug->fetCompressors[s].stereo);
        EXPECT_TRUE(plug->optoCompressors[s].stereo);
    }
}

// The main meters land in the editor's controls by index, negative-going peaks included.
TEST(ProcessChain, MainMetersReachTheirControls)
{
    PlugPtr plug = MakePreparedPlug();
    SwitchSlotsOff(*plug);
    // meterIndex maps each meter to its control index, so the checks go through the editor's own
    // controls.
    const int32_t* index = plug->editor->meterIndex;
    using M = EditorLayout::Meter;
    StereoBlock block(512);
    block.Fill(1.0, -1.0); // full scale, the right channel negative-going
    block.Run(*plug);
    EXPECT_EQ(ControlValue(*plug, index[M::kInputPeakL]), 1.0);
    EXPECT_EQ(ControlValue(*plug, index[M::kInputPeakR]), 1.0);
    // Peak meters show magnitude, so the right channel's -1.0 reads as 1.0.
    EXPECT_EQ(ControlValue(*plug, index[M::kOutputPeakR]), 1.0);
    EXPECT_EQ(ControlValue(*plug, index[M::kInputPeakHoldR]), 1.0);
    EXPECT_EQ(ControlValue(*plug, index[M::kOutputVuL]), VuMeterValue(plug->outputVu.envelope[0]));
    EXPECT_EQ(ControlValue(*plug, index[M::kInputVuR]), VuMeterValue(plug->inputVu.envelope[1]));
    EXPECT_GT(ControlValue(*plug, index[M::kInputVuR]), 0.5);
    // peakHolds[0] feeds the left input VU hold and peakHolds[9] the left output peak hold.
    EXPECT_EQ(ControlValue(*plug, index[M::kInputVuHoldL]), plug->peakHolds[0].held[0]);
    EXPECT_EQ(ControlValue(*plug, index[M::kOutputPeakHoldL]), plug->peakHolds[9].held[0]);

    // A hold keeps its value for 173 blocks at 44100 Hz and 512 frames, then shows the current
    // block's value.
    block.Fill(0.0, 0.0);
    // The full-scale block plus these 172 silent ones make the 173 blocks during which the hold
    // still reads 1.0.
    for (int b = 1; b < 173; ++b) {
        block.Run(*plug);
        ASSERT_EQ(ControlValue(*plug, index[M::kInputPeakHoldL]), 1.0) << b;
    }
    block.Run(*plug);
    // Once the hold expires, the control shows the smoothed input peak, which has decayed below
    // 1.0 through the fall coefficient over the silent blocks.
    EXPECT_EQ(ControlValue(*plug, index[M::kInputPeakHoldL]), PeakMeterValue(plug->inputPeak[0].value));
    EXPECT_LT(ControlValue(*plug, index[M::kInputPeakHoldL]), 1.0);
}

} // namespace
