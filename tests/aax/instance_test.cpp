// An instance as an AAX host makes and runs it: through the recorded effect-parameters
// creator, set up for the mono or the stereo component, processed through the component's
// process procedure (silence before set-up), its parameters by index, its saved state, and
// its release.
//
// The sound is compared with the plug-in class driven directly the way the VST3 wrapper
// drives it (host parameter values, set-up, a playing transport, 32-bit samples in and out,
// silence in the mono layout's second channel), in the same program: the AAX variant of the
// core. That the core sounds the same whatever wrapper it derives from is shown by the
// golden hashes, which the AAX variant of the core reproduces (golden_aax_test).
#include "ExpectedDescription.h"
#include "HostInstance.h"
#include "RecordingHost.h"
#include "alloc_counter.h"
#include "core/Creation.h"
#include "core/ParamIndex.h"
#include "core/TarvixDuskline.h"
#include "platform/aax/ACFEntryPoints.h"
#include "platform/graphics/IGraphics.h"
#include "platform/iplug/HostWindowEditor.h"
#include "tests/golden/before_setup.h"
#include "tests/golden/format_parity.h"
#include "tests/golden/golden_support.h"
#include "tests/vst3_plugin/ActiveSettings.h"

#ifdef _WIN32
#include "surface_pixels.h"
#include "tools/host/EditorWindow.h"
#include "win_host_window.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace aax_test {
namespace {

// Reseeding rand with kSeed before each instance and each direct run gives both the same starting
// rand state.
constexpr unsigned kSeed = 4242;
constexpr double kRate = 48000.0;
// The maximum block passed to Setup; some kBlocks entries exceed it.
constexpr int kMaxBlock = 512;

// The host's side after registration: the recorded description.
class AaxInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test registers on its own fresh host, so the components and creators belong to that
        // test alone.
        AAX_HostObject definition = nullptr;
        Printed([&] { ASSERT_EQ(ACFRegisterPlugin(&host, &definition), ACF_OK); });
        ASSERT_EQ(host.components.size(), 2u);
    }

    // Components are in registration order, mono first; any count other than 1 picks the stereo
    // one.
    const RecordingHost::Component& Component(int channels) { return host.components[channels == 1 ? 0 : 1]; }
    std::unique_ptr<HostInstance> MakeInstance(int channels)
    {
        std::srand(kSeed);
        return std::make_unique<HostInstance>(
            Component(channels), host.creators.at(AAX_PROC_EFFECT_PARAMETERS));
    }
    static TarvixDuskline& Plug(HostInstance& instance)
    {
        // The effect-parameters object is itself the plug-in class, reached by a cross cast.
        return *dynamic_cast<TarvixDuskline*>(instance.Parameters());
    }

    RecordingHost host;
};

// Finds a parameter by its displayed name; an unknown title records a test failure and returns 0
// so the run can go on.
int IndexOfTitle(const IPlugBase& plug, const char* title)
{
    for (int i = 0; i < plug.NParams(); ++i)
        if (plug.GetParam(i)->Name() == title)
            return i;
    ADD_FAILURE() << "no parameter " << title;
    return 0;
}

// Blocks of frames: within the announced maximum, one frame, none, and longer than it.
const std::vector<int> kBlocks = { 512, 256, 1, 0, 333, 1300, 512, 64 };

// The test signal's channels in 32 bits, block after block.
std::vector<std::vector<float>> Signal()
{
    // One signal is drawn block by block in kBlocks sizes, so the total is 2978 frames; the
    // interleaved stereo frames are split into two planar float channels.
    golden::StereoSignal signal;
    std::vector<std::vector<float>> channels(2);
    for (int frames : kBlocks) {
        const std::vector<double> frame = signal.Next({ frames, 0.8 });
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
                channels[c].push_back(static_cast<float>(frame[2 * i + c]));
    }
    return channels;
}

