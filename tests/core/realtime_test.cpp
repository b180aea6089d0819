// The audio path's real-time contract: no heap allocation after set-up, and a block thread
// running alongside an editor thread that edits parameters and draws.
#include "core_fixture.h"

#include "alloc_counter.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace core_test;

namespace {

// Every module busy: all bands boosted, both slots compressing, automatic gains, saturation,
// hiss and oversampling on.
void MakeActive(TarvixDuskline& plug)
{
    const std::pair<int, double> settings[] = {
        {ParamIndex::HiPassFreq, 40},      {ParamIndex::LowPassFreq, 16000}, {ParamIndex::HiShelfGain, 4},
        {ParamIndex::LowShelfGain, 3},     {ParamIndex::LowMidGain, 5},      {ParamIndex::HiMidGain, -4},
        {ParamIndex::FilterGain, 6},       {ParamIndex::Dyn1Threshold, -30}, {ParamIndex::Dyn1Ratio, 6},
        {ParamIndex::Dyn2Type, 1},         {ParamIndex::Dyn2Threshold, -30}, {ParamIndex::Oversampling, 1},
        {ParamIndex::AutoInputGain, 1},    {ParamIndex::AutoOutputGain, 1},  {ParamIndex::ReversePhase, 1},
    };
    for (const auto& [idx, value] : settings)
        SetValue(plug, idx, value);
}

TEST(RealTime, ProcessingAllocatesNothingAfterSetUp)
{
    PlugPtr plug = MakePreparedPlug(48000, 512);
    MakeActive(*plug);
    StereoBlock block(512);
    StereoBlock small(100);
    tdl::test::AllocationScope scope;
    for (int b = 0; b < 8; ++b) {
        block.FillSine(0.8, 220, 48000, b * 512);
        SetPlaying(*plug, b % 4 != 3); // a stopped transport forces the automatic gains off
        block.Run(*plug);
        small.Run(*plug);
        if (b == 5) {
            // The other dynamics types and bypass.
            IPlugBase::ScopedLock lock(plug->Mutex());
            plug->GetParam(ParamIndex::Dyn1Type)->Set(2);
            plug->GetParam(ParamIndex::Dyn2Type)->Set(3);
            plug->GetParam(ParamIndex::Bypass)->Set(b % 2);
        }
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

// One thread runs blocks as a host's audio thread does (under the instance's lock, with the
// host's automation applied between blocks); another edits parameters through the editor's
// user-edit path and draws the editor, as a host's user-interface thread does. Run under
// ThreadSanitizer to check the meters, values, grey states and positions that cross.
TEST(RealTime, BlocksAlongsideEditorEditsAndDrawing)
{
    PlugPtr plug = MakePreparedPlug(48000, 256);
    IGraphics& graphics = *plug->editor->graphics;
    std::atomic<bool> stop{false};

    std::thread audio([&] {
        StereoBlock block(256);
        for (int b = 0; !stop.load() || b < 50; ++b) {
            block.FillSine(0.7, 330, 48000, b * 256);
            IPlugBase::ScopedLock lock(plug->Mutex());
            if (b % 5 == 0) {
                plug->SetParameterFromHost(ParamIndex::Dyn2Type, (b / 5 % 4) / 3.0);
                plug->SetParameterFromHost(ParamIndex::Dyn2On, b % 10 == 0 ? 0.0 : 1.0);
                plug->SetParameterFromHost(ParamIndex::Routing, (b / 5 % 6) / 5.0);
            }
            TransportInfo t;
            t.playing = b % 7 != 0;
            plug->SetHostTransport(t);
            block.Run(*plug);
        }
    });

    const std::pair<int, double> edits[] = {
        {ParamIndex::Dyn1Threshold, 0.3}, {ParamIndex::Dyn1Type, 0.34},   {ParamIndex::Dyn2Type, 0.67},
        {ParamIndex::Routing, 0.6},       {ParamIndex::EqOn, 0.0},        {ParamIndex::Dyn1On, 0.0},
        {ParamIndex::LowMidGain, 0.8},    {ParamIndex::AutoInputGain, 1}, {ParamIndex::Bypass, 1.0},
        {ParamIndex::Oversampling, 1.0},  {ParamIndex::Dyn2Type, 1.0},    {ParamIndex::EqOn, 1.0},
        {ParamIndex::Dyn1On, 1.0},        {ParamIndex::Bypass, 0.0},      {ParamIndex::Dyn1Type, 0.0},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& [idx, normalized] : edits) {
            plug->EditorBeginParamEdit(idx);
            plug->EditorSetParam(idx, normalized);
            plug->EditorEndParamEdit(idx);
            graphics.Draw();
        }
    }
    graphics.DrawAll();
    stop.store(true);
    audio.join();
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Type), 0.0);
}

} // namespace
