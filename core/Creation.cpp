/*
 * Constructs one instance while holding the process-wide creation lock.
 */
#include "core/Creation.h"

#include "core/CreationLock.h"
#include "core/TarvixDuskline.h"

TarvixDuskline* CreateTarvixDuskline()
{
    // Released only after the constructor returns, so constructors never overlap.
    const CreationLock lock;
    return new TarvixDuskline(IPlugInstanceInfo{});
}