using Settings = std::vector<bundle_test::PlainSetting>;

// Parameters go in before Setup as normalized host values. Each kBlocks entry then goes through
// the context whole, including 0 frames and the 1300-frame block above kMaxBlock.
std::vector<std::vector<float>> RunThroughHost(HostInstance& instance, int channels, const Settings& settings,
    const std::vector<std::vector<float>>& input)
{
    const IPlugBase& plug = *dynamic_cast<IPlugBase*>(instance.Parameters());
    for (const auto& s : settings) {
        const int index = IndexOfTitle(plug, s.title);
        EXPECT_EQ(instance.Parameters()->SetParameterNormalizedValue(
                      index, plug.GetParam(index)->NormalizedOf(s.plain)),
            AAX_SUCCESS);
    }
    EXPECT_EQ(instance.Setup(kRate, kMaxBlock), AAX_SUCCESS);
    // One output channel per layout channel, each as long as the whole signal.
    std::vector<std::vector<float>> output(channels, std::vector<float>(input[0].size()));
    std::size_t start = 0;
    for (int frames : kBlocks) {
        const float* in[2] = { input[0].data() + start, input[1].data() + start };
        // Mono has no second output, so that slot is null while both inputs are still passed.
        float* out[2] = { output[0].data() + start, channels > 1 ? output[1].data() + start : nullptr };
        instance.Process(in, out, frames);
        // Offsets advance by each block, so the blocks tile the signal without gaps.
        start += static_cast<std::size_t>(frames);
    }
    return output;
}

std::vector<std::vector<float>> RunCoreDirectly(
    int channels, const Settings& settings, const std::vector<std::vector<float>>& input)
{
    std::srand(kSeed);
    // The direct plug-in is made after the same reseed as the hosted one.
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    for (const auto& s : settings) {
        const int index = IndexOfTitle(*plug, s.title);
        // SetParameterFromHost takes the same normalized values the host path sent.
        plug->SetParameterFromHost(index, plug->GetParam(index)->NormalizedOf(s.plain));
    }
    plug->SetupProcessing(kRate, kMaxBlock);
    // The direct run reports a playing transport.
    TransportInfo playing;
    playing.playing = true;
    plug->SetHostTransport(playing);

    std::vector<std::vector<float>> output(channels, std::vector<float>(input[0].size()));
    // Input channel 1 starts at zero and, in mono, is never written, so the block processed in
    // stereo sees silence there.
    std::vector<double> in[2] = { std::vector<double>(kMaxBlock), std::vector<double>(kMaxBlock, 0.0) };
    std::vector<double> out[2] = { std::vector<double>(kMaxBlock), std::vector<double>(kMaxBlock) };
    std::size_t start = 0;
    for (int frames : kBlocks) {
        // Blocks longer than kMaxBlock are cut: 1300 frames become 512, 512 and 276; a 0-frame
        // block runs no pieces.
        for (int done = 0; done < frames;) {
            const int n = std::min(frames - done, kMaxBlock);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    in[c][i] = input[c][start + done + i];
            double* ins[2] = { in[0].data(), in[1].data() };
            double* outs[2] = { out[0].data(), out[1].data() };
            // The direct path always processes two channels in double.
            plug->ProcessStereoBlock(ins, outs, n);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    output[c][start + done + i] = static_cast<float>(out[c][i]);
            done += n;
        }
        start += static_cast<std::size_t>(frames);
    }
    return output;
}

