// The wrapper's object life: interface lookup, reference counting, initialise and
// terminate, the (empty) connection point and the component handler.
#include "platform/iplug/IPlugVST3.h"

#include <algorithm>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugVST3::IPlugVST3(const PlugIdentity& identity, IPlugInstanceInfo info)
    : IPlugBase(identity, info), channelPairs_(ParseChannelIOList(identity.channelIOList))
{
    // The plug-in always sees the widest pair of the list, whatever layout the host chooses:
    // a narrower layout gets its missing channels from the wrapper's own buffers.
    int widestIn = 0, widestOut = 0;
    for (const auto& [in, out] : channelPairs_) {
        widestIn = std::max(widestIn, in);
        widestOut = std::max(widestOut, out);
    }
    SetChannelCounts(widestIn, widestOut);
    // Processing works before the host's first set-up, at the framework's default size.
    if (!SizeBlockBuffers(kDefaultMaxBlockSize))
        throw std::bad_alloc();
}

IPlugVST3::~IPlugVST3()
{
    if (componentHandler_)
        componentHandler_->release();
    if (hostContext_)
        hostContext_->release();
}

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    void* found = nullptr;
    if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPluginBase::iid) || TuidEquals(iid, IComponent::iid))
        found = static_cast<IComponent*>(this);
    else if (TuidEquals(iid, IAudioProcessor::iid))
        found = static_cast<IAudioProcessor*>(this);
    else if (TuidEquals(iid, IEditController::iid))
        found = static_cast<IEditController*>(this);
    else if (TuidEquals(iid, IConnectionPoint::iid))
        found = static_cast<IConnectionPoint*>(this);
    *obj = found;
    if (found == nullptr)
        return kNoInterface;
    addRef();
    return kResultOk;
}

uint32 PLUGIN_API IPlugVST3::addRef() { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32 PLUGIN_API IPlugVST3::release()
{
    const uint32 remaining = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
    ScopedLock lock(Mutex());
    if (initialized_)
        return kResultFalse;
    initialized_ = true;
    // Kept for the editor view, which may find the host's run loop there.
    if (context)
        context->addRef();
    hostContext_ = context;
    BuildBuses();
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
    ScopedLock lock(Mutex());
    initialized_ = false;
    DropBuses();
    if (componentHandler_) {
        componentHandler_->release();
        componentHandler_ = nullptr;
    }
    if (hostContext_) {
        hostContext_->release();
        hostContext_ = nullptr;
    }
    return kResultOk;
}

// The object is its own controller: hosts find it through queryInterface.
tresult PLUGIN_API IPlugVST3::getControllerClassId(TUID /*classId*/) { return kNotImplemented; }

tresult PLUGIN_API IPlugVST3::setIoMode(IoMode /*mode*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::setActive(TBool /*state*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::setProcessing(TBool /*state*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::setComponentHandler(IComponentHandler* handler)
{
    ScopedLock lock(Mutex());
    if (handler == componentHandler_)
        return kResultOk;
    if (handler)
        handler->addRef();
    if (componentHandler_)
        componentHandler_->release();
    componentHandler_ = handler;
    return kResultOk;
}

// The editor's edits arrive on the user-interface thread, the thread that sets the handler.
void IPlugVST3::NotifyHostBeginEdit(int paramIdx)
{
    if (componentHandler_)
        componentHandler_->beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::NotifyHostParamValue(int paramIdx, double normalized)
{
    if (componentHandler_)
        componentHandler_->performEdit(static_cast<ParamID>(paramIdx), normalized);
}

void IPlugVST3::NotifyHostEndEdit(int paramIdx)
{
    if (componentHandler_)
        componentHandler_->endEdit(static_cast<ParamID>(paramIdx));
}

tresult PLUGIN_API IPlugVST3::connect(IConnectionPoint* /*other*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::disconnect(IConnectionPoint* /*other*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::notify(IMessage* /*message*/) { return kResultOk; }
