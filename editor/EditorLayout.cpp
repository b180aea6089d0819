/*
 * Builds the whole editor window in a single constructor pass. The main-window controls are
 * attached first in a fixed order, and only the meters' indices are kept; the version label, knobs
 * and switches are attached and not stored. The panel records are built in the initialiser list,
 * where their constructors only bind parameters. The closing PlaceAt calls then create every panel
 * control, so panel controls follow all main-window controls in attach order.
 */
#include "editor/EditorLayout.h"

#include "core/ParamIndex.h"
#include "editor/ImageTable.h"
#include "editor/txKnob.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"
#include "platform/graphics/ITextControl.h"

namespace {

using EditorImages::Image;

constexpr const char* kVersionText = "v3.1.3";
constexpr IRECT kVersionRect {22, 527, 80, 537};
// Every main meter and its hold overlay share this top edge; only x differs.
constexpr int kMeterTop = 223;

// One column of the main meters: its x, and the two meterIndex entries that receive the plain
// meter's and the hold overlay's control indices.
struct MainMeter {
    int x;
    EditorLayout::Meter meter;
    EditorLayout::Meter hold;
};

// Attach order: the peak meters, then the VU meters, each plain meter followed by its hold.
constexpr MainMeter kMainMeters[8] = {
    {29, EditorLayout::kInputPeakL, EditorLayout::kInputPeakHoldL},
    {53, EditorLayout::kInputPeakR, EditorLayout::kInputPeakHoldR},
    {924, EditorLayout::kOutputPeakL, EditorLayout::kOutputPeakHoldL},
    {948, EditorLayout::kOutputPeakR, EditorLayout::kOutputPeakHoldR},
    {72, EditorLayout::kInputVuL, EditorLayout::kInputVuHoldL},
    {94, EditorLayout::kInputVuR, EditorLayout::kInputVuHoldR},
    {967, EditorLayout::kOutputVuL, EditorLayout::kOutputVuHoldL},
    {989, EditorLayout::kOutputVuR, EditorLayout::kOutputVuHoldR},
};

// A two-state switch of the main window: the parameter it drives, its image and its top-left
// pixel.
struct MainSwitch {
    int param;
    const Image* image;
    int x;
    int y;
};

// After the two automatic-gain switches, which share image 121.
constexpr MainSwitch kMainSwitches[5] = {
    {ParamIndex::AnalogueSaturation, &EditorImages::kSatButton, 701, 510},
    {ParamIndex::AnalogueHiss, &EditorImages::kHissButton, 807, 510},
    {ParamIndex::ReversePhase, &EditorImages::kRevButton, 24, 181},
    {ParamIndex::Oversampling, &EditorImages::kHqButton, 911, 510},
    {ParamIndex::Bypass, &EditorImages::kBypassButton, 600, 510},
};

IBitmap Load(IGraphics* graphics, const Image& image)
{
    return graphics->LoadIBitmap(image.id, image.path, image.frames, false);
}

// Arial 12, opaque white, centred; the value prompt in the default entry colours.
IText VersionStyle()
{
    IText style(12, IColor(255, 255, 255, 255), "Arial", IText::Style::Normal, IText::Align::Center);
    style.entryBackground = IText::kDefaultEntryBackground;
    style.entryForeground = IText::kDefaultEntryForeground;
    return style;
}

} // namespace

EditorLayout::EditorLayout(IPlugBase* plugIn, IGraphics* graphicsContext)
    : graphics(graphicsContext)
    , eqPanel(plugIn, graphicsContext)
    , dynamicsPanels {{plugIn, graphicsContext, 0}, {plugIn, graphicsContext, 1}}
    , meterIndex {}
    , plugin(plugIn)
{
    graphics->AttachBackground(EditorImages::kBackground.id, EditorImages::kBackground.path);
    graphics->AttachControl(new ITextControl(plugin, kVersionRect, VersionStyle(), kVersionText));

    const IBitmap meter = Load(graphics, EditorImages::kMainMeter);
    const IBitmap hold = Load(graphics, EditorImages::kMainMeterHold);
    // meterIndex is indexed by the enum, not by attach order. The first pass attaches the meter at
    // x 29 into kInputPeakL, then its hold overlay into kInputPeakHoldL.
    for (const MainMeter& m : kMainMeters) {
        // Every main meter shares one loaded bitmap, and every hold overlay shares the other.
        meterIndex[m.meter] = graphics->AttachControl(new IBitmapControl(plugin, m.x, kMeterTop, meter));
        meterIndex[m.hold] = graphics->AttachControl(new IBitmapControl(plugin, m.x, kMeterTop, hold));
    }

    const Image& knob = EditorImages::kBlackKnob;
    graphics->AttachControl(
        new txKnob(plugin, 24, 45, ParamIndex::InputGain, knob.id, knob.path, knob.frames, graphics));
    graphics->AttachControl(
        new txKnob(plugin, 919, 45, ParamIndex::OutputGain, knob.id, knob.path, knob.frames, graphics));

    const IBitmap autoImage = Load(graphics, EditorImages::kAutoButton);
    // One image serves both automatic-gain switches; each switch drives its own parameter.
    graphics->AttachControl(new ISwitchControl(plugin, 24, 148, ParamIndex::AutoInputGain, autoImage));
    graphics->AttachControl(new ISwitchControl(plugin, 919, 148, ParamIndex::AutoOutputGain, autoImage));

    for (const MainSwitch& s : kMainSwitches) {
        // Each of the five switches loads its own image through the table's pointer.
        const IBitmap image = Load(graphics, *s.image);
        graphics->AttachControl(new ISwitchControl(plugin, s.x, s.y, s.param, image));
    }

    // The first placement creates each panel's controls; routing moves them from then on.
    dynamicsPanels[0].PlaceAt(127, 15);
    // Left to right, the panels stand as first dynamics, equaliser, second dynamics.
    eqPanel.PlaceAt(343, 15);
    dynamicsPanels[1].PlaceAt(692, 15);
}