// Three setting sets, each run through both layouts and compared against the direct drive.
TEST_F(AaxInstanceTest, ProcessingSoundsExactlyLikeThePluginDrivenDirectly)
{
    const std::vector<std::vector<float>> input = Signal();
    const struct {
        const char* label;
        Settings settings;
    } settingSets[] = {
        { "defaults", {} },
        { "active", bundle_test::ActiveSettings(false) },
        { "active, oversampled", bundle_test::ActiveSettings(true) },
    };
    for (const auto& set : settingSets) {
        // A fresh instance per channel count, so no state carries from one run to the next.
        for (int channels : { 2, 1 }) {
            SCOPED_TRACE(::testing::Message() << set.label << ", " << channels << " channels");
            auto instance = MakeInstance(channels);
            ASSERT_NE(instance->Parameters(), nullptr);
            const auto viaHost = RunThroughHost(*instance, channels, set.settings, input);
            const auto direct = RunCoreDirectly(channels, set.settings, input);
            // memcmp demands bit-identical samples, not values that are merely close.
            for (int c = 0; c < channels; ++c)
                EXPECT_TRUE(
                    std::memcmp(viaHost[c].data(), direct[c].data(), viaHost[c].size() * sizeof(float)) == 0)
                    << "channel " << c;
        }
    }
}

TEST_F(AaxInstanceTest, TheTransportNodeReachesThePlugin)
{
    auto instance = MakeInstance(2);
    ASSERT_EQ(instance->Setup(kRate, kMaxBlock), AAX_SUCCESS);
    std::vector<float> left(64, 0.1f), right(64, 0.1f);
    const float* in[2] = { left.data(), right.data() };
    // The outputs point at the input buffers, so processing runs in place.
    float* out[2] = { left.data(), right.data() };
    // "Auto input Gain" holds while the host plays and is switched off when it stops.
    for (const bool playing : { true, false }) {
        // transport is what the context's transport field points at, so edits reach the next
        // Process.
        instance->transport.playing = playing ? 1 : 0;
        instance->transport.tempo = 97.0;
        // AutoInputGain is switched on again before each block so each pass starts from on.
        ASSERT_EQ(
            instance->Parameters()->SetParameterNormalizedValue(ParamIndex::AutoInputGain, 1.0), AAX_SUCCESS);
        instance->Process(in, out, 64);
        double value = -1;
        instance->Parameters()->GetParameterNormalizedValue(ParamIndex::AutoInputGain, &value);
        EXPECT_EQ(value, playing ? 1.0 : 0.0);
        // The tempo written to the node is read by the plug-in during Process.
        EXPECT_EQ(Plug(*instance).transport.tempo, 97.0);
    }
}

// The blocks of before_setup.h through a new instance of each component, before Initialize:
// silence over the garbage, and no trace: set up afterwards, the instance renders the
// format-parity scenario to the shared hash.
TEST_F(AaxInstanceTest, BlocksBeforeSetUpAreSilentAndLeaveNoTrace)
{
    for (const parity::Layout& layout : parity::Layouts()) {
        SCOPED_TRACE(layout.name);
        // The parity seed, not kSeed, so the render can match the shared expected hash.
        std::srand(parity::kSeed);
        HostInstance instance(Component(layout.channels), host.creators.at(AAX_PROC_EFFECT_PARAMETERS));
        for (const auto& [index, normalized] : parity::Settings())
            ASSERT_EQ(instance.Parameters()->SetParameterNormalizedValue(index, normalized), AAX_SUCCESS);
        // Stopped during the pre-setup blocks, playing for the hashed render.
        instance.transport.playing = 0;
        // ExpectSilentBlocks drives Process before Initialize; the render afterwards must still
        // hash as expected, so those blocks left no state behind.
        before_setup::ExpectSilentBlocks<float>(
            layout.channels, [&](float** in, float** out, int frames) { instance.Process(in, out, frames); });

        ASSERT_EQ(instance.Setup(parity::kRate, parity::kMaxBlock), AAX_SUCCESS);
        instance.transport.playing = 1;
        const uint64_t hash = parity::RenderSchedule(
            layout.channels, [&](float** in, float** out, int frames) { instance.Process(in, out, frames); });
        // Compared as hex text so a mismatch shows both hashes readably.
        EXPECT_EQ(golden::Hex(hash), golden::Hex(layout.Expected()));
    }
}

