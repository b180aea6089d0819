// The plug-in base: parameter lookup, host and editor edit paths, set-up, channel list.
#include "test_plug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingEditor : IGraphicsLink {
    std::vector<std::pair<int, double>> params, controls;
    int dirty = 0;
    void SetParameterFromPlug(int i, double n) override { params.emplace_back(i, n); }
    void SetControlFromPlug(int i, double n) override { controls.emplace_back(i, n); }
    void SetAllControlsDirty() override { ++dirty; }
};

struct HostNotes : TestPlug {
    std::vector<std::pair<int, double>> values;
    int begins = 0, ends = 0;
    void NotifyHostBeginEdit(int) override { ++begins; }
    void NotifyHostParamValue(int i, double n) override { values.emplace_back(i, n); }
    void NotifyHostEndEdit(int) override { ++ends; }
};

TEST(PlugBase, ParameterLookupOutsideTheListYieldsNothing)
{
    TestPlug plug;
    EXPECT_EQ(plug.NParams(), 4);
    EXPECT_NE(plug.GetParam(3), nullptr);
    EXPECT_EQ(plug.GetParam(4), nullptr);
    EXPECT_EQ(plug.GetParam(-1), nullptr);
    plug.SetParameterFromHost(7, 0.5);
    EXPECT_TRUE(plug.applied.empty());
}

TEST(PlugBase, DefaultsBeforeTheHostSpeaks)
{
    TestPlug plug;
    EXPECT_EQ(plug.SampleRate(), 44100.0);
    EXPECT_EQ(plug.NInChannels(), 2);
    TransportInfo t;
    t.playing = true;
    plug.GetTime(&t);
    EXPECT_FALSE(t.playing);
    EXPECT_EQ(t.tempo, 120.0);
    EXPECT_EQ(t.samplePosition, -1.0);
    EXPECT_EQ(t.numerator, 4);
    EXPECT_EQ(t.denominator, 4);
}

TEST(PlugBase, HostEditAppliesAndShowsTheValue)
{
    TestPlug plug;
    auto* editor = new RecordingEditor;
    plug.AttachGraphics(editor);
    ASSERT_EQ(editor->params.size(), 4u); // every parameter pushed on attach
    editor->params.clear();

    plug.SetParameterFromHost(0, 0.5);
    EXPECT_DOUBLE_EQ(plug.GetParam(0)->Value(), 65.0);
    EXPECT_EQ(plug.applied, (std::vector<int> {0}));
    ASSERT_EQ(editor->params.size(), 1u);
    EXPECT_DOUBLE_EQ(editor->params[0].second, 0.5);
}

TEST(PlugBase, EditorEditRunsTheHandlerAndTellsTheHost)
{
    HostNotes plug;
    plug.EditorBeginParamEdit(2);
    plug.EditorSetParam(2, 1.0);
    plug.EditorEndParamEdit(2);
    EXPECT_EQ(plug.GetParam(2)->Value(), 3.0);
    EXPECT_EQ(plug.applied, (std::vector<int> {2}));
    EXPECT_EQ(plug.begins, 1);
    EXPECT_EQ(plug.ends, 1);
    ASSERT_EQ(plug.values.size(), 1u);
    EXPECT_EQ(plug.values[0], (std::pair<int, double> {2, 1.0}));
}

TEST(PlugBase, PushInOwnUnitsIsNormalisedForTheEditor)
{
    TestPlug plug;
    auto* editor = new RecordingEditor;
    plug.AttachGraphics(editor);
    editor->params.clear();
    plug.PushParamToEditor(3, -15.0);
    plug.SetEditorControlValue(9, 0.25);
    plug.MarkEditorDirty();
    ASSERT_EQ(editor->params.size(), 1u);
    EXPECT_DOUBLE_EQ(editor->params[0].second, 0.5);
    EXPECT_EQ(editor->controls, (std::vector<std::pair<int, double>> {{9, 0.25}}));
    EXPECT_EQ(editor->dirty, 2);
}

TEST(PlugBase, SetupStoresRateAndBlockThenPrepares)
{
    TestPlug plug;
    plug.SetupProcessing(48000.0, 512);
    EXPECT_EQ(plug.SampleRate(), 48000.0);
    EXPECT_EQ(plug.MaxBlockSize(), 512);
    EXPECT_EQ(plug.prepared, (std::vector<double> {48000.0}));
    plug.SetupProcessing(96000.0, 0); // a zero block size keeps the last one
    EXPECT_EQ(plug.MaxBlockSize(), 512);
    // Each set-up ends by starting the plug-in from rest.
    EXPECT_EQ(plug.resetAfterPrepares, (std::vector<int> { 1, 2 }));
}

// A plug-in whose block does arithmetic on subnormal numbers: one as an operand, one as a
// result.
class SubnormalProbe : public TestPlug {
public:
    void ProcessStereoBlock(double**, double**, int) override { Compute(&operand, &result); }
    static void Compute(double* operand, double* result)
    {
        volatile double subnormal = 1e-310;
        volatile double small = 1e-300;
        *operand = subnormal * 1e10; // a normal result from a subnormal operand
        *result = small * 1e-10; // a subnormal result from normal operands
    }
    double operand = -1.0;
    double result = -1.0;
};

// Every format's block passes through ProcessBlock, which flushes subnormal numbers to zero for
// the block and leaves the thread's own setting as it was.
TEST(PlugBase, BlocksRunWithSubnormalsFlushedToZero)
{
    SubnormalProbe plug;
    double left[1] = { 0.0 }, right[1] = { 0.0 };
    double* channels[2] = { left, right };
    plug.ProcessBlock(channels, channels, 1);
    EXPECT_EQ(plug.operand, 0.0);
    EXPECT_EQ(plug.result, 0.0);

    double operand = 0.0, result = 0.0;
    SubnormalProbe::Compute(&operand, &result);
    EXPECT_GT(operand, 0.0);
    EXPECT_GT(result, 0.0);
}

TEST(PlugBase, ChannelIOListWalk)
{
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(IPlugBase::ParseChannelIOList("1-1 2-2"), (Pairs {{1, 1}, {2, 2}}));
    EXPECT_EQ(IPlugBase::ParseChannelIOList("1-1 x 2-2"), (Pairs {{1, 1}, {2, 2}}));
    EXPECT_EQ(IPlugBase::ParseChannelIOList(""), Pairs {});
    EXPECT_EQ(IPlugBase::ParseChannelIOList("2"), Pairs {});
    // Each piece is read from the position after a space, so a doubled space reads the next
    // pair twice (the "%d" skips the second space), as the channel-I/O walk does.
    EXPECT_EQ(IPlugBase::ParseChannelIOList("1-1  2-2"), (Pairs {{1, 1}, {2, 2}, {2, 2}}));
}

} // namespace
