/*
 * Binds the equaliser's parameters and lays out its controls. The constructor takes each knob's
 * parameter from kKnobLayout, so paramIndex[k] and knobs[k] follow the table's order. PlaceAt
 * walks the same table, creating the controls on its first call and moving them on later calls.
 */
#include "editor/EqPanel.h"

#include "core/ParamIndex.h"
#include "editor/ModulePanelParts.h"
#include "editor/txKnob.h"

namespace {

using EditorImages::Image;

// Offsets from the panel origin; the meter columns stand 5 pixels clear of the faders.
constexpr SharedPartOffsets kSharedParts {
    .meters = {{266, 37}, {299, 37}, {266, 252}, {299, 252}},
    .onOff = {270, 439},
    .moveButton = {297, 440},
    .inputFader = {276, 37},
    .outputFader = {276, 252},
};

// One knob of the layout: the parameter it drives, its image and its offset from the panel origin.
struct KnobSlot {
    int param;
    const Image* image;
    PanelOffset offset;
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

} // namespace

EqPanel::EqPanel(IPlugBase* plugIn, IGraphics* graphicsContext)
    : graphics(graphicsContext)
    , plugin(plugIn)
{
    // The first kKnobCount entries of paramIndex hold the knob parameters, so the shared entries
    // start at kOn = 15.
    for (int k = 0; k < kKnobCount; ++k)
        paramIndex[k] = kKnobLayout[k].param;
    paramIndex[kOn] = ParamIndex::EqOn;
    paramIndex[kInputGain] = ParamIndex::EqInputGain;
    paramIndex[kOutputGain] = ParamIndex::EqOutputGain;
    paramIndex[kRouting] = ParamIndex::Routing;
}

void EqPanel::PlaceAt(int x, int y)
{
    ModulePanelParts parts(*this, kSharedParts, x, y);
    parts.Background(EditorImages::kEqBackground);
    parts.Meters();
    parts.OnOff();
    // The call order is the attach order: here the move button comes before the knobs, and the
    // faders come last.
    parts.MoveButton();
    for (int k = 0; k < kKnobCount; ++k) {
        const KnobSlot& slot = kKnobLayout[k];
        // kFirstKnob is 5, so knob 0 keeps its control index in partIndex[5] and the low-pass knob
        // keeps its index in partIndex[19].
        parts.Knob(knobs[k], partIndex[kFirstKnob + k], *slot.image, paramIndex[k], slot.offset);
    }
    parts.Faders();
}

void EqPanel::SetGreyed(bool greyed)
{
    // This dereferences every knob and the background, which exist only after the first PlaceAt.
    for (txKnob* knob : knobs)
        knob->SetGreyedFlag(greyed);
    GreyOutMetersAndFaders(*this, greyed);
    background->GreyOut(greyed);
}
