// The knob coordinator: geometry, deferred part moves and grey state, and keeping the parts'
// values in step with the parameter.
#include "EditorTestPlug.h"

#include "platform/graphics/IKnobMultiControl.h"
#include "platform/graphics/ITextControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The "Input Gain" knob: knob part 18, caption part 19, knob 20, at (24, 45), 80 x 80 frames.
constexpr int kKnobPart = 18, kCaption = 19, kKnob = 20;

struct KnobFixture : ::testing::Test {
    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    txKnob& knob = *static_cast<txKnob*>(gfx.GetControl(kKnob));
    IControl& knobPart = *gfx.GetControl(kKnobPart);
    IControl& caption = *gfx.GetControl(kCaption);
};

TEST_F(KnobFixture, PartsAndGeometry)
{
    EXPECT_EQ(knob.knobPart, gfx.GetControl(kKnobPart));
    EXPECT_EQ(knob.captionPart, gfx.GetControl(kCaption));
    EXPECT_EQ(knob.paramIndex, ParamIndex::InputGain);
    EXPECT_EQ(knob.frameRect, IRECT(24, 45, 104, 125));
    EXPECT_EQ(knob.image.N, 180);
    EXPECT_EQ(knobPart.GetRECT(), IRECT(24, 45, 104, 125));
    EXPECT_EQ(caption.GetRECT(), IRECT(24, 125, 104, 137));
    EXPECT_EQ(knob.GetRECT(), IRECT(24, 45, 104, 137));
    EXPECT_TRUE(knob.GetTargetRECT().Empty());

    // Every point of the knob reaches a part, never the coordinator.
    for (int y = 45; y < 137; y += 7)
        for (int x = 24; x < 104; x += 9)
            EXPECT_EQ(gfx.FindControl(x, y), y < 125 ? kKnobPart : kCaption) << x << "," << y;

    const auto& style = static_cast<const ICaptionControl&>(caption).Style();
    EXPECT_EQ(style.font, "Arial");
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.color, IColor(255, 180, 180, 180));
    EXPECT_EQ(style.align, IText::Align::Center);
    EXPECT_EQ(style.entryBackground, IColor(255, 255, 255, 255));
    EXPECT_EQ(style.entryForeground, IColor(255, 0, 0, 0));
}

TEST_F(KnobFixture, CaptionShowsValueAndUnit)
{
    EXPECT_EQ(static_cast<const ICaptionControl&>(caption).CurrentText(), "0.0 dB");
    // A parameter without a unit label: the display text and one space.
    const txKnob* q = plug.editor->eqPanel.knobs[5];
    ASSERT_EQ(q->paramIndex, ParamIndex::LowMidQ);
    EXPECT_EQ(static_cast<const ICaptionControl*>(q->captionPart)->CurrentText(), "0.5 ");
}

TEST_F(KnobFixture, MoveToDefersThePartsToTheNextDraw)
{
    gfx.DrawAll();
    knob.MoveTo(100, 200);
    EXPECT_FALSE(knob.IsDirty());
    EXPECT_EQ(knob.GetRECT(), IRECT(100, 200, 180, 292));
    EXPECT_TRUE(knob.GetTargetRECT().Empty());
    EXPECT_EQ(knob.frameRect, IRECT(24, 45, 104, 125));
    EXPECT_EQ(knobPart.GetRECT(), IRECT(24, 45, 104, 125));
    EXPECT_EQ(caption.GetRECT(), IRECT(24, 125, 104, 137));

    gfx.DrawAll();
    EXPECT_EQ(knobPart.GetRECT(), IRECT(100, 200, 180, 280));
    EXPECT_EQ(knobPart.GetTargetRECT(), IRECT(100, 200, 180, 280));
    EXPECT_EQ(caption.GetRECT(), IRECT(100, 280, 180, 292));
    EXPECT_TRUE(knob.GetTargetRECT().Empty());
}

TEST_F(KnobFixture, GreyStateReachesThePartsAtTheNextDraw)
{
    gfx.DrawAll();
    knob.SetGreyedFlag(true);
    EXPECT_FALSE(knobPart.IsGreyed());
    EXPECT_FALSE(caption.IsGreyed());
    EXPECT_FALSE(knob.IsDirty());

    gfx.DrawAll();
    EXPECT_TRUE(knobPart.IsGreyed());
    EXPECT_TRUE(caption.IsGreyed());
    EXPECT_EQ(knobPart.BlendWeight(), 0.25f);
    EXPECT_EQ(caption.BlendWeight(), 0.25f);
    EXPECT_FALSE(knob.IsGreyed());
    EXPECT_NE(gfx.FindControl(60, 80), kKnobPart);
    EXPECT_NE(gfx.FindControl(60, 130), kCaption);

    // The framework's grey-out on the knob itself only stores the flag.
    knob.GreyOut(false);
    EXPECT_TRUE(knobPart.IsGreyed());
    gfx.DrawAll();
    EXPECT_FALSE(knobPart.IsGreyed());
    EXPECT_EQ(knobPart.BlendWeight(), 1.0f);
}

TEST_F(KnobFixture, PushedValuesReachBothPartsWithoutEcho)
{
    gfx.SetParameterFromPlug(ParamIndex::InputGain, 0.25);
    EXPECT_EQ(knobPart.GetValue(), 0.25);
    EXPECT_EQ(caption.GetValue(), 0.25);
    EXPECT_TRUE(plug.applied.empty());
}

TEST_F(KnobFixture, DrawBringsPartsToTheParameterAndSendsOnce)
{
    gfx.DrawAll();
    EXPECT_TRUE(plug.applied.empty()) << "nothing changed, nothing sent";

    // The plug-in changes the value without telling the editor (automatic gain does so).
    plug.GetParam(ParamIndex::InputGain)->Set(-6.0);
    const double n = plug.GetParam(ParamIndex::InputGain)->Normalized();
    gfx.DrawAll();
    EXPECT_EQ(knobPart.GetValue(), n);
    EXPECT_EQ(caption.GetValue(), n);
    EXPECT_EQ(plug.applied, std::vector<int>({ParamIndex::InputGain}));
    EXPECT_DOUBLE_EQ(plug.GetParam(ParamIndex::InputGain)->Value(), -6.0);

    gfx.DrawAll();
    EXPECT_EQ(plug.applied.size(), 1u);
}

// A knob on an integer parameter, set to a position the parameter cannot hold, shows the
// parameter's own position after the draw pass.
TEST_F(KnobFixture, IntegerParameterSnaps)
{
    const txKnob* lowPass = plug.editor->eqPanel.knobs[14];
    ASSERT_EQ(lowPass->paramIndex, ParamIndex::LowPassFreq);
    IControl* part = lowPass->knobPart;
    const IRECT r = part->GetRECT();
    IMouseMod left;
    left.L = true;
    gfx.OnMouseDown(r.L + 10, r.T + 10, left);
    gfx.OnMouseDrag(r.L + 10, r.T + 10 + 37, left);
    gfx.OnMouseUp(r.L + 10, r.T + 10 + 37, left);
    gfx.DrawAll();
    const IParam& param = *plug.GetParam(ParamIndex::LowPassFreq);
    EXPECT_EQ(param.Value(), std::floor(param.Value()));
    EXPECT_EQ(part->GetValue(), param.Normalized());
    EXPECT_LT(param.Value(), 20000.0);
}

} // namespace
