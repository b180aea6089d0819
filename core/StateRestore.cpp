// State restore: the two dynamics types go in first, so that the attack and release values
// that follow are clamped into the ranges of the saved types, not of the current ones.
//
// Runs on the host's thread under the per-instance lock (taken again here; it is
// re-entrant). Not real-time.
#include "core/TarvixDuskline.h"

#include <cmath>

namespace {

// The value the framework's reader will give parameter paramIdx for this chunk: the saved
// value when present, 0 for the first missing one, the current value for later ones and for
// a saved NaN. Clamping into the range is left to the caller.
double PreReadValue(const ByteChunk& chunk, int startPos, int paramIdx, double current)
{
    int pos = startPos;
    for (int i = 0; i <= paramIdx; ++i) {
        if (pos < 0)
            return current;
        double v = 0.0;
        pos = chunk.GetDouble(&v, pos);
        if (i == paramIdx) {
            if (pos < 0)
                return 0.0;
            return std::isnan(v) ? current : v;
        }
    }
    return current;
}

} // namespace

int TarvixDuskline::UnserializeState(const ByteChunk& chunk, int startPos)
{
    ScopedLock lock(Mutex());
    for (int typeIdx : {static_cast<int>(ParamIndex::Dyn1Type), static_cast<int>(ParamIndex::Dyn2Type)}) {
        IParam* type = GetParam(typeIdx);
        type->SetClamped(PreReadValue(chunk, startPos, typeIdx, type->Value()));
        ApplyParameterChange(typeIdx);
    }
    return UnserializeParams(chunk, startPos);
}
