// The two kinds of chain slot: a dynamics slot (switch, input gain, the module of the
// slot's type, output gain, meters, gain-reduction meter and its hold indicator) and the
// equaliser slot. Each works in place on the stereo work buffer.
//
// Audio thread, under the per-instance lock. A slot that is off leaves the buffer bit for
// bit as it came and sends nothing; its meters rest where they were, and its module resumes
// from rest when the slot runs again. The meter values go to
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
    const int nSamples = 2 * nFrames;
    const int entry = BeginSlotMeters(slot == 0 ? kMeterDynamics1 : kMeterDynamics2, nFrames);
    BufferOps::ScaleAndCopy(buffer, slotMeterCopies_[entry][0].data(), nSamples,
        dynInputGain_[slot].Of(*GetParam(DynamicsParam(ParamIndex::Dyn1InputGain, slot))));

    // Compressors report their smallest gain of the block, the expander its gain at the end.
    switch (static_cast<DynamicsType>(GetParam(DynamicsParam(ParamIndex::Dyn1Type, slot))->Int())) {
    case DynamicsType::Vca:
        Resumed(vcaCompressors[slot], ModuleId(kModuleVca + slot)).Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(vcaCompressors[slot].minGain);
        break;
    case DynamicsType::Fet:
        Resumed(fetCompressors[slot], ModuleId(kModuleFet + slot)).Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(fetCompressors[slot].minGain);
        break;
    case DynamicsType::Opto:
        Resumed(optoCompressors[slot], ModuleId(kModuleOpto + slot)).Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(optoCompressors[slot].minGain);
        break;
    case DynamicsType::Expander:
        Resumed(expanders[slot], ModuleId(kModuleExpander + slot)).Process(buffer, nFrames);
        gainReduction[slot] = static_cast<float>(expanders[slot].gain);
        break;
    default:
        break;
    }

    BufferOps::ScaleAndCopy(buffer, slotMeterCopies_[entry][1].data(), nSamples,
        dynOutputGain_[slot].Of(*GetParam(DynamicsParam(ParamIndex::Dyn1OutputGain, slot))));
    if (!deferSlotMeters_)
        FlushSlotMeters(nFrames);
}

void TarvixDuskline::ProcessEqSlot(double* buffer, int nFrames)
{
    if (GetParam(ParamIndex::EqOn)->Value() == 0.0)
        return;
    const int nSamples = 2 * nFrames;
    const int entry = BeginSlotMeters(kMeterEq, nFrames);
    BufferOps::ScaleAndCopy(buffer, slotMeterCopies_[entry][0].data(), nSamples,
        eqInputGain_.Of(*GetParam(ParamIndex::EqInputGain)));
    Resumed(equaliser, kModuleEq).Process(buffer, nFrames);
    BufferOps::ScaleAndCopy(buffer, slotMeterCopies_[entry][1].data(), nSamples,
        eqOutputGain_.Of(*GetParam(ParamIndex::EqOutputGain)));
    if (!deferSlotMeters_)
        FlushSlotMeters(nFrames);
}

int TarvixDuskline::BeginSlotMeters(MeterSlot slot, int nFrames)
{
    for (int i = 0; i < pendingMeterCount_; ++i) {
        if (pendingMeters_[i] == slot) {
            FlushSlotMeters(nFrames);
            break;
        }
    }
    ReserveBlockBuffers(nFrames);
    pendingMeters_[pendingMeterCount_] = slot;
    return pendingMeterCount_++;
}

void TarvixDuskline::FlushSlotMeters(int nFrames, VuFollower* mainIn, const double* mainInBuffer,
    VuFollower* mainOut, const double* mainOutBuffer)
{
    VuFollower* followers[2 * kMeterSlotCount + 2];
    const double* buffers[2 * kMeterSlotCount + 2];
    int count = 0;
    for (int i = 0; i < pendingMeterCount_; ++i) {
        const MeterSlot slot = pendingMeters_[i];
        followers[count] = slot == kMeterEq ? &eqInputVu : &dynInputVu[slot];
        buffers[count++] = slotMeterCopies_[i][0].data();
        followers[count] = slot == kMeterEq ? &eqOutputVu : &dynOutputVu[slot];
        buffers[count++] = slotMeterCopies_[i][1].data();
    }
    if (mainIn) {
        followers[count] = mainIn;
        buffers[count++] = mainInBuffer;
        followers[count] = mainOut;
        buffers[count++] = mainOutBuffer;
    }
    VuFollower::ProcessSideBySide(followers, buffers, count, nFrames);

    const int pending = pendingMeterCount_;
    pendingMeterCount_ = 0;
    if (!Graphics())
        return;
    for (int i = 0; i < pending; ++i) {
        const MeterSlot slot = pendingMeters_[i];
        if (slot == kMeterEq) {
            SendSlotVuMeters(eqInputVu, eqOutputVu, peakHolds[kEqInputVuHold], peakHolds[kEqOutputVuHold],
                editor->eqPanel.meterIndex);
        } else {
            const int k = slot; // the dynamics slot's index
            SendSlotVuMeters(dynInputVu[k], dynOutputVu[k], peakHolds[kDynInputVuHold + k],
                peakHolds[kDynOutputVuHold + k], editor->dynamicsPanels[k].meterIndex);
            SendGainReduction(k, nFrames);
        }
    }
}
