// The meters' hand-off to the editor, by control index: the main input and output VU and
// peak meters with their holds after the block (then every control marked for redraw), and
// each module slot's VU meters, gain-reduction meter and its hold indicator while it runs.
//
// Audio thread, under the per-instance lock; the controls store the values as atomics and
// the editor's window timer draws them.
#include "core/TarvixDuskline.h"

#include "platform/graphics/IBitmapControl.h"

#include <limits>

void TarvixDuskline::ResetSentMeterValues(int controlCount)
{
    sentMeterValues_.assign(controlCount > 0 ? controlCount : 0, std::numeric_limits<double>::quiet_NaN());
}

void TarvixDuskline::SendMeter(int controlIdx, double value)
{
    // Meter controls are written by this hand-off alone (they have no parameter and take no
    // clicks), so a value equal to the one last sent is the value the control holds already:
    // sending it again would store and mark nothing. A NaN never equals: it is always sent, as
    // the control's own comparison would store it.
    if (controlIdx >= 0 && controlIdx < static_cast<int>(sentMeterValues_.size())) {
        double& sent = sentMeterValues_[controlIdx];
        if (sent == value)
            return;
        sent = value;
    }
    SetEditorControlValue(controlIdx, value);
}

void TarvixDuskline::SendMainMeters()
{
    const int32_t* index = editor->meterIndex;
    using M = EditorLayout::Meter;

    const double inVuL = VuMeterValue(inputVu.envelope[0]);
    const double inVuR = VuMeterValue(inputVu.envelope[1]);
    SendMeter(index[M::kInputVuL], inVuL);
    SendMeter(index[M::kInputVuR], inVuR);
    const double outVuL = VuMeterValue(outputVu.envelope[0]);
    const double outVuR = VuMeterValue(outputVu.envelope[1]);
    SendMeter(index[M::kOutputVuL], outVuL);
    SendMeter(index[M::kOutputVuR], outVuR);

    PeakHold& inVuHold = peakHolds[kInputVuHold];
    inVuHold.Process(inVuL, inVuR);
    SendMeter(index[M::kInputVuHoldL], inVuHold.held[0]);
    SendMeter(index[M::kInputVuHoldR], inVuHold.held[1]);
    PeakHold& outVuHold = peakHolds[kOutputVuHold];
    outVuHold.Process(outVuL, outVuR);
    SendMeter(index[M::kOutputVuHoldL], outVuHold.held[0]);
    SendMeter(index[M::kOutputVuHoldR], outVuHold.held[1]);

    const double inPeakL = PeakMeterValue(inputPeak[0].value);
    const double inPeakR = PeakMeterValue(inputPeak[1].value);
    SendMeter(index[M::kInputPeakL], inPeakL);
    SendMeter(index[M::kInputPeakR], inPeakR);
    const double outPeakL = PeakMeterValue(outputPeak[0].value);
    const double outPeakR = PeakMeterValue(outputPeak[1].value);
    SendMeter(index[M::kOutputPeakL], outPeakL);
    SendMeter(index[M::kOutputPeakR], outPeakR);

    PeakHold& inPeakHold = peakHolds[kInputPeakHold];
    inPeakHold.Process(inPeakL, inPeakR);
    SendMeter(index[M::kInputPeakHoldL], inPeakHold.held[0]);
    SendMeter(index[M::kInputPeakHoldR], inPeakHold.held[1]);
    PeakHold& outPeakHold = peakHolds[kOutputPeakHold];
    outPeakHold.Process(outPeakL, outPeakR);
    SendMeter(index[M::kOutputPeakHoldL], outPeakHold.held[0]);
    SendMeter(index[M::kOutputPeakHoldR], outPeakHold.held[1]);

    MarkEditorDirty();
}

void TarvixDuskline::SendSlotVuMeters(const VuFollower& in, const VuFollower& out, PeakHold& inHold,
                                      PeakHold& outHold, const int32_t* meterIndex)
{
    // meterIndex: input VU left, right, output VU left, right, then their holds likewise.
    const VuFollower* followers[2] = {&in, &out};
    PeakHold* holds[2] = {&inHold, &outHold};
    for (int k = 0; k < 2; ++k) {
        const double left = VuMeterValue(followers[k]->envelope[0]);
        const double right = VuMeterValue(followers[k]->envelope[1]);
        holds[k]->Process(left, right);
        SendMeter(meterIndex[2 * k], left);
        SendMeter(meterIndex[2 * k + 1], right);
        SendMeter(meterIndex[4 + 2 * k], holds[k]->held[0]);
        SendMeter(meterIndex[4 + 2 * k + 1], holds[k]->held[1]);
    }
}

void TarvixDuskline::SendGainReduction(int slot, int nFrames)
{
    const DynamicsPanel& panel = editor->dynamicsPanels[slot];
    const double v = GainReductionMeterValue(gainReduction[slot]);
    SendMeter(panel.grIndex, v);

    // The indicator marks the largest reduction of about the last two seconds; when that
    // time runs out it is hidden for one block and then shows the current reduction.
    if (v >= 0.0 && v >= grHold[slot]) {
        panel.grHold->Hide(false);
        SendMeter(panel.grHoldIndex, v);
        grHold[slot] = v;
        grHoldCount[slot] = 0;
    } else if (static_cast<double>(grHoldCount[slot]) > (SampleRate() / nFrames) * 2.0) {
        grHoldCount[slot] = 0;
        SendMeter(panel.grHoldIndex, 0.0);
        panel.grHold->Hide(true);
        grHold[slot] = 0.0;
    }
    ++grHoldCount[slot];
}
