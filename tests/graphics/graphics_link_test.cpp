// What the plug-in side does to the controls through IGraphicsLink and the control
// operations the editor relies on: values by index and by parameter, mark-all-dirty, moves,
// grey-out and set-value-if-changed.
#include "graphics_test_support.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"

#include <gtest/gtest.h>

#include "alloc_counter.h"

using namespace gfxtest;

namespace {

class Link : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestImages();
        const IBitmap strip = g.LoadIBitmap(kStrip4.id, kStrip4.path, 4);
        meter = new IBitmapControl(&plug, 0, 0, strip);
        gainA = new ISwitchControl(&plug, 10, 0, kGain, strip);
        gainB = new ISwitchControl(&plug, 20, 0, kGain, strip);
        other = new ISwitchControl(&plug, 30, 0, kOnOff, strip);
        for (IControl* c : { meter, gainA, gainB, other })
            g.AttachControl(c);
        g.DrawAll();
    }

    RecordingPlug plug;
    IGraphics g { &plug, 64, 16 };
    IControl *meter, *gainA, *gainB, *other;
};

TEST_F(Link, ValuesFromThePlugInAreStoredAndMarkedButNeverSentBack)
{
    g.SetControlFromPlug(0, 0.25);
    EXPECT_EQ(meter->GetValue(), 0.25);
    EXPECT_TRUE(meter->IsDirty());
    EXPECT_FALSE(gainA->IsDirty());

    // An index outside the list is ignored.
    for (const int idx : { -1, 4, 1000 })
        g.SetControlFromPlug(idx, 0.75);

    // A value equal to the one held marks nothing.
    g.Draw();
    g.SetControlFromPlug(0, 0.25);
    EXPECT_FALSE(meter->IsDirty());

    g.SetParameterFromPlug(kGain, 0.5);
    EXPECT_EQ(gainA->GetValue(), 0.5);
    EXPECT_EQ(gainB->GetValue(), 0.5);
    EXPECT_EQ(other->GetValue(), 0.0);
    EXPECT_TRUE(gainA->IsDirty() && gainB->IsDirty());
    EXPECT_TRUE(plug.events.empty());
}

TEST_F(Link, PlugInSideAndRepeatedEditorPathsAllocateNothing)
{
    tdl::test::AllocationScope scope;
    // A panel placed again loads its images from the cache.
    g.LoadIBitmap(kStrip4.id, kStrip4.path, 4);
    g.SetControlFromPlug(0, 0.3);
    g.SetParameterFromPlug(kGain, 0.7);
    g.SetAllControlsDirty();
    g.GetControl(0)->Hide(true);
    g.GetControl(0)->GreyOut(true);
    g.GetControl(0)->MoveKeepingSize(5, 5);
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(Link, MarkingEverythingDirtyClampsValuesAndSendsNothing)
{
    // A value held before the control was attached is clamped as well.
    IControl* late = new IBitmapControl(&plug, 40, 0, g.LoadIBitmap(kStrip4.id, kStrip4.path, 4));
    late->SetValueFromPlug(-3.0);
    g.AttachControl(late);
    g.SetAllControlsDirty();
    EXPECT_EQ(late->GetValue(), 0.0);
    g.SetControlFromPlug(0, 1.7);
    g.SetControlFromPlug(1, -0.2);
    g.Draw();
    g.SetAllControlsDirty();
    EXPECT_EQ(meter->GetValue(), 1.0);
    EXPECT_EQ(gainA->GetValue(), 0.0);
    for (IControl* c : { meter, gainA, gainB, other, late })
        EXPECT_TRUE(c->IsDirty());
    EXPECT_TRUE(plug.events.empty());

    // The draw pass claims the mark; the next mark clamps a value stored since the last one.
    g.Draw();
    EXPECT_FALSE(g.IsDirty());
    for (IControl* c : { meter, gainA, gainB, other, late })
        EXPECT_FALSE(c->IsDirty());
    g.SetControlFromPlug(2, 2.5);
    g.SetAllControlsDirty();
    EXPECT_EQ(gainB->GetValue(), 1.0);
    EXPECT_TRUE(other->IsDirty());
}

TEST_F(Link, MoveKeepsSizeAndMakesTheTargetTheDrawingRectangle)
{
    gainA->SetTargetRECT(IRECT());
    gainA->GreyOut(true);
    g.Draw();
    gainA->MoveKeepingSize(40, 7);
    EXPECT_EQ(gainA->GetRECT(), IRECT(40, 7, 48, 15));
    EXPECT_EQ(gainA->GetTargetRECT(), IRECT(40, 7, 48, 15));
    EXPECT_FALSE(gainA->IsDirty());
    EXPECT_TRUE(gainA->IsGreyed());
    EXPECT_TRUE(plug.events.empty());

    // Setting only the drawing rectangle leaves the target alone.
    gainA->SetRECT(IRECT(0, 0, 8, 8));
    EXPECT_EQ(gainA->GetTargetRECT(), IRECT(40, 7, 48, 15));
}

TEST_F(Link, GreyOutAndHideMarkDirtyWithoutSending)
{
    g.Draw();
    gainA->GreyOut(true);
    gainB->Hide(true);
    EXPECT_TRUE(gainA->IsDirty());
    EXPECT_TRUE(gainB->IsDirty());
    EXPECT_TRUE(plug.events.empty());
}

TEST_F(Link, SetValueIfChangedSendsOnlyAChange)
{
    gainA->SetValueFromPlug(0.5);
    gainA->SetValueIfChanged(0.5);
    EXPECT_TRUE(plug.events.empty());
    gainA->SetValueIfChanged(0.75);
    const std::vector<std::string> expected = { "apply 2", SetEvent(kGain, 0.75) };
    EXPECT_EQ(plug.events, expected);
    EXPECT_NEAR(plug.GetParam(kGain)->Value(), 7.5, 1e-9);
    EXPECT_TRUE(gainA->IsDirty());
}

} // namespace
