// The parameter-change handler: the single place where a stored parameter value becomes
// module settings, chain order, linear gains and editor state.
//
// Every caller holds the plug-in's per-instance lock. Thresholds, attack, release and ratio
// reach the modules as functions of the knob position n, not of the displayed value.
#include "core/ParameterTable.h"
#include "core/TarvixDuskline.h"
#include "editor/DynamicsPanel.h"
#include "editor/EqPanel.h"
#include "editor/txKnob.h"

#include <cmath>

namespace {

// The dynamics slot (0 or 1) a per-slot parameter belongs to, or -1.
int SlotOf(int paramIdx, int firstSlotIdx)
{
    if (paramIdx == firstSlotIdx)
        return 0;
    if (paramIdx == firstSlotIdx + ParamIndex::kDynSlotStride)
        return 1;
    return -1;
}

// Expander attack and release ranges in ms over the knob position, in single precision.
constexpr float kExpanderAttackSpanMs = 29.0f;
constexpr float kExpanderAttackMinMs = 1.0f;
constexpr float kExpanderReleaseSpanMs = 950.0f;
constexpr float kExpanderReleaseMinMs = 50.0f;

// Ratio 1 to 20 over the knob position, in single precision.
float RatioOf(float r) { return r * 19.0f + 1.0f; }

// Chain positions of each routing order (ChainModule values).
constexpr int kRoutingChains[6][3] = {
    {1, 0, 2}, {2, 0, 1}, {0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0},
};

} // namespace

void TarvixDuskline::ApplyParameterChange(int paramIdx)
{
    int slot = -1;
    switch (paramIdx) {
    case ParamIndex::EqOn:
        editor->eqPanel.SetGreyed(GetParam(ParamIndex::EqOn)->Value() == 0.0);
        break;
    case ParamIndex::Dyn1On:
    case ParamIndex::Dyn2On:
        slot = SlotOf(paramIdx, ParamIndex::Dyn1On);
        editor->dynamicsPanels[slot].SetGreyed(GetParam(paramIdx)->Value() == 0.0);
        break;
    case ParamIndex::Dyn1Threshold:
    case ParamIndex::Dyn2Threshold:
        ApplyThreshold(SlotOf(paramIdx, ParamIndex::Dyn1Threshold));
        break;
    case ParamIndex::Dyn1Attack:
    case ParamIndex::Dyn2Attack:
        ApplyAttack(SlotOf(paramIdx, ParamIndex::Dyn1Attack));
        break;
    case ParamIndex::Dyn1Release:
    case ParamIndex::Dyn2Release:
        ApplyRelease(SlotOf(paramIdx, ParamIndex::Dyn1Release));
        break;
    case ParamIndex::Dyn1Ratio:
    case ParamIndex::Dyn2Ratio:
        ApplyRatio(SlotOf(paramIdx, ParamIndex::Dyn1Ratio));
        break;
    case ParamIndex::Dyn1Type:
    case ParamIndex::Dyn2Type:
        ApplyType(SlotOf(paramIdx, ParamIndex::Dyn1Type));
        break;
    case ParamIndex::Routing:
        ApplyRouting();
        break;
    case ParamIndex::InputGain:
        inputGainLinear = GetParam(ParamIndex::InputGain)->DbToAmp();
        break;
    case ParamIndex::OutputGain:
        outputGainLinear = GetParam(ParamIndex::OutputGain)->DbToAmp();
        break;
    case ParamIndex::AnalogueSaturation:
        ApplySaturation();
        break;
    case ParamIndex::AnalogueHiss:
        ApplyHiss();
        break;
    case ParamIndex::Oversampling:
        ApplyOversampling();
        break;
    case ParamIndex::AutoInputGain:
    case ParamIndex::AutoOutputGain: {
        // Whatever the new value, the tracker starts over: from silence toward unity gain,
        // searching for the loudest level from -100 dB.
        AutoGainDetector& tracker = paramIdx == ParamIndex::AutoInputGain ? autoInputTracker : autoOutputTracker;
        tracker.gain = 0.0;
        tracker.envelope = 0.0;
        tracker.maxLevelDb = -100.0;
        tracker.targetGain = 1.0;
        break;
    }
    default:
        // The equaliser parameters are handled by the mapping below; the module gains, phase
        // reverse and bypass are read by the chain every block.
        break;
    }
    ApplyEqParameters();
}

void TarvixDuskline::ApplyThreshold(int slot)
{
    const double n = GetParam(DynamicsParam(ParamIndex::Dyn1Threshold, slot))->Normalized();
    const float u = static_cast<float>(1.0 - n);
    const float compressorExponent = (u * -60.0f) / 20.0f;
    const double driveExponent = static_cast<double>(1.0f - u) * -60.0 / 20.0;
    const float expanderExponent = (u * -40.0f) / 20.0f;
    vcaCompressors[slot].threshold = std::pow(10.0, static_cast<double>(compressorExponent));
    fetCompressors[slot].drive = std::pow(10.0, driveExponent);
    optoCompressors[slot].drive = std::pow(10.0, driveExponent);
    expanders[slot].threshold = std::pow(10.0, static_cast<double>(expanderExponent));
}

void TarvixDuskline::ApplyAttack(int slot)
{
    const float a = static_cast<float>(GetParam(DynamicsParam(ParamIndex::Dyn1Attack, slot))->Normalized());
    vcaCompressors[slot].SetAttack(a);
    fetCompressors[slot].SetAttack(a);
    Expander& expander = expanders[slot];
    expander.attackMs = a * kExpanderAttackSpanMs + kExpanderAttackMinMs;
    expander.attackCoef = Expander::TimeCoefficient(expander.attackMs, expander.sampleRate);
}