// An instance whose private data the host has not filled cannot be reached: its outputs get
// silence all the same.
TEST_F(AaxInstanceTest, AContextWithoutItsInstanceGetsSilence)
{
    for (int channels : { 1, 2 }) {
        const RecordingHost::Component& component = Component(channels);
        // A context built as HostInstance builds one but without private-data blocks, so no slot
        // points at an instance.
        const AAX_CFieldIndex last = *std::max_element(component.fields.begin(), component.fields.end());
        std::vector<void*> fields(static_cast<std::size_t>(last) + 1, nullptr);
        std::int32_t frames = 0;
        // Only the length and audio slots are set; every other slot, transport included, stays
        // null.
        fields[component.bufferLengthField] = &frames;
        const AAX_Context context = fields.data();
        before_setup::ExpectSilentBlocks<float>(channels, [&](float** in, float** out, int n) {
            fields[component.audioInField] = in;
            fields[component.audioOutField] = out;
            frames = n;
            component.processProc(&context, 1);
        });
    }
}

TEST_F(AaxInstanceTest, RenderingAllocatesNothing)
{
    auto instance = MakeInstance(2);
    // Outputs start at 7 so the last check can tell that Process wrote them.
    std::vector<float> in(2 * 2000, 0.25f), out(2 * 2000, 7.0f);
    const float* ins[2] = { in.data(), in.data() + 2000 };
    float* outs[2] = { out.data(), out.data() + 2000 };
    ASSERT_EQ(instance->Setup(kRate, kMaxBlock), AAX_SUCCESS);
    TarvixDuskline& plug = Plug(*instance);
    for (const auto& s : bundle_test::ActiveSettings(true)) {
        const int index = IndexOfTitle(plug, s.title);
        instance->Parameters()->SetParameterNormalizedValue(
            index, plug.GetParam(index)->NormalizedOf(s.plain));
    }
    // Setup and parameter changes happen before the scope, so only the Process calls are counted.
    tdl::test::AllocationScope scope;
    // Sizes include one above kMaxBlock, zero and one frame.
    for (int frames : { 512, 100, 2000, 0, 1 })
        instance->Process(ins, outs, frames);
    EXPECT_EQ(scope.Allocations(), 0u);
    // The first output sample no longer holds the fill value.
    EXPECT_NE(out[0], 7.0f);
}

