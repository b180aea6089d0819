// An instance made through NewRtasProcess, as the host drives it: what its process object
// records, its audio against the VST3 path bit for bit, silence before set-up, no allocation
// while rendering, controls, the saved state, the editor's edits reported to the host, the
// editor view, and clean destruction (the sanitizer build checks that nothing is left behind).
#include "core/ParamIndex.h"
#include "core/TarvixDuskline.h"
#include "formats/rtas/RtasBinding.h"
#include "platform/iplug/IPlugDigiView.h"
#include "platform/iplug/IPlugProcessRTAS.h"
#include "platform/rtas/RtasLibrary.h"
#include "tests/golden/before_setup.h"
#include "tests/golden/format_parity.h"

#include "alloc_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kVKX7 = 0x564B5837;

std::unique_ptr<IPlugProcessRTAS> NewInstance()
{
    CEffectProcess* process = NewRtasProcess();
    EXPECT_NE(process, nullptr);
    auto* framework = dynamic_cast<IPlugProcessRTAS*>(process);
    EXPECT_NE(framework, nullptr);
    return std::unique_ptr<IPlugProcessRTAS>(framework);
}

TEST(RtasInstance, ProcessObjectRecordsProductCodeAndModuleAndHoldsThePlugIn)
{
    // Made as the library makes it: through an effect type's creator.
    std::unique_ptr<IPlugGroup> group(NewRtasGroup());
    group->Initialize();
    std::unique_ptr<CEffectProcess> process(group->EffectType(1)->NewProcess());
    auto* framework = dynamic_cast<IPlugProcessRTAS*>(process.get());
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(framework->ProductCode(), kVKX7);
    EXPECT_EQ(framework->Module(), RtasModule());
    EXPECT_NE(dynamic_cast<TarvixDuskline*>(&framework->Plug()), nullptr);
    EXPECT_EQ(process->NumControls(), 44);
}

TEST(RtasInstance, NoProcessObjectWithoutMemory)
{
    CEffectProcess* process = reinterpret_cast<CEffectProcess*>(1);
    {
        tdl::test::AllocationFailureScope noMemory;
        process = NewRtasProcess();
    }
    EXPECT_EQ(process, nullptr);
}

// The format-parity scenario; with blocksBeforeSetUp, the blocks of before_setup.h are
// rendered first, before SetupRendering, with the transport stopped, and must be silent.
uint64_t RenderThroughRtas(int channels, bool blocksBeforeSetUp)
{
    std::srand(parity::kSeed);
    std::unique_ptr<IPlugProcessRTAS> process = NewInstance();
    for (const auto& [index, normalized] : parity::Settings())
        process->SetControlValue(index, normalized);
    if (blocksBeforeSetUp) {
        RtasTransport stopped;
        before_setup::ExpectSilentBlocks<float>(channels, [&](float** in, float** out, int frames) {
            process->RenderAudio(in, channels, out, channels, frames, &stopped);
        });
    }
    EXPECT_TRUE(process->SetupRendering(parity::kRate, parity::kMaxBlock));
    RtasTransport playing;
    playing.playing = true;
    return parity::RenderSchedule(channels, [&](float** in, float** out, int frames) {
        process->RenderAudio(in, channels, out, channels, frames, &playing);
    });
}

TEST(RtasInstance, RendersBitForBitLikeTheVst3Path)
{
    for (const parity::Layout& layout : parity::Layouts())
        EXPECT_EQ(golden::Hex(RenderThroughRtas(layout.channels, false)), golden::Hex(layout.Expected()))
            << layout.name;
}

TEST(RtasInstance, BlocksBeforeSetUpAreSilentAndLeaveNoTrace)
{
    for (const parity::Layout& layout : parity::Layouts())
        EXPECT_EQ(golden::Hex(RenderThroughRtas(layout.channels, true)), golden::Hex(layout.Expected()))
            << layout.name;
}

TEST(RtasInstance, RenderingAllocatesNothingAndRunsInPlace)
{
    std::unique_ptr<IPlugProcessRTAS> process = NewInstance();
    ASSERT_TRUE(process->SetupRendering(44100.0, 256));
    RtasTransport playing;
    playing.playing = true;
    // Blocks up to and beyond the announced size, in place (the same buffers both ways).
    std::vector<float> left(3000, 0.25f), right(3000, -0.25f);
    float* channels[2] = {left.data(), right.data()};
    tdl::test::AllocationScope scope;
    for (int frames : {256, 1, 3000, 0})
        process->RenderAudio(channels, 2, channels, 2, frames, &playing);
    EXPECT_EQ(scope.Allocations(), 0u);
    for (float s : left)
        ASSERT_TRUE(std::isfinite(s));
}

