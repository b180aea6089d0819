// Reference counting for objects that implement one or more interfaces: one count behind
// every interface's addRef and release, starting at one reference (the creator's); the last
// release deletes the object. queryInterface stays with the derived class, which knows which
// interfaces it answers.
#pragma once

#include "platform/vst3/FUnknown.h"

#include <atomic>

namespace Steinberg {

template <class... Interfaces> class RefCountedObject : public Interfaces... {
public:
    RefCountedObject() = default;
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;

    uint32 PLUGIN_API addRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }

    uint32 PLUGIN_API release() override
    {
        const uint32 remaining = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    // Appended after the interfaces' slots, so their vtable layouts are untouched.
    virtual ~RefCountedObject() = default;

private:
    std::atomic<uint32> refCount_ { 1 };
};

} // namespace Steinberg
