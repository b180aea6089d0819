// The main window's control list, the meter indices, the version label, where the panels'
// controls land in the list and on screen, and the panel order of every routing value.
#include "EditorTestPlug.h"
#include "PanelGeometry.h"

#include "editor/ImageTable.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IKnobMultiControl.h"
#include "platform/graphics/ISwitchControl.h"
#include "platform/graphics/ITextControl.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace editor_test;
using EditorImages::Image;

// Each kind names the exact control class expected at a list position; TypeOf turns it into a
// type_info for a typeid comparison.
enum class Kind { Bitmap, Text, KnobPart, Caption, Knob, Switch };

// One expected main-window control. image is null for controls without a bitmap, and param is -1
// for controls bound to no parameter.
struct MainRow {
    int index;
    Kind kind;
    const Image* image;
    IRECT rect;
    int param;
};

// typeid compares the exact dynamic type, so a subclass of the named class would not match.
const std::type_info& TypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Bitmap: return typeid(IBitmapControl);
    case Kind::Text: return typeid(ITextControl);
    case Kind::KnobPart: return typeid(IKnobMultiControl);
    case Kind::Caption: return typeid(ICaptionControl);
    case Kind::Knob: return typeid(txKnob);
    case Kind::Switch: return typeid(ISwitchControl);
    }
    // Reached only for a value outside the enumerators; it matches no control.
    return typeid(void);
}