TEST(RtasInstance, ControlsTakeNormalisedValues)
{
    std::unique_ptr<IPlugProcessRTAS> process = NewInstance();
    const struct {
        int index;
        double set;
        double expected; // what the control reads afterwards
    } cases[] = {
        {ParamIndex::HiPassFreq, 0.0, 0.0},
        {ParamIndex::Bypass, 1.0, 1.0},
        {ParamIndex::Routing, 0.4, 0.4},
        {ParamIndex::InputGain, 1.5, 1.0},  // limited to 0..1
        {ParamIndex::OutputGain, -0.5, 0.0},
        {ParamIndex::Dyn1On, std::nan(""), 1.0}, // ignored: keeps "on"
    };
    for (const auto& c : cases) {
        process->SetControlValue(c.index, c.set);
        EXPECT_DOUBLE_EQ(process->GetControlValue(c.index), c.expected) << c.index;
    }
    // Routing 0.4 of five steps is the list entry 2.
    EXPECT_EQ(process->Plug().GetParam(ParamIndex::Routing)->Value(), 2.0);
    process->SetControlValue(44, 0.5);
    process->SetControlValue(-1, 0.5);
    EXPECT_EQ(process->GetControlValue(44), 0.0);
}

double ChunkValue(const std::vector<uint8_t>& chunk, int index)
{
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b)
        bits |= static_cast<uint64_t>(chunk[IPlugRTAS::kChunkHeaderBytes + 8 * index + b]) << (8 * b);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(RtasInstance, StateIsTheParameterChunkInAProductContainer)
{
    std::unique_ptr<IPlugProcessRTAS> saved = NewInstance();
    saved->SetControlValue(ParamIndex::Dyn1Type, 1.0 / 3.0); // FET
    saved->SetControlValue(ParamIndex::Dyn1Attack, 0.5);
    saved->SetControlValue(ParamIndex::LowMidGain, 0.8);
    std::vector<uint8_t> chunk;
    ASSERT_TRUE(saved->GetChunk(chunk));
    ASSERT_EQ(chunk.size(), 8u + 352u);
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 8),
              (std::vector<uint8_t>{'V', 'K', 'X', '7', 0x60, 0x01, 0, 0}));
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(ChunkValue(chunk, i), saved->Plug().GetParam(i)->Value()) << i;

    std::unique_ptr<IPlugProcessRTAS> restored = NewInstance();
    ASSERT_TRUE(restored->SetChunk(chunk.data(), chunk.size()));
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(restored->Plug().GetParam(i)->Value(), saved->Plug().GetParam(i)->Value()) << i;

    // Another product's container, or a header cut short, changes nothing.
    std::vector<uint8_t> foreign = chunk;
    foreign[3] = '8';
    std::unique_ptr<IPlugProcessRTAS> fresh = NewInstance();
    const double lowMidBefore = fresh->Plug().GetParam(ParamIndex::LowMidGain)->Value();
    EXPECT_FALSE(fresh->SetChunk(foreign.data(), foreign.size()));
    EXPECT_FALSE(fresh->SetChunk(chunk.data(), 7));
    EXPECT_EQ(fresh->Plug().GetParam(ParamIndex::LowMidGain)->Value(), lowMidBefore);

    // A chunk of one value: taken, the next one reads as 0 clamped ("Low Pass Freq." to its
    // minimum), the rest keep theirs; reported as failed.
    std::vector<uint8_t> oneValue(chunk.begin(), chunk.begin() + 16);
    std::unique_ptr<IPlugProcessRTAS> shortened = NewInstance();
    shortened->SetControlValue(ParamIndex::LowMidGain, 0.8);
    EXPECT_FALSE(shortened->SetChunk(oneValue.data(), oneValue.size()));
    const IParam& lowPass = *shortened->Plug().GetParam(ParamIndex::LowPassFreq);
    EXPECT_EQ(lowPass.Value(), lowPass.Min());
    EXPECT_EQ(shortened->Plug().GetParam(ParamIndex::LowMidGain)->Value(),
              saved->Plug().GetParam(ParamIndex::LowMidGain)->Value());
}

struct Edit {
    CEffectProcess::ControlEvent event;
    int index;
    double value;
};

void RecordEdit(void* context, CEffectProcess::ControlEvent event, int index, double value)
{
    static_cast<std::vector<Edit>*>(context)->push_back({event, index, value});
}

TEST(RtasInstance, EditorEditsReachTheHost)
{
    std::unique_ptr<IPlugProcessRTAS> process = NewInstance();
    std::vector<Edit> edits;
    process->SetControlListener(&RecordEdit, &edits);
    IPlugRTAS& plug = process->Plug();
    plug.EditorBeginParamEdit(ParamIndex::OutputGain);
    plug.EditorSetParam(ParamIndex::OutputGain, 0.75);
    plug.EditorEndParamEdit(ParamIndex::OutputGain);
    ASSERT_EQ(edits.size(), 3u);
    const CEffectProcess::ControlEvent order[] = {CEffectProcess::ControlEvent::kBegin,
                                                  CEffectProcess::ControlEvent::kValue,
                                                  CEffectProcess::ControlEvent::kEnd};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(edits[i].event, order[i]);
        EXPECT_EQ(edits[i].index, ParamIndex::OutputGain);
    }
    EXPECT_EQ(edits[1].value, process->GetControlValue(ParamIndex::OutputGain));
}

TEST(RtasInstance, EditorViewOfAnInstance)
{
    std::unique_ptr<IPlugProcessRTAS> process = NewInstance();
    std::unique_ptr<RtasView> view(IPlugDigiView::Create(process.get()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&static_cast<IPlugDigiView&>(*view).Process(), process.get());
    // No window layer is built for the view here: it opens nothing.
    EXPECT_FALSE(view->Open(nullptr));
    EXPECT_EQ(IPlugDigiView::Create(nullptr), nullptr);
}

} // namespace