void TarvixDuskline::ApplyRelease(int slot)
{
    const float a = static_cast<float>(GetParam(DynamicsParam(ParamIndex::Dyn1Release, slot))->Normalized());
    vcaCompressors[slot].SetRelease(a);
    fetCompressors[slot].SetRelease(a);
    Expander& expander = expanders[slot];
    expander.releaseMs = a * kExpanderReleaseSpanMs + kExpanderReleaseMinMs;
    expander.releaseCoef = Expander::TimeCoefficient(expander.releaseMs, expander.sampleRate);
}

void TarvixDuskline::ApplyRatio(int slot)
{
    const float r = static_cast<float>(GetParam(DynamicsParam(ParamIndex::Dyn1Ratio, slot))->Normalized());
    vcaCompressors[slot].ratio = RatioOf(r);
    fetCompressors[slot].ratioNorm = r;
    expanders[slot].ratio = RatioOf(r);
}

namespace {

// What the host shows of a time parameter: its range, step, shape and value.
struct TimeParamView {
    double min, max, step, shape, value;
    bool operator==(const TimeParamView&) const = default;
};

TimeParamView ViewOf(const IParam& param)
{
    return {param.Min(), param.Max(), param.Step(), param.Shape(), param.Value()};
}

// Moves a time parameter to the knob position it had, in its (possibly new) range. In the
// range it already had, the value stays exactly as it was: its way through the position can
// move it by an ulp, and a restored state would then drift with every save and reload.
void KeepPosition(IParam& param, double position, const TimeParamView& before)
{
    param.SetFromNormalized(position);
    if (param.Min() == before.min && param.Max() == before.max && param.Shape() == before.shape)
        param.Set(before.value);
}

} // namespace

void TarvixDuskline::ApplyType(int slot)
{
    IParam* attack = GetParam(DynamicsParam(ParamIndex::Dyn1Attack, slot));
    IParam* release = GetParam(DynamicsParam(ParamIndex::Dyn1Release, slot));
    const double attackPosition = attack->Normalized();
    const double releasePosition = release->Normalized();
    const TimeParamView attackBefore = ViewOf(*attack);
    const TimeParamView releaseBefore = ViewOf(*release);
    const int type = GetParam(DynamicsParam(ParamIndex::Dyn1Type, slot))->Int();
    DynamicsPanel& panel = editor->dynamicsPanels[slot];
    enum { kRatio = 1, kAttack = 2, kRelease = 3 }; // entries of the panel's knobs
    txKnob* ratioKnob = panel.knobs[kRatio];
    txKnob* attackKnob = panel.knobs[kAttack];
    txKnob* releaseKnob = panel.knobs[kRelease];

    if (const DynamicsTimeRange* range = TimeRangeOfType(type)) {
        attack->DefineReal(AttackParamName(slot), range->attackMin, range->attackMin, range->attackMax,
                           range->attackStep, "ms", "", 1.0);
        release->DefineReal(ReleaseParamName(slot), range->releaseMin, range->releaseMin, range->releaseMax,
                            range->releaseStep, "ms", "", 1.0);
        attackKnob->SetGreyedFlag(false);
        releaseKnob->SetGreyedFlag(false);
        ratioKnob->SetGreyedFlag(false);
        panel.optoLock = false;
    } else if (type == static_cast<int>(DynamicsType::Opto)) {
        // The opto compressor has no attack, release or ratio: its knobs stay grey, whatever
        // the module switch does, until another type is chosen.
        attackKnob->SetGreyedFlag(true);
        releaseKnob->SetGreyedFlag(true);
        ratioKnob->SetGreyedFlag(true);
        panel.optoLock = true;
    }
    // The knobs keep their positions while their values move into the new ranges; the
    // modules follow n, which is unchanged, so none of them is called.
    KeepPosition(*attack, attackPosition, attackBefore);
    KeepPosition(*release, releasePosition, releaseBefore);
    if (!(ViewOf(*attack) == attackBefore && ViewOf(*release) == releaseBefore))
        InformHostOfParamRedefinition();
}

void TarvixDuskline::ApplyRouting()
{
    const int order = GetParam(ParamIndex::Routing)->Int();
    if (order >= 0 && order < 6) {
        for (int position = 0; position < 3; ++position)
            chainSlots[position] = kRoutingChains[order][position];
    }
    editor->ApplyRouting(order);
}

void TarvixDuskline::ApplySaturation()
{
    const bool on = GetParam(ParamIndex::AnalogueSaturation)->Value() >= 0.5;
    equaliser.saturationOn = on;
    for (VCACompressor& c : vcaCompressors)
        c.saturationOn = on;
    for (VintageFETCompressor& c : fetCompressors)
        c.saturationOn = on;
    for (VintageOptoCompressor& c : optoCompressors)
        c.saturationOn = on;
}

void TarvixDuskline::ApplyHiss()
{
    const bool on = GetParam(ParamIndex::AnalogueHiss)->Value() >= 0.5;
    equaliser.analogue.SetHiss(on);
    for (VCACompressor& c : vcaCompressors)
        c.analogue.SetHiss(on);
    for (VintageFETCompressor& c : fetCompressors)
        c.analogue.SetHiss(on);
    for (VintageOptoCompressor& c : optoCompressors)
        c.analogue.SetHiss(on);
}

void TarvixDuskline::ApplyOversampling()
{
    const bool on = GetParam(ParamIndex::Oversampling)->Value() != 0.0;
    for (VintageFETCompressor& c : fetCompressors)
        c.SetOversampling(on);
    for (VCACompressor& c : vcaCompressors)
        c.SetOversampling(on);
    for (VintageOptoCompressor& c : optoCompressors)
        c.SetOversampling(on);
}