TEST(EditorLayout, MainWindowControlsInOrder)
{
    using namespace EditorImages;
    const Image* none = nullptr;
    // Expected list: background, version label, sixteen meter bitmaps in meter/hold pairs, then
    // two knobs and seven switches. Each knob is three entries: the knob image, a caption under
    // it, and the txKnob whose rect spans both (45..125 and 125..137 give 45..137).
    const MainRow rows[] = {
        {0, Kind::Bitmap, &kBackground, {0, 0, 1024, 570}, -1},
        {1, Kind::Text, none, {22, 527, 80, 537}, -1},
        {2, Kind::Bitmap, &kMainMeter, {29, 223, 34, 423}, -1},
        {3, Kind::Bitmap, &kMainMeterHold, {29, 223, 34, 423}, -1},
        {4, Kind::Bitmap, &kMainMeter, {53, 223, 58, 423}, -1},
        {5, Kind::Bitmap, &kMainMeterHold, {53, 223, 58, 423}, -1},
        {6, Kind::Bitmap, &kMainMeter, {924, 223, 929, 423}, -1},
        {7, Kind::Bitmap, &kMainMeterHold, {924, 223, 929, 423}, -1},
        {8, Kind::Bitmap, &kMainMeter, {948, 223, 953, 423}, -1},
        {9, Kind::Bitmap, &kMainMeterHold, {948, 223, 953, 423}, -1},
        {10, Kind::Bitmap, &kMainMeter, {72, 223, 77, 423}, -1},
        {11, Kind::Bitmap, &kMainMeterHold, {72, 223, 77, 423}, -1},
        {12, Kind::Bitmap, &kMainMeter, {94, 223, 99, 423}, -1},
        {13, Kind::Bitmap, &kMainMeterHold, {94, 223, 99, 423}, -1},
        {14, Kind::Bitmap, &kMainMeter, {967, 223, 972, 423}, -1},
        {15, Kind::Bitmap, &kMainMeterHold, {967, 223, 972, 423}, -1},
        {16, Kind::Bitmap, &kMainMeter, {989, 223, 994, 423}, -1},
        {17, Kind::Bitmap, &kMainMeterHold, {989, 223, 994, 423}, -1},
        {18, Kind::KnobPart, &kBlackKnob, {24, 45, 104, 125}, ParamIndex::InputGain},
        {19, Kind::Caption, none, {24, 125, 104, 137}, ParamIndex::InputGain},
        {20, Kind::Knob, none, {24, 45, 104, 137}, ParamIndex::InputGain},
        {21, Kind::KnobPart, &kBlackKnob, {919, 45, 999, 125}, ParamIndex::OutputGain},
        {22, Kind::Caption, none, {919, 125, 999, 137}, ParamIndex::OutputGain},
        {23, Kind::Knob, none, {919, 45, 999, 137}, ParamIndex::OutputGain},
        {24, Kind::Switch, &kAutoButton, {24, 148, 104, 180}, ParamIndex::AutoInputGain},
        {25, Kind::Switch, &kAutoButton, {919, 148, 999, 180}, ParamIndex::AutoOutputGain},
        {26, Kind::Switch, &kSatButton, {701, 510, 781, 542}, ParamIndex::AnalogueSaturation},
        {27, Kind::Switch, &kHissButton, {807, 510, 887, 542}, ParamIndex::AnalogueHiss},
        {28, Kind::Switch, &kRevButton, {24, 181, 104, 213}, ParamIndex::ReversePhase},
        {29, Kind::Switch, &kHqButton, {911, 510, 991, 542}, ParamIndex::Oversampling},
        {30, Kind::Switch, &kBypassButton, {600, 510, 680, 542}, ParamIndex::Bypass},
    };

    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    // For every row: exact type, rectangle and bound parameter. Only the background blends by
    // copy; all others blend by alpha. A weight of 1 means nothing starts greyed.
    for (const MainRow& row : rows) {
        SCOPED_TRACE(row.index);
        const IControl* control = gfx.GetControl(row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(typeid(*control), TypeOf(row.kind));
        EXPECT_EQ(control->GetRECT(), row.rect);
        EXPECT_EQ(control->ParamIdx(), row.param);
        EXPECT_EQ(control->Blend().method,
                  row.index == 0 ? IChannelBlend::Method::Copy : IChannelBlend::Method::Alpha);
        EXPECT_EQ(control->BlendWeight(), 1.0f);
        if (row.image) {
            const IBitmap& bitmap = static_cast<const IBitmapControl*>(control)->Bitmap();
            // Loading the same id again gives the cached image, so comparing handles shows the
            // control holds that decoded image, not a copy of its own.
            const IBitmap cached = gfx.LoadIBitmap(row.image->id, row.image->path, row.image->frames);
            ASSERT_FALSE(bitmap.Empty());
            EXPECT_EQ(bitmap.image, cached.image);
            EXPECT_EQ(bitmap.N, row.image->frames);
            // Frames are stacked vertically in each strip.
            EXPECT_FALSE(bitmap.framesHorizontal);
        }
    }
    // Construction must have recorded no load or layout problems.
    EXPECT_TRUE(gfx.Problems().empty());

    // The two automatic-gain switches share one decoded image.
    EXPECT_EQ(static_cast<const IBitmapControl*>(gfx.GetControl(24))->Bitmap().image,
              static_cast<const IBitmapControl*>(gfx.GetControl(25))->Bitmap().image);
}

TEST(EditorLayout, MeterIndicesAndVersionLabel)
{
    EditorTestPlug plug;
    // meterIndex does not follow list order. It groups two meters and then their two holds: entry
    // 0 is control 2 (meter at x 29), entry 1 is 4 (meter at x 53), entry 2 is 3 and entry 3 is 5
    // (their holds).
    const int expected[EditorLayout::kMeterCount] = {2, 4, 3, 5, 10, 12, 11, 13, 6, 8, 7, 9, 14, 16, 15, 17};
    for (int i = 0; i < EditorLayout::kMeterCount; ++i)
        EXPECT_EQ(plug.editor->meterIndex[i], expected[i]) << "entry " << i;

    // A meter value written by index lands on that meter only.
    IGraphics& gfx = plug.Gfx();
    // kOutputVuHoldR maps to control 17. Writing it must leave control 16, its neighbouring meter,
    // at 0.
    plug.SetEditorControlValue(plug.editor->meterIndex[EditorLayout::kOutputVuHoldR], 0.5);
    EXPECT_EQ(gfx.GetControl(17)->GetValue(), 0.5);
    EXPECT_EQ(gfx.GetControl(16)->GetValue(), 0.0);

    // A dynamic_cast yields null for any other class, and the assert then stops the test before
    // the text checks.
    const auto* label = dynamic_cast<const ITextControl*>(gfx.GetControl(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->CurrentText(), "v3.1.3");
    EXPECT_EQ(label->Style().font, "Arial");
    EXPECT_EQ(label->Style().size, 12);
    EXPECT_EQ(label->Style().color, IColor(255, 255, 255, 255));
    EXPECT_EQ(label->Style().align, IText::Align::Center);
    EXPECT_EQ(label->Style().entryBackground, IColor(255, 255, 255, 255));
    EXPECT_EQ(label->Style().entryForeground, IColor(255, 0, 0, 0));
}

// Panels follow the main window in the list: first dynamics panel (20 controls, four of them
// knobs with two parts each), equaliser (28 controls, fifteen knobs), second dynamics panel.
TEST(EditorLayout, PanelControlsFollowTheMainWindow)
{
    EditorTestPlug plug;
    const EditorLayout& layout = *plug.editor;
    // The main window ends at control 30, so the first panel starts at 31. A dynamics panel takes
    // 20 + 4 * 2 = 28 entries and the equaliser 28 + 15 * 2 = 58, which gives 145 controls in all.
    EXPECT_EQ(layout.dynamicsPanels[0].partIndex[DynamicsPanel::kBackground], 31);
    EXPECT_EQ(layout.eqPanel.partIndex[EqPanel::kBackground], 31 + 28);
    EXPECT_EQ(layout.dynamicsPanels[1].partIndex[DynamicsPanel::kBackground], 31 + 28 + 58);
    EXPECT_EQ(plug.Gfx().NControls(), 31 + 28 + 58 + 28);

    // Attach order inside a dynamics panel: background, four meters, four holds, on/off,
    // type selector, faders, gain-reduction pair, move button, knobs.
    const DynamicsPanel& d = layout.dynamicsPanels[0];
    // The expected attach order must fill positions 31 to 47 with no gaps. Knob entries in
    // partIndex point at the txKnob itself, so partIndex[6] - 2 is the first knob's image part.
    const int dynOrder[] = {d.partIndex[0], d.meterIndex[0], d.meterIndex[1], d.meterIndex[2], d.meterIndex[3],
                            d.meterIndex[4], d.meterIndex[5], d.meterIndex[6], d.meterIndex[7], d.partIndex[1],
                            d.partIndex[2], d.partIndex[3], d.partIndex[4], d.grIndex, d.grHoldIndex,
                            d.partIndex[5], d.partIndex[6] - 2};
    for (int i = 0; i < static_cast<int>(std::size(dynOrder)); ++i)
        EXPECT_EQ(dynOrder[i], 31 + i) << "dynamics attach position " << i;
    // Each knob takes three entries with the knob last: 49, 52, 55 and 58. Control 58 is the
    // panel's last, just before the equaliser's 59.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.partIndex[DynamicsPanel::kThresholdKnob + k], 31 + 16 + 2 + 3 * k);

    // Equaliser: background, meters, holds, on/off, move button, fifteen knobs, faders.
    const EqPanel& e = layout.eqPanel;
    // Equaliser knobs sit at 72 + 3k, so the last one is at 114. The faders at 115 and 116 close
    // the panel's 58 entries.
    const int eqFirst = 59;
    EXPECT_EQ(e.partIndex[EqPanel::kOnOff], eqFirst + 9);
    EXPECT_EQ(e.partIndex[EqPanel::kMoveButton], eqFirst + 10);
    for (int k = 0; k < EqPanel::kKnobCount; ++k)
        EXPECT_EQ(e.partIndex[EqPanel::kFirstKnob + k], eqFirst + 11 + 2 + 3 * k);
    EXPECT_EQ(e.partIndex[EqPanel::kInputFader], eqFirst + 56);
    EXPECT_EQ(e.partIndex[EqPanel::kOutputFader], eqFirst + 57);

    // Bound parameters of the panels' controls.
    const struct {
        int index;
        int param;
    } bound[] = {
        {d.partIndex[DynamicsPanel::kOnOff], 22},         {d.partIndex[DynamicsPanel::kTypeSelector], 23},
        {d.partIndex[DynamicsPanel::kInputFader], 24},    {d.partIndex[DynamicsPanel::kOutputFader], 25},
        {d.partIndex[DynamicsPanel::kMoveButton], 34},    {d.partIndex[DynamicsPanel::kThresholdKnob], 18},
        {d.partIndex[DynamicsPanel::kRatioKnob], 21},     {d.partIndex[DynamicsPanel::kAttackKnob], 19},
        {d.partIndex[DynamicsPanel::kReleaseKnob], 20},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kOnOff], 30},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kTypeSelector], 31},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kInputFader], 32},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kOutputFader], 33},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kMoveButton], 34},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kThresholdKnob], 26},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kRatioKnob], 29},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kAttackKnob], 27},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kReleaseKnob], 28},
        {e.partIndex[EqPanel::kOnOff], 15},               {e.partIndex[EqPanel::kMoveButton], 34},
        {e.partIndex[EqPanel::kInputFader], 16},          {e.partIndex[EqPanel::kOutputFader], 17},
    };
    for (const auto& b : bound)
        EXPECT_EQ(plug.Gfx().GetControl(b.index)->ParamIdx(), b.param) << "control " << b.index;
    // The panel's knob order differs from the parameter numbering, so the expected parameter is
    // listed per knob position.
    const int eqKnobParams[EqPanel::kKnobCount] = {0, 4, 5, 6, 7, 8, 12, 13, 14, 9, 10, 11, 2, 3, 1};
    for (int k = 0; k < EqPanel::kKnobCount; ++k) {
        const int idx = e.partIndex[EqPanel::kFirstKnob + k];
        // The knob and its two preceding parts must all bind the knob's parameter.
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(plug.Gfx().GetControl(idx - part)->ParamIdx(), eqKnobParams[k]) << "eq knob " << k;
    }
}

