// State restore: the two dynamics types go in first, so that the attack and release values
// that follow are clamped into the ranges of the saved types, not of the current ones; a saved
// "OPTO" first takes the ranges of a type that holds its saved times.
//
// Runs on the host's thread under the per-instance lock (taken again here; it is
// re-entrant). Not real-time.
#include "core/ParameterTable.h"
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

bool Holds(const IParam& param, double value) { return value >= param.Min() && value <= param.Max(); }

bool Holds(const DynamicsTimeRange& range, double attack, double release)
{
    return attack >= range.attackMin && attack <= range.attackMax && release >= range.releaseMin
        && release <= range.releaseMax;
}

} // namespace

int TarvixDuskline::UnserializeState(const ByteChunk& chunk, int startPos)
{
    ScopedLock lock(Mutex());
    for (int slot = 0; slot < 2; ++slot) {
        const int typeIdx = DynamicsParam(ParamIndex::Dyn1Type, slot);
        IParam* type = GetParam(typeIdx);
        const double savedType = PreReadValue(chunk, startPos, typeIdx, type->Value());
        type->SetClamped(savedType);
        if (type->Int() == static_cast<int>(DynamicsType::Opto))
            PrepareOptoTimeRanges(slot, chunk, startPos);
        type->SetClamped(savedType);
        ApplyParameterChange(typeIdx);
    }
    return UnserializeParams(chunk, startPos);
}

// The opto compressor keeps the attack and release ranges of the type before it, which the
// state does not say. When the current ranges cannot hold the saved times, the first type
// whose ranges hold both is applied first, so that the times come back exactly as saved.
void TarvixDuskline::PrepareOptoTimeRanges(int slot, const ByteChunk& chunk, int startPos)
{
    const int attackIdx = DynamicsParam(ParamIndex::Dyn1Attack, slot);
    const int releaseIdx = DynamicsParam(ParamIndex::Dyn1Release, slot);
    const IParam& attackParam = *GetParam(attackIdx);
    const IParam& releaseParam = *GetParam(releaseIdx);
    const double attack = PreReadValue(chunk, startPos, attackIdx, attackParam.Value());
    const double release = PreReadValue(chunk, startPos, releaseIdx, releaseParam.Value());
    if (Holds(attackParam, attack) && Holds(releaseParam, release))
        return;
    for (DynamicsType candidate : {DynamicsType::Vca, DynamicsType::Fet, DynamicsType::Expander}) {
        const DynamicsTimeRange* range = TimeRangeOfType(static_cast<int>(candidate));
        if (range && Holds(*range, attack, release)) {
            const int typeIdx = DynamicsParam(ParamIndex::Dyn1Type, slot);
            GetParam(typeIdx)->SetClamped(static_cast<double>(candidate));
            ApplyParameterChange(typeIdx);
            return;
        }
    }
}
