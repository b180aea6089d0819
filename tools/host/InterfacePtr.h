// Owning pointers to interface objects: IPtr holds one reference and releases it;
// QueryInterface asks an object for another of its interfaces.
#pragma once

#include "platform/vst3/FUnknown.h"

#include <utility>

namespace tdl::host {

template <class I> class IPtr {
public:
    IPtr() = default;

    // Takes over a reference the caller already holds.
    static IPtr Adopt(I* object)
    {
        IPtr p;
        p.object_ = object;
        return p;
    }

    // Adds a reference of its own.
    static IPtr Share(I* object)
    {
        if (object != nullptr)
            object->addRef();
        return Adopt(object);
    }

    IPtr(const IPtr& other)
        : object_(other.object_)
    {
        if (object_ != nullptr)
            object_->addRef();
    }
    IPtr(IPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    IPtr& operator=(IPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~IPtr() { reset(); }

    void reset()
    {
        if (I* object = std::exchange(object_, nullptr))
            object->release();
    }

    I* get() const { return object_; }
    I* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    I* object_ = nullptr;
};

// The object's I interface, or an empty pointer when it has none (or answers oddly: success
// with a null pointer counts as none).
template <class I> IPtr<I> QueryInterface(Steinberg::FUnknown* object)
{
    if (object == nullptr)
        return {};
    void* found = nullptr;
    if (object->queryInterface(I::iid, &found) != Steinberg::kResultOk || found == nullptr)
        return {};
    return IPtr<I>::Adopt(static_cast<I*>(found));
}

} // namespace tdl::host
