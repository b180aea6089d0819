// The module's factory object: keeps the factory information and the registered classes,
// answers the host through IPluginFactory, IPluginFactory2 and IPluginFactory3, and creates
// instances through each class's create callback.
#pragma once

#include "platform/vst3/IPluginFactory.h"

#include <atomic>
#include <vector>

namespace Steinberg {

// Makes one new object with one reference for the caller, or returns null.
using CreateFunction = FUnknown* (*)(void* context);

class CPluginFactory final : public IPluginFactory3 {
public:
    // Starts with one reference, owned by the creator; destroys itself on the last release.
    explicit CPluginFactory(const PFactoryInfo& info);
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // Adds a class; the plain and Unicode descriptions are derived from info. createFunc gets
    // context on every creation. False on a null info or createFunc, or when the class list
    // cannot grow. Register before handing the factory out: the list is not guarded.
    bool registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context = nullptr);

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    // Calls the class's create callback (an exception it throws becomes kOutOfMemory or
    // kInternalError, with *obj null), asks the new object for iid and drops the callback's
    // reference, so the caller holds the only one. An unknown class, a null object or a
    // missing interface give a null *obj and kNoInterface.
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    // The factory has no use for a host context; the call is answered kNotImplemented.
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
    struct ClassEntry {
        PClassInfo2 info;
        CreateFunction create;
        void* context;
    };

    ~CPluginFactory();
    const ClassEntry* entryAt(int32 index) const;

    PFactoryInfo factoryInfo_;
    std::vector<ClassEntry> classes_;
    std::atomic<uint32> refCount_ { 1 };
};

// The process-wide factory that the module's GetPluginFactory hands out: null until the
// module creates it, and null again once that factory has destroyed itself. Set and read on
// the thread the host loads the module from; it is not guarded.
extern IPluginFactory* gPluginFactory;

} // namespace Steinberg