TEST(EditorLayout, ConstructionPlacesPanelsBeforeRouting)
{
    EditorTestPlug plug;
    // A second IGraphics and EditorLayout built directly on the plug, with no draw pass. The
    // panels sit at y 15, with the second dynamics panel at x 692, rather than the 16 and 693 that
    // the next test sees after a draw.
    IGraphics gfx(&plug, 1024, 570);
    EditorLayout layout(&plug, &gfx);
    ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[0]), 127, 15);
    ExpectControlsAt(gfx, EqControls(layout.eqPanel), 343, 15);
    ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[1]), 692, 15);
}

// Origins (x at y 16) of the first dynamics, equaliser and second dynamics panel by order.
struct RoutingRow {
    int order;
    int dyn1X, eqX, dyn2X;
};

TEST(EditorLayout, RoutingPlacesEveryPanelControl)
{
    // Orders 0 to 5 each give a distinct layout. 6 and -1 fall back to the order-0 positions. The
    // repeated 4 and the return to 0 check that re-applying or going back moves panels correctly.
    const RoutingRow rows[] = {
        {0, 127, 343, 693}, {1, 693, 343, 127}, {2, 475, 127, 693}, {3, 693, 127, 475},
        {4, 127, 561, 343}, {5, 343, 561, 127}, {6, 127, 343, 693}, {-1, 127, 343, 693},
        {4, 127, 561, 343}, {0, 127, 343, 693}, {4, 127, 561, 343}, {4, 127, 561, 343},
    };
    EditorTestPlug plug;
    EditorLayout& layout = *plug.editor;
    IGraphics& gfx = plug.Gfx();
    // Routing may move controls but must never add or remove any.
    const int controlCount = gfx.NControls();

    SCOPED_TRACE("defaults after construction");
    gfx.DrawAll();
    ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[0]), 127, 16);
    ExpectControlsAt(gfx, EqControls(layout.eqPanel), 343, 16);
    ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[1]), 693, 16);

    for (const RoutingRow& row : rows) {
        SCOPED_TRACE("order " + std::to_string(row.order));
        // Positions are checked right after ApplyRouting, with the trailing false, and again after
        // a full draw pass.
        layout.ApplyRouting(row.order);
        ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[0]), row.dyn1X, 16, false);
        ExpectControlsAt(gfx, EqControls(layout.eqPanel), row.eqX, 16, false);
        ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[1]), row.dyn2X, 16, false);
        gfx.DrawAll();
        ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[0]), row.dyn1X, 16);
        ExpectControlsAt(gfx, EqControls(layout.eqPanel), row.eqX, 16);
        ExpectControlsAt(gfx, DynamicsControls(layout.dynamicsPanels[1]), row.dyn2X, 16);
        EXPECT_EQ(gfx.NControls(), controlCount);
    }
}

