// The bundle, driven by the host's processing session, against the plug-in core called
// directly with the same parameter traffic: the same audio in 32 and 64 bits, stereo and
// mono. And the editor's edits reaching the host's component handler.
#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "tests/vst3_plugin/ActiveSettings.h"
#include "tests/vst3_plugin/BundleHarness.h"
#include "tools/host/HostObject.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/Render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace bundle_test {
namespace {

// Both runs reseed rand with this value before creating the plug-in, so any draws made during
// creation or processing start from the same state.
constexpr unsigned kSeed = 4242;
constexpr double kRate = 44100.0;
constexpr int32 kBlock = 256;
// 30000 frames is 117 full blocks of 256 plus a last block of 48.
constexpr std::int64_t kFrames = 30000;

// Searches the core's parameters by name. A missing title records a non-fatal failure and returns
// 0, so the test goes on using parameter 0.
int IndexOfTitle(TarvixDuskline& plug, const char* title)
{
    for (int i = 0; i < plug.NParams(); ++i)
        if (plug.GetParam(i)->Name() == title)
            return i;
    ADD_FAILURE() << "no parameter " << title;
    return 0;
}

// What the host's parameter traffic does inside the plug-in: the controller's value from the
// plain one, limited to 0..1, stored and applied.
void ApplyAsHost(TarvixDuskline& plug, const std::vector<PlainSetting>& settings)
{
    for (const PlainSetting& s : settings) {
        const int index = IndexOfTitle(plug, s.title);
        // Clamped to 0..1 because a plain value outside the parameter's range would map outside
        // the normalized range.
        const double normalized = std::clamp(plug.GetParam(index)->NormalizedOf(s.plain), 0.0, 1.0);
        plug.SetParameterFromHost(index, normalized);
    }
}

// The core on its own: set in the host's order (controller before set-up, the queued changes
// again at the first block), then blocks of kBlock with the transport playing. In the mono
// layout the second input is silent.
tdl::host::AudioBuffer RunCore(const std::vector<PlainSetting>& settings, const tdl::host::AudioBuffer& input,
                               int channels, bool use64)
{
    std::srand(kSeed);
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    // Settings are applied before set-up and again afterwards, matching a host that sets the
    // controller first and then delivers the queued changes at the first block.
    ApplyAsHost(*plug, settings);
    plug->SetupProcessing(kRate, kBlock);
    ApplyAsHost(*plug, settings);
    TransportInfo playing;
    playing.playing = true;
    plug->SetHostTransport(playing);

    tdl::host::AudioBuffer output(channels, kFrames, kRate);
    // The second input buffer starts zeroed and is never written when channels is 1.
    // ProcessStereoBlock always receives two channels, and the mono layout feeds silence on the
    // right.
    std::vector<double> in[2] = {std::vector<double>(kBlock), std::vector<double>(kBlock, 0.0)};
    std::vector<double> out[2] = {std::vector<double>(kBlock), std::vector<double>(kBlock)};
    for (std::int64_t start = 0; start < kFrames; start += kBlock) {
        // n equals kBlock except on the last pass: 30000 - 29952 leaves 48 frames.
        const int n = static_cast<int>(std::min<std::int64_t>(kBlock, kFrames - start));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i) {
                const double s = input.channels[c][start + i];
                // In 32-bit mode each input sample is rounded through float, as a 32-bit host
                // buffer would carry it.
                in[c][i] = use64 ? s : static_cast<float>(s);
            }
        double* ins[2] = {in[0].data(), in[1].data()};
        double* outs[2] = {out[0].data(), out[1].data()};
        plug->ProcessStereoBlock(ins, outs, n);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                output.channels[c][start + i] = use64 ? out[c][i] : static_cast<float>(out[c][i]);
    }
    return output;
}

