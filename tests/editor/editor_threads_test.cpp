// The editor state that the parameter-change handler changes (panel positions, grey states,
// knob flags, meter values) while the editor's thread draws: no allocation after the first
// placement, and no data race (run under ThreadSanitizer).
#include "EditorTestPlug.h"

#include "alloc_counter.h"
#include "platform/graphics/IBitmapControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Routing orders -1 to 6, out-of-range ones included, each followed by greying every panel on and
// then off.
TEST(EditorThreads, RoutingAndGreyOutAllocateNothing)
{
    EditorTestPlug plug;
    EditorLayout& layout = *plug.editor;
    // The scope opens after the plug is built, so allocations from the first placement are not
    // counted.
    tdl::test::AllocationScope scope;
    for (int order = -1; order <= 6; ++order) {
        layout.ApplyRouting(order);
        for (bool greyed : {true, false}) {
            layout.eqPanel.SetGreyed(greyed);
            layout.dynamicsPanels[0].SetGreyed(greyed);
            layout.dynamicsPanels[1].SetGreyed(greyed);
        }
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(EditorThreads, HandlerAndDrawingRunConcurrently)
{
    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    const EditorLayout& layout = *plug.editor;
    std::atomic<bool> done {false};

    std::thread handler([&] {
        for (int i = 0; i < 300; ++i) {
            // (i % 6) / 5.0 cycles normalised routing through 0, 0.2 and so on up to 1.0. The last
            // pass, i = 299, gives 299 % 6 = 5, which is 1.0, or routing 5.
            plug.EditorSetParam(ParamIndex::Routing, (i % 6) / 5.0);
            plug.EditorSetParam(ParamIndex::Dyn1On, i % 2);
            plug.EditorSetParam(ParamIndex::EqOn, (i / 2) % 2);
            plug.EditorSetParam(ParamIndex::Dyn2Type, (i % 4) / 3.0);
            plug.SetParameterFromHost(ParamIndex::InputGain, (i % 10) / 10.0);
            for (int m = 0; m < EditorLayout::kMeterCount; ++m)
                plug.SetEditorControlValue(layout.meterIndex[m], (i % 48) / 47.0);
            plug.SetEditorControlValue(layout.dynamicsPanels[0].grIndex, 0.5);
            plug.MarkEditorDirty();
        }
        done = true;
    });
    int passes = 0;
    // Drawing runs until the handler has finished and at least ten passes are done, so the threads
    // overlap even if the handler ends quickly.
    while (!done || passes < 10) {
        gfx.Draw();
        ++passes;
    }
    handler.join();

    // Two full draws after the join let the knobs hand their positions to their parts. Routing 5
    // puts Eq last, at 561, and the first knob's image part must share the knob's x.
    gfx.DrawAll();
    gfx.DrawAll();
    EXPECT_EQ(plug.GetParam(ParamIndex::Routing)->Value(), 5.0);
    EXPECT_EQ(layout.eqPanel.background->GetRECT().L, 561);
    const IRECT knob = layout.eqPanel.knobs[0]->GetRECT();
    EXPECT_EQ(gfx.GetControl(layout.eqPanel.partIndex[EqPanel::kFirstKnob] - 2)->GetRECT().L, knob.L);
}

} // namespace
