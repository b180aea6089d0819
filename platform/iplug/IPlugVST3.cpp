// The wrapper's object life: interface lookup, reference counting, initialise and
// terminate, the (empty) connection point and the component handler.
#include "platform/iplug/IPlugVST3.h"

#include "platform/vst3/ResultGuard.h"

#include <algorithm>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugVST3::IPlugVST3(const PlugIdentity& identity, IPlugInstanceInfo info)
    : IPlugBase(identity, info), channelPairs_(ParseChannelIOList(identity.channelIOList))
{
    // The plug-in always sees the widest pair of the list, whatever layout the host chooses:
    // a narrower layout gets its missing channels from the wrapper's own buffers.
    const auto [widestIn, widestOut] = WidestChannelPair(channelPairs_);
    SetChannelCounts(widestIn, widestOut);
    plugChanged_.assign(static_cast<std::size_t>(NParams()), 0);
    // Processing works before the host's first set-up, at the framework's default size.
    if (!blockBuffers_.Resize(kDefaultMaxBlockSize))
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
    return ResultOf([&]() -> tresult {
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
    });
}

tresult PLUGIN_API IPlugVST3::terminate()
{
    return ResultOf([&]() -> tresult {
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
    });
}

// The object is its own controller: hosts find it through queryInterface.
tresult PLUGIN_API IPlugVST3::getControllerClassId(TUID /*classId*/) { return kNotImplemented; }

tresult PLUGIN_API IPlugVST3::setIoMode(IoMode /*mode*/) { return kResultOk; }

// Activation starts the instance clean, as hosts expect of it: every module from rest.
tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
    if (state) {
        ScopedLock lock(Mutex());
        Reset();
    }
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool /*state*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::setComponentHandler(IComponentHandler* handler)
{
    return ResultOf([&]() -> tresult {
        ScopedLock lock(Mutex());
        if (handler == componentHandler_)
            return kResultOk;
        if (handler)
            handler->addRef();
        if (componentHandler_)
            componentHandler_->release();
        componentHandler_ = handler;
        return kResultOk;
    });
}

void IPlugVST3::InformHostOfParamChange(int paramIdx)
{
    if (processing_ && paramIdx >= 0 && paramIdx < NParams())
        plugChanged_[static_cast<std::size_t>(paramIdx)] = 1;
    else if (componentHandler_)
        pendingRestart_.fetch_or(IComponentHandler::kParamValuesChanged, std::memory_order_relaxed);
}

// Without a handler there is no host view to correct: a host that sets one reads the
// parameters afresh.
void IPlugVST3::InformHostOfParamRedefinition()
{
    if (componentHandler_) {
        pendingRestart_.fetch_or(IComponentHandler::kParamValuesChanged | IComponentHandler::kParamTitlesChanged,
                                 std::memory_order_relaxed);
    }
}

void IPlugVST3::DeliverPendingRestart()
{
    const int32 flags = pendingRestart_.exchange(0, std::memory_order_relaxed);
    if (flags == 0)
        return;
    // Called from inside interface methods of every kind: nothing may escape from here.
    ResultOf([&]() -> tresult {
        IComponentHandler* handler = nullptr;
        {
            ScopedLock lock(Mutex());
            handler = componentHandler_;
            if (handler)
                handler->addRef();
        }
        // Outside the lock: the host reads the parameters again from inside this call.
        if (handler) {
            handler->restartComponent(flags);
            handler->release();
        }
        return kResultOk;
    });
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
    DeliverPendingRestart();
}

void IPlugVST3::NotifyHostEndEdit(int paramIdx)
{
    if (componentHandler_)
        componentHandler_->endEdit(static_cast<ParamID>(paramIdx));
}

tresult PLUGIN_API IPlugVST3::connect(IConnectionPoint* /*other*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::disconnect(IConnectionPoint* /*other*/) { return kResultOk; }

tresult PLUGIN_API IPlugVST3::notify(IMessage* /*message*/) { return kResultOk; }
