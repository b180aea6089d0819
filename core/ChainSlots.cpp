// The two kinds of chain slot: a dynamics slot (switch, input gain, the module of the
// slot's type, output gain, meters, gain-reduction meter and its hold indicator) and the
// equaliser slot. Each works in place on the stereo work buffer.
//
// Audio thread, under the per-instance lock. A slot that is off leaves the buffer bit for
// bit as it came and sends nothing; its meters rest where they were. The meter values go to
// the editor only when a graphics context is attached.
#include "core/BufferOps.h"
#include "core/ParameterTable.h"
#include "core/TarvixDuskline.h"

void TarvixDuskline::ProcessDynamicsSlot(double* buffer, int nFrames, int slot)
{
    if (GetParam(DynamicsParam(ParamIndex::Dyn1On, slot))->Value() == 0.0) {
        gainReduction[slot] = 1.0;
        return;
    }
    ReserveBlockBuffers(nFrames);
    const int nSamples = 2 * nFrames;
    double* slotInput = slotInput_.data();
    BufferOps::ScaleAndCopy(buffer, slotInput, nSamples,
                            GetParam(DynamicsParam(ParamIndex::Dyn1InputGain, slot))->DbToAmp());

    // Compressors report their smallest gain of the block, the expander its gain at the end.
    switch (static_cast<DynamicsType>(GetParam(DynamicsParam(ParamIndex::Dyn1Type, slot))->Int())) {
    case DynamicsType::Vca:
        vcaCompressors[slot].Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(vcaCompressors[slot].minGain);
        break;
    case DynamicsType::Fet:
        fetCompressors[slot].Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(fetCompressors[slot].minGain);
        break;
    case DynamicsType::Opto:
        optoCompressors[slot].Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(optoCompressors[slot].minGain);
        break;
    case DynamicsType::Expander:
        expanders[slot].Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(expanders[slot].gain);
        break;
    default:
        break;
    }

    BufferOps::Scale(buffer, nSamples, GetParam(DynamicsParam(ParamIndex::Dyn1OutputGain, slot))->DbToAmp());
    // Both meters in one pass; the input meter reads the copy taken after the input gain.
    VuFollower::ProcessPair(dynInputVu[slot], slotInput, dynOutputVu[slot], buffer, nFrames);

    if (!Graphics())
        return;
    const DynamicsPanel& panel = editor->dynamicsPanels[slot];
    SendSlotVuMeters(dynInputVu[slot], dynOutputVu[slot], peakHolds[kDynInputVuHold + slot],
                     peakHolds[kDynOutputVuHold + slot], panel.meterIndex);
    SendGainReduction(slot, nFrames);
}

void TarvixDuskline::ProcessEqSlot(double* buffer, int nFrames)
{
    if (GetParam(ParamIndex::EqOn)->Value() == 0.0)
        return;
    ReserveBlockBuffers(nFrames);
    const int nSamples = 2 * nFrames;
    double* slotInput = slotInput_.data();
    BufferOps::ScaleAndCopy(buffer, slotInput, nSamples, GetParam(ParamIndex::EqInputGain)->DbToAmp());
    equaliser.Process(buffer, nFrames);
    BufferOps::Scale(buffer, nSamples, GetParam(ParamIndex::EqOutputGain)->DbToAmp());
    VuFollower::ProcessPair(eqInputVu, slotInput, eqOutputVu, buffer, nFrames);

    if (!Graphics())
        return;
    SendSlotVuMeters(eqInputVu, eqOutputVu, peakHolds[kEqInputVuHold], peakHolds[kEqOutputVuHold],
                     editor->eqPanel.meterIndex);
}
