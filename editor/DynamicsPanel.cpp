#include "editor/DynamicsPanel.h"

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
// hold overlay sits on its meter.
constexpr Offset kMeterOffsets[4] = {{134, 37}, {167, 37}, {134, 252}, {167, 252}};
constexpr Offset kOnOffOffset {139, 439};
constexpr Offset kTypeSelectorOffset {84, 344};
constexpr Offset kInputFaderOffset {145, 37};
constexpr Offset kOutputFaderOffset {145, 252};
constexpr Offset kGrMeterOffset {88, 13};
constexpr Offset kMoveButtonOffset {166, 440};

// Knob k of partIndex kThresholdKnob + k binds this entry of paramIndex.
constexpr DynamicsPanel::Param kKnobParams[4] = {DynamicsPanel::kThreshold, DynamicsPanel::kRatio,
                                                DynamicsPanel::kAttack, DynamicsPanel::kRelease};

IBitmap Load(IGraphics* graphics, const Image& image)
{
    return graphics->LoadIBitmap(image.id, image.path, image.frames, false);
}

} // namespace

DynamicsPanel::DynamicsPanel(IPlugBase* plugIn, IGraphics* graphicsContext, int number)
    : panelNumber(number)
    , graphics(graphicsContext)
    , plugin(plugIn)
{
    const int base = number == 0 ? 0 : ParamIndex::kDynSlotStride;
    paramIndex[kThreshold] = base + ParamIndex::Dyn1Threshold;
    paramIndex[kRatio] = base + ParamIndex::Dyn1Ratio;
    paramIndex[kAttack] = base + ParamIndex::Dyn1Attack;
    paramIndex[kRelease] = base + ParamIndex::Dyn1Release;
    paramIndex[kType] = base + ParamIndex::Dyn1Type;
    paramIndex[kOn] = base + ParamIndex::Dyn1On;
    paramIndex[kInputGain] = base + ParamIndex::Dyn1InputGain;
    paramIndex[kOutputGain] = base + ParamIndex::Dyn1OutputGain;
    paramIndex[kRouting] = ParamIndex::Routing;
}

void DynamicsPanel::PlaceAt(int x, int y)
{
    const IBitmap backgroundImage =
        Load(graphics, panelNumber == 0 ? EditorImages::kDynamics1Background : EditorImages::kDynamics2Background);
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

    const IBitmap typeImage = Load(graphics, EditorImages::kCompModeSelector);
    if (partIndex[kTypeSelector] == 0) {
        typeSelector = new ISwitchFramesControl(plugin, x + kTypeSelectorOffset.x, y + kTypeSelectorOffset.y,
                                                paramIndex[kType], typeImage);
        partIndex[kTypeSelector] = graphics->AttachControl(typeSelector);
    } else {
        typeSelector->MoveKeepingSize(x + kTypeSelectorOffset.x, y + kTypeSelectorOffset.y);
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

    if (grIndex == 0) {
        grMeter = new IBitmapControl(plugin, x + kGrMeterOffset.x, y + kGrMeterOffset.y,
                                     Load(graphics, EditorImages::kGrMeter));
        grIndex = graphics->AttachControl(grMeter);
        grHold = new IBitmapControl(plugin, x + kGrMeterOffset.x, y + kGrMeterOffset.y,
                                    Load(graphics, EditorImages::kGrMeterHold));
        grHoldIndex = graphics->AttachControl(grHold);
    } else {
        grMeter->MoveKeepingSize(x + kGrMeterOffset.x, y + kGrMeterOffset.y);
        grHold->MoveKeepingSize(x + kGrMeterOffset.x, y + kGrMeterOffset.y);
    }

    const IBitmap moveImage = Load(graphics, EditorImages::kModuleMove);
    if (partIndex[kMoveButton] == 0) {
        moveButton = new ISwitchPopUpControl(plugin, x + kMoveButtonOffset.x, y + kMoveButtonOffset.y,
                                             paramIndex[kRouting], moveImage);
        partIndex[kMoveButton] = graphics->AttachControl(moveButton);
    } else {
        moveButton->MoveKeepingSize(x + kMoveButtonOffset.x, y + kMoveButtonOffset.y);
    }

    const bool knobsMissing = partIndex[kThresholdKnob] == 0 && partIndex[kRatioKnob] == 0 &&
                              partIndex[kAttackKnob] == 0 && partIndex[kReleaseKnob] == 0;
    const Image& knobImage = EditorImages::kYellowKnob;
    for (int k = 0; k < 4; ++k) {
        const int left = x + knobColumn[kKnobLeft];
        const int top = y + knobColumn[kKnobTop] + knobColumn[kKnobSpacing] * k;
        if (knobsMissing) {
            knobs[k] = new txKnob(plugin, left, top, paramIndex[kKnobParams[k]], knobImage.id, knobImage.path,
                                  knobImage.frames, graphics);
            partIndex[kThresholdKnob + k] = graphics->AttachControl(knobs[k]);
        } else {
            knobs[k]->MoveTo(left, top);
        }
    }
}

void DynamicsPanel::SetGreyed(bool greyed)
{
    knobs[0]->SetGreyedFlag(greyed);
    if (!optoLock) {
        for (int k = 1; k < 4; ++k)
            knobs[k]->SetGreyedFlag(greyed);
    }
    for (int i = 0; i < 4; ++i)
        meters[i]->GreyOut(greyed);
    inputFader->GreyOut(greyed);
    outputFader->GreyOut(greyed);
    typeSelector->GreyOut(greyed);
    background->GreyOut(greyed);
    grMeter->GreyOut(greyed);
}
