// The root interface: interface lookup and reference counting. Every other interface
// extends it; none has a virtual destructor, so queryInterface is vtable slot 0.
#pragma once

#include "platform/vst3/FTypes.h"
#include "platform/vst3/Tuid.h"

namespace Steinberg {

class FUnknown {
public:
    // On kResultOk *obj is the object's pointer for iid with one reference added; otherwise
    // *obj is null and the result is kNoInterface.
    virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
    // Both return the new reference count.
    virtual uint32 PLUGIN_API addRef() = 0;
    virtual uint32 PLUGIN_API release() = 0;

    static constexpr Tuid iid = MakeTuid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

} // namespace Steinberg
