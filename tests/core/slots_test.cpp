// The chain slots: routing order, switched-off slots, the gain-reduction meter and its hold
// indicator.
#include "core_fixture.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace core_test;

namespace {

// Copies of the three modules the chain runs, taken before a block, to run the same block
// through by hand.
struct ModuleCopies {
    explicit ModuleCopies(const TarvixDuskline& plug)
        : eq(std::make_unique<analog_eq>(plug.equaliser))
        , vca(std::make_unique<VCACompressor>(plug.vcaCompressors[0]))
        , fet(std::make_unique<VintageFETCompressor>(plug.fetCompressors[1]))
    {
        eq->SetStereo(true);
        vca->SetStereo(true);
        fet->SetStereo(true);
    }

    void Run(int module, double* frames, int n)
    {
        switch (module) {
        case 0: eq->Process(frames, n); break;
        case 1: vca->Process(frames, n); break;
        case 2: fet->Process(frames, n); break;
        }
    }

    std::unique_ptr<analog_eq> eq;
    std::unique_ptr<VCACompressor> vca;
    std::unique_ptr<VintageFETCompressor> fet;
};

// A boosting equaliser, a VCA compressor in the first slot and a FET compressor in the
// second, all gains 0 dB: each order's output is the composition of the module calls.
TEST(ChainSlots, EachRoutingOrderComposesTheModulesInItsOrder)
{
    const int kOrders[6][3] = {{1, 0, 2}, {2, 0, 1}, {0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}};
    constexpr int n = 512;
    std::vector<std::vector<double>> outputs;
    for (int order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        PlugPtr plug = MakePreparedPlug(48000, n);
        SetValue(*plug, ParamIndex::LowMidGain, 12);
        SetValue(*plug, ParamIndex::LowMidFreq, 300);
        SetValue(*plug, ParamIndex::HiShelfGain, 8);
        SetValue(*plug, ParamIndex::Dyn1Threshold, -40);
        SetValue(*plug, ParamIndex::Dyn1Ratio, 10);
        SetValue(*plug, ParamIndex::Dyn2Type, 1);
        SetValue(*plug, ParamIndex::Dyn2Threshold, -50);
        SetValue(*plug, ParamIndex::Routing, order);

        StereoBlock block(n);
        for (int b = 0; b < 3; ++b) {
            block.FillSine(0.6, 300, 48000, b * n);
            ModuleCopies modules(*plug);
            std::vector<double> expected = block.Interleaved();
            for (double& x : expected)
                x += 1e-24;
            for (int position = 0; position < 3; ++position)
                modules.Run(kOrders[order][position], expected.data(), n);

            block.Run(*plug);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(block.outL[i], expected[2 * i]) << "block " << b << " frame " << i;
                ASSERT_EQ(block.outR[i], expected[2 * i + 1]) << "block " << b << " frame " << i;
            }
        }
        outputs.push_back(block.outL);
    }
    // The orders really differ: an equaliser boost ahead of a compressor is not the same sound.
    double difference = 0.0;
    for (int i = 0; i < n; ++i)
        difference = std::max(difference, std::fabs(outputs[0][i] - outputs[2][i]));
    EXPECT_GT(difference, 1e-3);
}

TEST(ChainSlots, ASwitchedOffSlotPassesTheAudioBitForBit)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::Dyn1On, 0);
    SetValue(*plug, ParamIndex::Dyn1InputGain, 6);
    SetValue(*plug, ParamIndex::EqOn, 0);
    SetValue(*plug, ParamIndex::EqInputGain, -10);
    SetValue(*plug, ParamIndex::EqOutputGain, 5);
    StereoBlock block(256);
    block.FillSine(0.8, 700, 44100);
    std::vector<double> frames = block.Interleaved();
    const std::vector<double> original = frames;
    plug->gainReduction[0] = 0.25;
    const int32_t meter = plug->editor->dynamicsPanels[0].meterIndex[0];
    const double meterBefore = plug->editor->graphics->GetControl(meter)->GetValue();

    plug->ProcessDynamicsSlot(frames.data(), 256, 0);
    plug->ProcessEqSlot(frames.data(), 256);
    EXPECT_EQ(std::memcmp(frames.data(), original.data(), frames.size() * sizeof(double)), 0);
    EXPECT_EQ(plug->gainReduction[0], 1.0);
    EXPECT_EQ(plug->dynInputVu[0].envelope[0], 0.0);
    EXPECT_EQ(plug->eqInputVu.envelope[0], 0.0);
    EXPECT_EQ(plug->editor->graphics->GetControl(meter)->GetValue(), meterBefore);
}

