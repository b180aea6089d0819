#include "editor/EqPanel.h"

#include "core/ParamIndex.h"
#include "editor/ImageTable.h"
#include "editor/txKnob.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"

namespace {

using EditorImages::Image;

constexpr int kFaderLength = 160;

struct Offset {
    int x;
    int y;
};

// Offsets from the panel origin. Meters: input VU left, right, output VU left, right; each
// hold overlay sits on its meter, the meter columns 5 pixels clear of the faders.
constexpr Offset kMeterOffsets[4] = {{266, 37}, {299, 37}, {266, 252}, {299, 252}};
constexpr Offset kOnOffOffset {270, 439};
constexpr Offset kMoveButtonOffset {297, 440};
constexpr Offset kInputFaderOffset {276, 37};
constexpr Offset kOutputFaderOffset {276, 252};

struct KnobSlot {
    int param;
    const Image* image;
    Offset offset;
};

// In knobs order: three columns of frequency, gain and Q (low mid, filter, high mid), the two
// shelves on the right, the high- and low-pass knobs along the top.
constexpr KnobSlot kKnobLayout[EqPanel::kKnobCount] = {
    {ParamIndex::HiPassFreq, &EditorImages::kBlueKnob, {36, 32}},
    {ParamIndex::LowShelfFreq, &EditorImages::kBlueKnob, {197, 247}},
    {ParamIndex::LowShelfGain, &EditorImages::kGreenKnob, {197, 339}},
    {ParamIndex::LowMidFreq, &EditorImages::kBlueKnob, {6, 153}},
    {ParamIndex::LowMidGain, &EditorImages::kGreenKnob, {6, 245}},
    {ParamIndex::LowMidQ, &EditorImages::kPurpleKnob, {6, 338}},
    {ParamIndex::FilterFreq, &EditorImages::kBlueKnob, {70, 153}},
    {ParamIndex::FilterGain, &EditorImages::kGreenKnob, {70, 245}},
    {ParamIndex::FilterQ, &EditorImages::kPurpleKnob, {70, 338}},
    {ParamIndex::HiMidFreq, &EditorImages::kBlueKnob, {134, 153}},
    {ParamIndex::HiMidGain, &EditorImages::kGreenKnob, {134, 245}},
    {ParamIndex::HiMidQ, &EditorImages::kPurpleKnob, {134, 338}},
    {ParamIndex::HiShelfFreq, &EditorImages::kBlueKnob, {197, 33}},
    {ParamIndex::HiShelfGain, &EditorImages::kGreenKnob, {197, 128}},
    {ParamIndex::LowPassFreq, &EditorImages::kBlueKnob, {101, 32}},
};

IBitmap Load(IGraphics* graphics, const Image& image)
{
    return graphics->LoadIBitmap(image.id, image.path, image.frames, false);
}

} // namespace

EqPanel::EqPanel(IPlugBase* plugIn, IGraphics* graphicsContext)
    : graphics(graphicsContext)
    , plugin(plugIn)
{
    for (int k = 0; k < kKnobCount; ++k)
        paramIndex[k] = kKnobLayout[k].param;
    paramIndex[kOn] = ParamIndex::EqOn;
    paramIndex[kInputGain] = ParamIndex::EqInputGain;
    paramIndex[kOutputGain] = ParamIndex::EqOutputGain;
    paramIndex[kRouting] = ParamIndex::Routing;
}

void EqPanel::PlaceAt(int x, int y)
{
    const IBitmap backgroundImage = Load(graphics, EditorImages::kEqBackground);
    if (partIndex[kBackground] == 0) {
        background = new IBitmapControl(plugin, x, y, backgroundImage);
        partIndex[kBackground] = graphics->AttachControl(background);
    } else {
        background->MoveKeepingSize(x, y);
    }

    if (meterIndex[0] == 0 && meterIndex[1] == 0 && meterIndex[2] == 0 && meterIndex[3] == 0) {
        const IBitmap meter = Load(graphics, EditorImages::kModuleMeter);
        const IBitmap hold = Load(graphics, EditorImages::kModuleMeterHold);
        for (int i = 0; i < 8; ++i) {
            const Offset o = kMeterOffsets[i % 4];
            meters[i] = new IBitmapControl(plugin, x + o.x, y + o.y, i < 4 ? meter : hold);
            meterIndex[i] = graphics->AttachControl(meters[i]);
        }
    } else {
        for (int i = 0; i < 8; ++i)
            meters[i]->MoveKeepingSize(x + kMeterOffsets[i % 4].x, y + kMeterOffsets[i % 4].y);
    }

    const IBitmap onOffImage = Load(graphics, EditorImages::kModuleOnOff);
    if (partIndex[kOnOff] == 0) {
        onOffSwitch = new ISwitchControl(plugin, x + kOnOffOffset.x, y + kOnOffOffset.y, paramIndex[kOn], onOffImage);
        partIndex[kOnOff] = graphics->AttachControl(onOffSwitch);
    } else {
        onOffSwitch->MoveKeepingSize(x + kOnOffOffset.x, y + kOnOffOffset.y);
    }

    const IBitmap moveImage = Load(graphics, EditorImages::kModuleMove);
    if (partIndex[kMoveButton] == 0) {
        moveButton = new ISwitchPopUpControl(plugin, x + kMoveButtonOffset.x, y + kMoveButtonOffset.y,
                                             paramIndex[kRouting], moveImage);
        partIndex[kMoveButton] = graphics->AttachControl(moveButton);
    } else {
        moveButton->MoveKeepingSize(x + kMoveButtonOffset.x, y + kMoveButtonOffset.y);
    }

    const bool knobsMissing = partIndex[kFirstKnob] == 0;
    for (int k = 0; k < kKnobCount; ++k) {
        const KnobSlot& slot = kKnobLayout[k];
        const int left = x + slot.offset.x;
        const int top = y + slot.offset.y;
        if (knobsMissing) {
            knobs[k] = new txKnob(plugin, left, top, paramIndex[k], slot.image->id, slot.image->path,
                                  slot.image->frames, graphics);
            partIndex[kFirstKnob + k] = graphics->AttachControl(knobs[k]);
        } else {
            knobs[k]->MoveTo(left, top);
        }
    }

    const IBitmap handle = Load(graphics, EditorImages::kFaderHandle);
    if (partIndex[kInputFader] == 0 && partIndex[kOutputFader] == 0) {
        inputFader = new IFaderControl(plugin, x + kInputFaderOffset.x, y + kInputFaderOffset.y, kFaderLength,
                                       paramIndex[kInputGain], handle);
        partIndex[kInputFader] = graphics->AttachControl(inputFader);
        outputFader = new IFaderControl(plugin, x + kOutputFaderOffset.x, y + kOutputFaderOffset.y, kFaderLength,
                                        paramIndex[kOutputGain], handle);
        partIndex[kOutputFader] = graphics->AttachControl(outputFader);
    } else {
        inputFader->MoveKeepingSize(x + kInputFaderOffset.x, y + kInputFaderOffset.y);
        outputFader->MoveKeepingSize(x + kOutputFaderOffset.x, y + kOutputFaderOffset.y);
    }
}

void EqPanel::SetGreyed(bool greyed)
{
    for (txKnob* knob : knobs)
        knob->SetGreyedFlag(greyed);
    for (int i = 0; i < 4; ++i)
        meters[i]->GreyOut(greyed);
    inputFader->GreyOut(greyed);
    outputFader->GreyOut(greyed);
    background->GreyOut(greyed);
}