TEST_F(AaxInstanceTest, SetUpAndPrivateDataRefuseWhatTheyCannotUse)
{
    auto instance = MakeInstance(2);
    AAX_CEffectParameters& p = *instance->Parameters();
    // A zero sample rate or a zero maximum block is refused.
    EXPECT_EQ(p.Initialize(0x00010002, 0x00010002, 0.0, kMaxBlock), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(p.Initialize(0x00010002, 0x00010002, kRate, 0), AAX_ERROR_INVALID_ARGUMENT);
    void* slot = nullptr;
    // The pointer-sized field 8 refuses a 4-byte size or a null block; the right size gets the
    // instance's IPlugAAX pointer written into slot.
    EXPECT_EQ(p.InitializePrivateData(8, &slot, 4), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(p.InitializePrivateData(8, nullptr, sizeof slot), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(p.InitializePrivateData(8, &slot, sizeof slot), AAX_SUCCESS);
    EXPECT_EQ(slot, dynamic_cast<IPlugAAX*>(&p));
    // 44100 is the rate the plug-in keeps without a successful Initialize.
    EXPECT_EQ(Plug(*instance).SampleRate(), 44100.0); // nothing was set up
}

TEST_F(AaxInstanceTest, ParametersByIndexFollowTheParameterRules)
{
    auto instance = MakeInstance(2);
    AAX_CEffectParameters& p = *instance->Parameters();
    std::int32_t count = 0;
    ASSERT_EQ(p.GetNumberOfParameters(&count), AAX_SUCCESS);
    // 44 parameters, so indices run 0 to 43; 44 and -1 are refused below.
    EXPECT_EQ(count, 44);
    char name[8];
    ASSERT_EQ(p.GetParameterName(ParamIndex::LowPassFreq, name, sizeof name), AAX_SUCCESS);
    // The 8-byte buffer holds 7 characters and the terminator, so the name is cut to Low Pas.
    EXPECT_STREQ(name, "Low Pas");

    // Out-of-range normalized values are clamped: 1.5 gives OutputGain's top of 30 and -1.0 its
    // bottom of -60.
    const struct {
        int index;
        double normalized;
        double value;
    } cases[] = {
        { ParamIndex::LowPassFreq, 0.5, 6500.0 },
        { ParamIndex::Dyn1Threshold, 0.5, -45.0 },
        { ParamIndex::Dyn1Attack, 0.5, 15.5 },
        { ParamIndex::Routing, 0.5, 2.5 },
        { ParamIndex::Bypass, 0.46, 0.5 },
        { ParamIndex::Bypass, 0.44, 0.4 },
        { ParamIndex::OutputGain, 1.5, 30.0 },
        { ParamIndex::OutputGain, -1.0, -60.0 },
    };
    TarvixDuskline& plug = Plug(*instance);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " from " << c.normalized);
        ASSERT_EQ(p.SetParameterNormalizedValue(c.index, c.normalized), AAX_SUCCESS);
        EXPECT_DOUBLE_EQ(plug.GetParam(c.index)->Value(), c.value);
        double normalized = -1;
        ASSERT_EQ(p.GetParameterNormalizedValue(c.index, &normalized), AAX_SUCCESS);
        // The read-back is the parameter's own normalized value after any clamping or stepping,
        // not the value sent.
        EXPECT_EQ(normalized, plug.GetParam(c.index)->Normalized());
    }
    EXPECT_EQ(plug.chainSlots[0], static_cast<int>(ChainModule::Eq)); // "Routing" 2.5 was applied

    double value = 0;
    EXPECT_EQ(p.SetParameterNormalizedValue(44, 0.5), AAX_ERROR_INVALID_PARAMETER_INDEX);
    EXPECT_EQ(p.GetParameterNormalizedValue(-1, &value), AAX_ERROR_INVALID_PARAMETER_INDEX);
    EXPECT_EQ(p.GetParameterName(44, name, sizeof name), AAX_ERROR_INVALID_PARAMETER_INDEX);
    // NaN is refused and InputGain keeps its value of 0.
    EXPECT_EQ(p.SetParameterNormalizedValue(ParamIndex::InputGain, std::nan("")), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(plug.GetParam(ParamIndex::InputGain)->Value(), 0.0);
}

// Reads a native-order double at a byte offset; memcpy copies it without assuming alignment.
double DoubleAt(const std::vector<unsigned char>& chunk, std::size_t offset)
{
    double v;
    std::memcpy(&v, chunk.data() + offset, sizeof v);
    return v;
}

TEST_F(AaxInstanceTest, TheStateIsTheParameterChunkAndRestoresIntoAnotherInstance)
{
    auto a = MakeInstance(2);
    auto b = MakeInstance(1);
    AAX_CEffectParameters& pa = *a->Parameters();
    AAX_CEffectParameters& pb = *b->Parameters();
    const AAX_CTypeID id = 0x564B5837; // VKX7
    std::uint32_t size = 0;
    ASSERT_EQ(pa.GetChunkSize(id, &size), AAX_SUCCESS);
    // 352 bytes are 44 parameters of 8 bytes each; offsets 152 and 160 are the 20th and 21st
    // doubles.
    ASSERT_EQ(size, 352u);
    std::vector<unsigned char> chunk(size);
    ASSERT_EQ(pa.GetChunk(id, chunk.data(), size), AAX_SUCCESS);
    EXPECT_EQ(DoubleAt(chunk, 0), 20.0);
    EXPECT_EQ(DoubleAt(chunk, 8), 20000.0);
    EXPECT_EQ(DoubleAt(chunk, 152), 1.0);
    EXPECT_EQ(DoubleAt(chunk, 160), 100.0);

    // A FET first slot with an attack only that type's range holds, and a fractional routing.
    TarvixDuskline& plugA = Plug(*a);
    pa.SetParameterNormalizedValue(ParamIndex::Dyn1Type, 1.0 / 3.0);
    pa.SetParameterNormalizedValue(
        ParamIndex::Dyn1Attack, plugA.GetParam(ParamIndex::Dyn1Attack)->NormalizedOf(0.5));
    pa.SetParameterNormalizedValue(ParamIndex::Routing, 0.5);
    pa.SetParameterNormalizedValue(ParamIndex::HiShelfGain, 0.8);
    ASSERT_EQ(pa.GetChunk(id, chunk.data(), size), AAX_SUCCESS);
    // The stereo instance's state restores into the mono one.
    ASSERT_EQ(pb.SetChunk(id, chunk.data(), size), AAX_SUCCESS);
    TarvixDuskline& plugB = Plug(*b);
    EXPECT_EQ(plugB.GetParam(ParamIndex::Dyn1Attack)->Value(), 0.5);
    EXPECT_EQ(plugB.GetParam(ParamIndex::Routing)->Value(), 2.5);
    std::vector<unsigned char> restored(size);
    ASSERT_EQ(pb.GetChunk(id, restored.data(), size), AAX_SUCCESS);
    // Byte equality shows the state survives a full round trip.
    EXPECT_EQ(restored, chunk);

    // A short chunk restores what it holds; the first missing value becomes 0 clamped.
    std::vector<unsigned char> shortChunk(chunk.begin(), chunk.begin() + 16);
    auto c = MakeInstance(2);
    pa.SetParameterNormalizedValue(ParamIndex::HiPassFreq, 1.0);
    ASSERT_EQ(pa.GetChunk(id, chunk.data(), size), AAX_SUCCESS);
    // The short chunk keeps the first two doubles of a state with HiPassFreq set to the top.
    std::memcpy(shortChunk.data(), chunk.data(), 16);
    // The wrong size is still reported after the values it holds are applied.
    EXPECT_EQ(c->Parameters()->SetChunk(id, shortChunk.data(), 16), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    TarvixDuskline& plugC = Plug(*c);
    EXPECT_EQ(plugC.GetParam(ParamIndex::HiPassFreq)->Value(), 200.0);
    EXPECT_EQ(plugC.GetParam(ParamIndex::HiShelfFreq)->Value(), 1500.0);
    EXPECT_EQ(plugC.GetParam(ParamIndex::HiShelfGain)->Value(), 0.0);

    // Any other chunk id is refused, and so is a buffer one byte short of 352.
    EXPECT_EQ(pa.GetChunkSize(id + 1, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(pa.SetChunk(id + 1, chunk.data(), 352), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(pa.GetChunk(id, chunk.data(), 351), AAX_ERROR_INCORRECT_CHUNK_SIZE);
}

TEST_F(AaxInstanceTest, InstancesAndEditorsAreReleasedAndTheLibraryMayThenUnload)
{
    // Unloading is allowed while no instance or editor object exists, and refused while one does.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), ACF_OK);
    auto instance = MakeInstance(2);
    // The GUI creator is called directly, as the host would.
    auto* gui = static_cast<AAX_CEffectGUI*>(host.creators.at(AAX_PROC_EFFECT_GUI)());
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(ACFCanUnloadNow(nullptr), ACF_FALSE);
    EXPECT_EQ(gui->CreateViewContents(&host), AAX_ERROR_NULL_OBJECT); // no instance yet
    ASSERT_EQ(gui->SetEffectParameters(instance->Parameters()), AAX_SUCCESS);
    // Where the build has a window layer, the host double is no window to open in.
    EXPECT_EQ(gui->CreateViewContents(&host),
        HostWindowEditor::Available() ? AAX_ERROR_INVALID_ARGUMENT : AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(gui->DeleteViewContents(), AAX_SUCCESS);
    gui->Release();
    instance.reset();
    // Back to ACF_OK once the GUI is released and the instance's destructor has released its
    // parameters.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), ACF_OK);
}

#ifdef _WIN32
// The editor as a Windows AAX host shows it: inside the host's window, showing the instance's
// editor as it stands, and gone after DeleteViewContents, a disconnection or the release.
TEST_F(AaxInstanceTest, TheEditorOpensInTheHostsWindow)
{
    auto instance = MakeInstance(2);
    auto* gui = static_cast<AAX_CEffectGUI*>(host.creators.at(AAX_PROC_EFFECT_GUI)());
    ASSERT_EQ(gui->SetEffectParameters(instance->Parameters()), AAX_SUCCESS);
    ASSERT_EQ(instance->Parameters()->SetParameterNormalizedValue(ParamIndex::Bypass, 1.0), AAX_SUCCESS);
    const IGraphics& graphics = dynamic_cast<const IGraphics&>(*Plug(*instance).Graphics());

    tdl::test::ParentWindow parent;
    ASSERT_EQ(gui->CreateViewContents(parent.Get()), AAX_SUCCESS);
    // Exactly one editor child window appears under the host's parent.
    HWND child = tdl::test::ExpectOneEditorChild(parent);
    ASSERT_NE(child, nullptr);
    // Pumps messages for a while so the child paints before the capture.
    tdl::test::ParentWindow::Pump(150);
    // The captured child must match the editor surface pixel for pixel.
    EXPECT_EQ(
        tdl::test::PixelsDifferingFromSurface(tdl::host::CaptureWindow(child), graphics.GetSurface()), 0);

    // Opened again: the earlier window makes way for the new one. A second editor object of
    // the instance opens no second window on the same editor.
    ASSERT_EQ(gui->CreateViewContents(parent.Get()), AAX_SUCCESS);
    tdl::test::ExpectOneEditorChild(parent);
    EXPECT_FALSE(IsWindow(child));
    auto* second = static_cast<AAX_CEffectGUI*>(host.creators.at(AAX_PROC_EFFECT_GUI)());
    ASSERT_EQ(second->SetEffectParameters(instance->Parameters()), AAX_SUCCESS);
    tdl::test::ParentWindow secondParent;
    // Refused while the first editor object has the view open.
    EXPECT_EQ(second->CreateViewContents(secondParent.Get()), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(secondParent.Children(), 0);
    EXPECT_EQ(gui->DeleteViewContents(), AAX_SUCCESS);
    // Accepted once the first object has deleted its view; releasing the second object closes it
    // again.
    EXPECT_EQ(second->CreateViewContents(secondParent.Get()), AAX_SUCCESS);
    second->Release();
    EXPECT_EQ(secondParent.Children(), 0);
    EXPECT_EQ(parent.Children(), 0);
    EXPECT_EQ(gui->DeleteViewContents(), AAX_SUCCESS);

    ASSERT_EQ(gui->CreateViewContents(parent.Get()), AAX_SUCCESS);
    // Disconnecting the effect parameters closes the open view.
    ASSERT_EQ(gui->SetEffectParameters(nullptr), AAX_SUCCESS);
    EXPECT_EQ(parent.Children(), 0);
    ASSERT_EQ(gui->SetEffectParameters(instance->Parameters()), AAX_SUCCESS);
    ASSERT_EQ(gui->CreateViewContents(parent.Get()), AAX_SUCCESS);
    // Releasing the editor object also closes its view.
    gui->Release();
    EXPECT_EQ(parent.Children(), 0);
}
#endif

} // namespace
} // namespace aax_test