// A move keeps values and grey states, sends nothing and marks nothing dirty. (Knob parts are
// left out: every draw pass of a knob marks its parts.)
TEST(EditorLayout, MovingAPanelChangesNothingButPositions)
{
    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    DynamicsPanel& panel = plug.editor->dynamicsPanels[0];
    // Greying and a meter value are set first, and the draw then leaves every listed control
    // clean, so any dirty flag after the move comes from PlaceAt.
    panel.SetGreyed(true);
    plug.SetEditorControlValue(panel.meterIndex[0], 0.75);
    gfx.DrawAll();
    // A sample from the whole attach order, from background to the first knob. Knob parts are left
    // out, as the comment above says.
    const int moved[] = {panel.partIndex[DynamicsPanel::kBackground], panel.meterIndex[0], panel.meterIndex[7],
                         panel.partIndex[DynamicsPanel::kTypeSelector], panel.partIndex[DynamicsPanel::kInputFader],
                         panel.grHoldIndex, panel.partIndex[DynamicsPanel::kMoveButton],
                         panel.partIndex[DynamicsPanel::kThresholdKnob]};
    for (int idx : moved)
        ASSERT_FALSE(gfx.GetControl(idx)->IsDirty()) << idx;

    panel.PlaceAt(500, 40);
    for (int idx : moved)
        EXPECT_FALSE(gfx.GetControl(idx)->IsDirty()) << idx;
    EXPECT_TRUE(plug.applied.empty());
    EXPECT_EQ(gfx.GetControl(panel.meterIndex[0])->GetValue(), 0.75);
    EXPECT_TRUE(gfx.GetControl(panel.partIndex[DynamicsPanel::kBackground])->IsGreyed());
    EXPECT_TRUE(panel.knobs[0]->greyed.load());
    // StripAt takes a screen y, so the expected 2 shows the strip lookup follows the panel's new
    // position.
    EXPECT_EQ(panel.typeSelector->StripAt(40 + 344 + 40), 2);
}

} // namespace
