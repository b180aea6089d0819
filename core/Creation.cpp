#include "core/Creation.h"

#include "core/TarvixDuskline.h"

#include <mutex>

TarvixDuskline* CreateTarvixDuskline()
{
    // A function-local static is initialised exactly once even when the first two calls race,
    // and destroyed when the library is unloaded.
    static std::mutex creationLock;
    std::lock_guard<std::mutex> lock(creationLock);
    return new TarvixDuskline(IPlugInstanceInfo{});
}
