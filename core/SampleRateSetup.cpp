// Sample-rate set-up: everything rate-dependent follows the framework's rate, truncated to
// whole Hz, and the block buffers follow the largest block the host announced.
//
// Runs under the per-instance lock on the thread that announces the processing set-up; not
// real-time. The audio history (envelopes, filter states) is left to Reset, which the
// framework runs right after this set-up, so that no history of the old rate comes out.
#include "core/TarvixDuskline.h"

#include "dsp/analogue_block.h"

namespace {
constexpr double kVuRiseMs = 300.0;
constexpr double kVuFallMs = 600.0;
constexpr double kAutoGainTargetDb = -18.0;
constexpr double kAutoGainFloorDb = -60.0; // starting maximum and gate of the level search
} // namespace

void TarvixDuskline::PrepareForSampleRate()
{
    const int rate = static_cast<int>(SampleRate());
    const double rateD = rate;

    for (VuFollower* vu : VuFollowers())
        vu->Setup(rateD, kVuRiseMs, kVuFallMs);

    equaliser.sampleRate = rate;
    equaliser.analogue.Setup(rate, false, AnalogueCharacter::Light);
    ApplyEqParameters();

    // Every module of both slots, whatever type is selected, so that a later change of type
    // finds its module ready.
    for (int slot = 0; slot < 2; ++slot) {
        vcaCompressors[slot].SetSampleRate(rate);
        fetCompressors[slot].SetSampleRate(rateD);
        optoCompressors[slot].SetSampleRate(rateD);
        expanders[slot].SetSampleRate(rate);
    }

    for (AutoGainDetector* tracker : {&autoInputTracker, &autoOutputTracker}) {
        tracker->targetDb = kAutoGainTargetDb;
        tracker->mode = AutoGainDetector::kModeEnvelope;
        tracker->maxLevelDb = kAutoGainFloorDb;
        tracker->SetSampleRate(rate);
        tracker->gateDb = kAutoGainFloorDb;
    }

    ReserveBlockBuffers(MaxBlockSize());
}
