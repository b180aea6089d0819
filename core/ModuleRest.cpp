// Starting from rest: the whole instance when a host (re)activates it, sets up a rate or ends
// its bypass, and a single module when it runs again after sitting out a block.
//
// Under the per-instance lock; real-time safe (everything is cleared in place).
#include "core/TarvixDuskline.h"

void TarvixDuskline::Reset()
{
    equaliser.Reset();
    for (int slot = 0; slot < 2; ++slot) {
        vcaCompressors[slot].Reset();
        fetCompressors[slot].Reset();
        optoCompressors[slot].Reset();
        expanders[slot].Reset();
        gainReduction[slot] = 1.0;
        grHold[slot] = 0.0;
        grHoldCount[slot] = 0;
    }
    for (VuFollower* vu : VuFollowers())
        vu->Reset();
    for (PeakSmoother* smoother : { &inputPeak[0], &inputPeak[1], &outputPeak[0], &outputPeak[1] })
        smoother->Reset();
    for (PeakHold& hold : peakHolds)
        hold.Reset();
}

bool TarvixDuskline::ResumesAfterPause(ModuleId module)
{
    const bool paused = lastRunBlock_[module] + 1 < blockCount_;
    lastRunBlock_[module] = blockCount_;
    return paused;
}
