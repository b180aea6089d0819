/*
 * Binds one dynamics module's parameters and lays out its controls through ModulePanelParts. The
 * constructor only fills paramIndex. PlaceAt builds the controls on its first call and moves the
 * same ones on later calls. SetGreyed dereferences the knobs and control pointers, so PlaceAt must
 * have run once before it.
 */
#include "editor/DynamicsPanel.h"

#include "core/ParamIndex.h"
#include "editor/ModulePanelParts.h"
#include "editor/txKnob.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/ISwitchControl.h"

namespace {

// Offsets from the panel origin.
constexpr SharedPartOffsets kSharedParts {
    .meters = {{134, 37}, {167, 37}, {134, 252}, {167, 252}},
    .onOff = {139, 439},
    .moveButton = {166, 440},
    .inputFader = {145, 37},
    .outputFader = {145, 252},
};
constexpr PanelOffset kTypeSelectorOffset {84, 344};
constexpr PanelOffset kGrMeterOffset {88, 13};

// Knob k of partIndex kThresholdKnob + k binds this entry of paramIndex.
constexpr DynamicsPanel::Param kKnobParams[4] = {DynamicsPanel::kThreshold, DynamicsPanel::kRatio,
                                                DynamicsPanel::kAttack, DynamicsPanel::kRelease};

} // namespace

DynamicsPanel::DynamicsPanel(IPlugBase* plugIn, IGraphics* graphicsContext, int number)
    : panelNumber(number)
    , graphics(graphicsContext)
    , plugin(plugIn)
{
    // Any nonzero number selects the second module's block. With number 1, the threshold binds
    // kDynSlotStride + Dyn1Threshold.
    const int base = number == 0 ? 0 : ParamIndex::kDynSlotStride;
    paramIndex[kThreshold] = base + ParamIndex::Dyn1Threshold;
    paramIndex[kRatio] = base + ParamIndex::Dyn1Ratio;
    paramIndex[kAttack] = base + ParamIndex::Dyn1Attack;
    paramIndex[kRelease] = base + ParamIndex::Dyn1Release;
    paramIndex[kType] = base + ParamIndex::Dyn1Type;
    paramIndex[kOn] = base + ParamIndex::Dyn1On;
    paramIndex[kInputGain] = base + ParamIndex::Dyn1InputGain;
    paramIndex[kOutputGain] = base + ParamIndex::Dyn1OutputGain;
    // Routing is a single parameter shared by every panel, so it takes no slot offset.
    paramIndex[kRouting] = ParamIndex::Routing;
}

void DynamicsPanel::PlaceAt(int x, int y)
{
    ModulePanelParts parts(*this, kSharedParts, x, y);
    parts.Background(panelNumber == 0 ? EditorImages::kDynamics1Background
                                      : EditorImages::kDynamics2Background);
    parts.Meters();
    parts.OnOff();

    const IBitmap typeImage = parts.Load(EditorImages::kCompModeSelector);
    // The selector's image is loaded on every call, but make runs only on the first call, when the
    // control is built.
    parts.Place(typeSelector, partIndex[kTypeSelector], kTypeSelectorOffset, [&](int left, int top) {
        return new ISwitchFramesControl(plugin, left, top, paramIndex[kType], typeImage);
    });

    // The call order here is the attach order, so the faders come after the type selector and
    // before the gain-reduction meter.
    parts.Faders();

    // The meter, then its hold indicator on top of it; each image is loaded on creation only.
    parts.Place(grMeter, grIndex, kGrMeterOffset, [&](int left, int top) {
        return new IBitmapControl(plugin, left, top, parts.Load(EditorImages::kGrMeter));
    });
    parts.Place(grHold, grHoldIndex, kGrMeterOffset, [&](int left, int top) {
        return new IBitmapControl(plugin, left, top, parts.Load(EditorImages::kGrMeterHold));
    });

    parts.MoveButton();

    for (int k = 0; k < 4; ++k) {
        // With knobColumn {26, 12, 106}, the knobs stack in one column at x 12: threshold at y 26,
        // ratio at 132, attack at 238 and release at 344.
        const PanelOffset offset {knobColumn[kKnobLeft], knobColumn[kKnobTop] + knobColumn[kKnobSpacing] * k};
        parts.Knob(knobs[k], partIndex[kThresholdKnob + k], EditorImages::kYellowKnob,
                   paramIndex[kKnobParams[k]], offset);
    }
}

void DynamicsPanel::SetGreyed(bool greyed)
{
    // The threshold knob follows greyed in every case, while the other three follow it only when
    // optoLock is clear.
    knobs[0]->SetGreyedFlag(greyed);
    if (!optoLock) {
        for (int k = 1; k < 4; ++k)
            knobs[k]->SetGreyedFlag(greyed);
    }
    GreyOutMetersAndFaders(*this, greyed);
    typeSelector->GreyOut(greyed);
    background->GreyOut(greyed);
    // grHold is left as it is, so only the meter strip itself greys.
    grMeter->GreyOut(greyed);
}