tdl::host::AudioBuffer RunBundle(VstModule& module, const std::vector<PlainSetting>& settings,
                                 const tdl::host::AudioBuffer& input, int channels, bool use64)
{
    std::srand(kSeed);
    PluginInstance plugin(module.Factory());
    // Parameters are set by title through the instance before the session exists, so they travel
    // the host's path into the bundle.
    for (const PlainSetting& s : settings)
        plugin.SetParameterPlain(s.title, s.plain);
    tdl::host::ProcessConfig config;
    config.sampleRate = kRate;
    config.maxBlockSize = kBlock;
    config.channels = channels;
    config.use64 = use64;
    tdl::host::ProcessingSession session(plugin, config);
    tdl::host::AudioBuffer output = tdl::host::RenderThrough(session, input);
    // Finish closes the session after rendering and before the instance is destroyed at scope end.
    session.Finish();
    return output;
}

TEST(Vst3VersusCore, TheBundleSoundsExactlyLikeTheCore)
{
    VstModule module(kBundlePath);
    const struct {
        const char* label;
        std::vector<PlainSetting> settings;
    } settingSets[] = {
        {"defaults", {}},
        {"active", ActiveSettings(false)},
        {"active, oversampled", ActiveSettings(true)},
    };
    // Three setting sets, two layouts and two sample widths make twelve comparisons.
    for (const auto& set : settingSets) {
        for (int channels : {2, 1}) {
            for (bool use64 : {false, true}) {
                SCOPED_TRACE(::testing::Message() << set.label << ", " << channels << " channels, "
                                                  << (use64 ? "64" : "32") << "-bit");
                tdl::host::AudioBuffer input(channels, kFrames, kRate);
                for (int c = 0; c < channels; ++c)
                    input.channels[c] = TestSignal(c, kFrames, kRate);
                const tdl::host::AudioBuffer bundle = RunBundle(module, set.settings, input, channels, use64);
                const tdl::host::AudioBuffer core = RunCore(set.settings, input, channels, use64);
                ASSERT_EQ(bundle.ChannelCount(), channels);
                for (int c = 0; c < channels; ++c)
                    EXPECT_TRUE(bundle.channels[c] == core.channels[c]) << "channel " << c;
            }
        }
    }
}

// kind is 'b', 'p' or 'e' for begin, perform and end edit; begin and end store 0.0 as their value.
struct Edit {
    char kind;
    ParamID id;
    double value;
    bool operator==(const Edit&) const = default;
};

// Records the three edit calls in the order they arrive. restartComponent is accepted but not
// recorded.
class RecordingHandler final : public tdl::host::HostObject<IComponentHandler> {
public:
    tresult PLUGIN_API beginEdit(ParamID id) override { return Record({'b', id, 0.0}); }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override { return Record({'p', id, value}); }
    tresult PLUGIN_API endEdit(ParamID id) override { return Record({'e', id, 0.0}); }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

    std::vector<Edit> edits;

private:
    tresult Record(const Edit& edit)
    {
        edits.push_back(edit);
        return kResultOk;
    }
};

TEST(Vst3VersusCore, EditorEditsReachTheHostsHandler)
{
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    auto handler = tdl::host::MakeHostObject<RecordingHandler>();
    IEditController* controller = plug.get();
    // The core object is used directly as its own IEditController, with no bundle or module
    // involved.
    ASSERT_EQ(controller->setComponentHandler(handler.get()), kResultOk);
    plug->EditorBeginParamEdit(35);
    plug->EditorSetParam(35, 0.25);
    plug->EditorEndParamEdit(35);
    // One begin, one perform carrying the editor's value, and one end, all for id 35 and in that
    // order.
    const std::vector<Edit> expected = {{'b', 35, 0.0}, {'p', 35, 0.25}, {'e', 35, 0.0}};
    EXPECT_EQ(handler->edits, expected);
    // The editor's set also updates the controller's own normalized value.
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(35), 0.25);

    // Without a handler the edits stay inside the plug-in.
    ASSERT_EQ(controller->setComponentHandler(nullptr), kResultOk);
    plug->EditorSetParam(35, 0.5);
    // The count is still 3, so the 0.5 edit reached no handler after the handler was cleared.
    EXPECT_EQ(handler->edits.size(), 3u);
}

} // namespace
} // namespace bundle_test