TEST(ChainSlots, SlotGainsAndMetersOfARunningSlot)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::AnalogueSaturation, 0);
    StereoBlock block(512);
    block.FillSine(0.5, 500, 44100);
    // The gains of each block, changed between blocks or kept.
    const struct {
        double inDb, outDb;
    } blocks[] = { { -6, 3 }, { -6, 3 }, { 4, 3 }, { 4, 0 }, { -6, 3 } };
    for (const auto& gains : blocks) {
        SetValue(*plug, ParamIndex::EqInputGain, gains.inDb);
        SetValue(*plug, ParamIndex::EqOutputGain, gains.outDb);
        std::vector<double> frames = block.Interleaved();
        auto eq = std::make_unique<analog_eq>(plug->equaliser);
        std::vector<double> expected = frames;
        for (double& x : expected)
            x *= std::exp(gains.inDb * 0.1151292546497);
        eq->Process(expected.data(), 512);
        for (double& x : expected)
            x *= std::exp(gains.outDb * 0.1151292546497);

        plug->ProcessEqSlot(frames.data(), 512);
        ASSERT_EQ(frames, expected) << gains.inDb << " " << gains.outDb;
    }
    const EqPanel& panel = plug->editor->eqPanel;
    IGraphics& g = *plug->editor->graphics;
    EXPECT_EQ(g.GetControl(panel.meterIndex[0])->GetValue(), VuMeterValue(plug->eqInputVu.envelope[0]));
    EXPECT_EQ(g.GetControl(panel.meterIndex[3])->GetValue(), VuMeterValue(plug->eqOutputVu.envelope[1]));
    EXPECT_EQ(g.GetControl(panel.meterIndex[7])->GetValue(), plug->peakHolds[7].held[1]);
    EXPECT_GT(g.GetControl(panel.meterIndex[2])->GetValue(), 0.0);
}

// A loud burst, then silence with a slow release: the indicator holds the largest
// reduction for (rate / nFrames) * 2 blocks, is hidden for one block and then shows the
// current reduction.
TEST(ChainSlots, GainReductionHoldIndicatorTiming)
{
    constexpr int n = 512;
    PlugPtr plug = MakePreparedPlug(44100, n);
    SetValue(*plug, ParamIndex::EqOn, 0);
    SetValue(*plug, ParamIndex::Dyn2On, 0);
    SetValue(*plug, ParamIndex::Dyn1Threshold, -30);
    SetValue(*plug, ParamIndex::Dyn1Ratio, 4);
    SetValue(*plug, ParamIndex::Dyn1Release, 4000);
    const DynamicsPanel& panel = plug->editor->dynamicsPanels[0];
    const IControl* grMeter = plug->editor->graphics->GetControl(panel.grIndex);
    const IControl* indicator = plug->editor->graphics->GetControl(panel.grHoldIndex);
    ASSERT_EQ(indicator, static_cast<const IControl*>(panel.grHold));

    StereoBlock block(n);
    int lastRaise = -1;
    int b = 0;
    for (; b < 20; ++b) {
        block.FillSine(0.9, 150, 44100, b * n);
        block.Run(*plug);
        if (plug->grHoldCount[0] == 1)
            lastRaise = b;
    }
    block.Fill(0.0, 0.0);
    for (; b < 25; ++b) {
        block.Run(*plug);
        if (plug->grHoldCount[0] == 1)
            lastRaise = b;
    }
    const double held = plug->grHold[0];
    ASSERT_GT(held, 0.2);
    ASSERT_LT(held, 0.9);
    EXPECT_EQ(indicator->GetValue(), held);

    const int holdBlocks = static_cast<int>(44100.0 / n * 2.0) + 1; // 173
    for (; b < lastRaise + holdBlocks; ++b) {
        block.Run(*plug);
        ASSERT_EQ(indicator->GetValue(), held) << b;
        ASSERT_FALSE(indicator->IsHidden()) << b;
        ASSERT_LT(grMeter->GetValue(), held) << "the meter falls with the module's gain";
    }
    block.Run(*plug);
    EXPECT_TRUE(indicator->IsHidden());
    EXPECT_EQ(indicator->GetValue(), 0.0);
    EXPECT_EQ(plug->grHold[0], 0.0);
    block.Run(*plug);
    EXPECT_FALSE(indicator->IsHidden());
    EXPECT_GT(indicator->GetValue(), 0.0);
    EXPECT_EQ(indicator->GetValue(), grMeter->GetValue());
}

