// The boundary between the plug-in and its host: no exception may cross an exported function
// or an interface method, so each one that can meet one (an allocation, a lock, the plug-in's
// own code) runs its body through ResultOf, which turns the exception into a result code.
#pragma once

#include "platform/vst3/FTypes.h"

#include <new>

namespace Steinberg {

// body() -> tresult; out of memory becomes kOutOfMemory, any other exception kInternalError.
template <class Body> tresult ResultOf(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kInternalError;
    }
}

} // namespace Steinberg
