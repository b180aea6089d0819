// Reference counting and interface lookup for the host's own single-interface objects
// (streams, parameter queues, the host context). They live on the heap and delete
// themselves on the last release, so a plug-in that keeps a reference too long leaks
// rather than touching freed memory.
#pragma once

#include "platform/vst3/FUnknown.h"
#include "platform/vst3/RefCountedObject.h"
#include "platform/vst3/Tuid.h"
#include "tools/host/InterfacePtr.h"

#include <utility>

namespace tdl::host {

template <class Interface> class HostObject : public Steinberg::RefCountedObject<Interface> {
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        if (Steinberg::TuidEquals(iid, Steinberg::FUnknown::iid)
            || Steinberg::TuidEquals(iid, Interface::iid)) {
            this->addRef();
            *obj = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
};

// A new host object with its one reference held by the returned pointer.
template <class T, class... Args> IPtr<T> MakeHostObject(Args&&... args)
{
    return IPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

} // namespace tdl::host