TEST(ChainSlots, NoReductionKeepsTheIndicatorShownAtZero)
{
    PlugPtr plug = MakePreparedPlug();
    const DynamicsPanel& panel = plug->editor->dynamicsPanels[1];
    const IControl* indicator = plug->editor->graphics->GetControl(panel.grHoldIndex);
    StereoBlock block(512);
    block.FillSine(0.01, 440, 44100);
    for (int b = 0; b < 200; ++b) {
        block.Run(*plug);
        ASSERT_EQ(plug->grHoldCount[1], 1) << b;
        ASSERT_FALSE(indicator->IsHidden());
    }
    EXPECT_EQ(plug->gainReduction[1], 1.0);
    EXPECT_EQ(indicator->GetValue(), 0.0);
}

// The expander reports its gain at the end of the block, not its smallest gain.
TEST(ChainSlots, ExpanderReportsItsEndOfBlockGain)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::Dyn1Type, 3);
    SetValue(*plug, ParamIndex::Dyn1Threshold, -30);
    SetValue(*plug, ParamIndex::Dyn1Ratio, 4);
    StereoBlock block(512);
    for (int b = 0; b < 10; ++b) {
        block.FillSine(b % 2 ? 0.001 : 0.5, 300, 44100, b * 512);
        block.Run(*plug);
        EXPECT_EQ(plug->gainReduction[0], static_cast<double>(static_cast<float>(plug->expanders[0].gain))) << b;
    }
    EXPECT_LT(plug->gainReduction[0], 1.0);
    const IControl* grMeter = plug->editor->graphics->GetControl(plug->editor->dynamicsPanels[0].grIndex);
    EXPECT_EQ(grMeter->GetValue(), GainReductionMeterValue(plug->gainReduction[0]));
}

// A chain order that names a slot twice runs it twice, and its meters follow both runs in
// order: the meter work of the first run is done before the second begins.
TEST(ChainSlots, ASlotNamedTwiceMetersBothRuns)
{
    PlugPtr plug = MakePreparedPlug();
    SetValue(*plug, ParamIndex::AnalogueSaturation, 0); // the VCA at 0 dB and ratio 1: gain 1
    plug->chainSlots[0] = plug->chainSlots[1] = static_cast<int>(ChainModule::Dynamics1);
    plug->chainSlots[2] = -1;
    StereoBlock block(300);
    block.FillSine(0.5, 440, 44100);

    // By hand: the chain's offset, then per run the VCA's offset (its gain is exactly 1).
    std::vector<double> frames = block.Interleaved();
    for (double& x : frames)
        x += 1e-24;
    VuFollower expectedIn = plug->dynInputVu[0], expectedOut = plug->dynOutputVu[0];
    for (int run = 0; run < 2; ++run) {
        expectedIn.Process(300, frames.data());
        for (double& x : frames)
            x += 1e-24;
        expectedOut.Process(300, frames.data());
    }

    block.Run(*plug);
    EXPECT_EQ(plug->dynInputVu[0].envelope[0], expectedIn.envelope[0]);
    EXPECT_EQ(plug->dynInputVu[0].envelope[1], expectedIn.envelope[1]);
    EXPECT_EQ(plug->dynOutputVu[0].envelope[0], expectedOut.envelope[0]);
    EXPECT_EQ(plug->dynOutputVu[0].envelope[1], expectedOut.envelope[1]);
    EXPECT_EQ(block.outL[5], frames[10]);
}

} // namespace
