// What the plug-in changes on its own reaches the host: a dynamics type's new attack and
// release ranges through a restart request on the host's own thread, the automatic gains and
// the stopped transport through the blocks' output parameter changes. Afterwards the host's
// view, the controller's values and the saved state agree.
#include "tests/vst3_plugin/BundleHarness.h"
#include "platform/vst3/TextFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace bundle_test {
namespace {

constexpr int32 kBlock = 256;
constexpr double kRate = 48000.0;
constexpr ParamID kDyn1AttackId = 19;
constexpr ParamID kDyn1ReleaseId = 20;
constexpr ParamID kOutputGainId = 36;
constexpr ParamID kAutoOutputGainId = 42;

class Vst3HostNotices : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartProcessing(plugin, {kRate, kBlock, 2, false});
        output = tdl::host::MakeHostObject<tdl::host::ParameterChanges>(kPluginParams + 1, 4);
        block.outputChanges = output.get();
        SetStereoTestInput(block, kBlock, kRate);
    }
    void TearDown() override { StopProcessing(plugin); }

    // One block carrying the host's pending edits; then, on this (the host's) thread, the
    // block's output changes go to the host's view.
    void RunBlock()
    {
        auto input = tdl::host::MakeHostObject<tdl::host::ParameterChanges>(kPluginParams + 1, 1);
        for (const tdl::host::ParameterChange& change : plugin.PendingChanges()) {
            int32 index = 0;
            input->addParameterData(change.id, index)->addPoint(0, change.normalized, index);
        }
        plugin.PendingChanges().clear();
        output->Clear();
        ASSERT_EQ(block.Run(plugin.Processor(), kBlock, input.get()), kResultOk);
        plugin.ReceiveOutputChanges(output.get());
    }

    const tdl::host::ParameterRow& Shown(ParamID id) const
    {
        const auto& view = plugin.HostView();
        return *std::find_if(view.begin(), view.end(), [&](const auto& row) { return row.id == id; });
    }

    // The saved state's value of a parameter, as the host would store it.
    double Saved(ParamID id) const
    {
        const std::vector<std::uint8_t> bytes = plugin.SaveState();
        double value = 0.0;
        std::memcpy(&value, bytes.data() + 8 * id, sizeof value);
        return value;
    }

    // The host shows what the controller holds, and the saved state holds the same value.
    void ExpectAgreement(ParamID id)
    {
        IEditController* controller = plugin.Controller();
        const double normalized = controller->getParamNormalized(id);
        EXPECT_EQ(Shown(id).normalized, normalized) << "parameter " << id;
        EXPECT_EQ(controller->plainParamToNormalized(id, Saved(id)), normalized) << "parameter " << id;
        String128 text{};
        controller->getParamStringByValue(id, normalized, text);
        EXPECT_EQ(Shown(id).display, Utf16FieldToUtf8(text)) << "parameter " << id;
    }

    VstModule module{kBundlePath};
    PluginInstance plugin{module.Factory()};
    HostBlock block{2, kBlock, false};
    IPtr<tdl::host::ParameterChanges> output;
};

TEST_F(Vst3HostNotices, DynamicsTypeChangesMakeTheHostReadTheNewRangesAndValues)
{
    plugin.SetParameterPlain("Dyn. 1 Attack", 15.5);
    plugin.SetParameterPlain("Dyn. 1 Release", 2050.0);
    RunBlock();
    struct Step {
        double type;
        bool rangesChange;
        const char* attack;
        const char* release;
    };
    // The opto compressor keeps the previous type's ranges: the host is not asked again.
    const Step steps[] = {
        {1.0, true, "0.41", "625.0"},
        {2.0, false, "0.41", "625.0"},
        {3.0, true, "15.5", "525.0"},
        {0.0, true, "15.5", "2050.0"},
    };
    const auto& handler = plugin.Handler();
    for (const Step& step : steps) {
        const int before = handler.RestartCount();
        plugin.SetParameterPlain("Dyn. 1 Type", step.type);
        RunBlock();
        EXPECT_EQ(handler.RestartCount(), before + (step.rangesChange ? 1 : 0)) << "type " << step.type;
        EXPECT_EQ(Shown(kDyn1AttackId).display, step.attack) << "type " << step.type;
        EXPECT_EQ(Shown(kDyn1ReleaseId).display, step.release) << "type " << step.type;
        for (ParamID id : {kDyn1TypeId, kDyn1AttackId, kDyn1ReleaseId})
            ExpectAgreement(id);
    }
    const int32 wanted = IComponentHandler::kParamValuesChanged | IComponentHandler::kParamTitlesChanged;
    EXPECT_EQ(handler.RestartFlagsSeen(), wanted);
    EXPECT_EQ(handler.RestartsFromOtherThreads(), 0);
}

// A type change that arrives only with a block (automation) is announced at the host's next
// call on its own thread, never from the audio thread.
TEST_F(Vst3HostNotices, ATypeChangeInsideABlockIsAnnouncedOnTheHostsThread)
{
    const auto& handler = plugin.Handler();
    const int before = handler.RestartCount();
    std::thread audio([&] {
        auto changes = MakeChanges({{kDyn1TypeId, 1.0 / 3.0}});
        EXPECT_EQ(block.Run(plugin.Processor(), kBlock, changes.get()), kResultOk);
    });
    audio.join();
    EXPECT_EQ(handler.RestartCount(), before);
    EXPECT_EQ(Shown(kDyn1AttackId).display, "1.0"); // still the stale view

    plugin.Controller()->getParamNormalized(kDyn1TypeId);
    EXPECT_EQ(handler.RestartCount(), before + 1);
    EXPECT_EQ(handler.RestartsFromOtherThreads(), 0);
    EXPECT_EQ(Shown(kDyn1AttackId).display, "0.02");
    EXPECT_EQ(Shown(kDyn1ReleaseId).display, "50.0");
    for (ParamID id : {kDyn1TypeId, kDyn1AttackId, kDyn1ReleaseId})
        ExpectAgreement(id);
}

TEST_F(Vst3HostNotices, AutomaticGainsAndTheStoppedTransportReachTheHostAsOutputChanges)
{
    plugin.SetParameterPlain("Auto input Gain", 1.0);
    plugin.SetParameterPlain("Auto output Gain", 1.0);
    const double defaultGain = Shown(kInputGainId).normalized;
    for (int b = 0; b < 4; ++b)
        RunBlock();
    EXPECT_NE(Shown(kInputGainId).normalized, defaultGain);
    EXPECT_NE(Shown(kOutputGainId).normalized, defaultGain);
    for (ParamID id : {kInputGainId, kOutputGainId, kAutoInputGainId, kAutoOutputGainId})
        ExpectAgreement(id);
    EXPECT_EQ(Shown(kAutoInputGainId).display, "on");

    // Stopped: both switches go off, and the host is told once.
    block.context.state &= ~ProcessContext::kPlaying;
    RunBlock();
    EXPECT_EQ(output->getParameterCount(), 2);
    EXPECT_EQ(Shown(kAutoInputGainId).display, "off");
    EXPECT_EQ(Shown(kAutoOutputGainId).display, "off");
    for (ParamID id : {kInputGainId, kOutputGainId, kAutoInputGainId, kAutoOutputGainId})
        ExpectAgreement(id);
    RunBlock();
    EXPECT_EQ(output->getParameterCount(), 0);
}

} // namespace
} // namespace bundle_test
