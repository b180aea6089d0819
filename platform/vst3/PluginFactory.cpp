/*
 * Implements the module's factory: the constructor stores the factory information, registerClass
 * appends class entries, and the host then reads those entries by index through the info methods
 * and makes objects through createInstance, which finds an entry by class ID. One atomic count
 * governs the factory's lifetime. The destructor clears gPluginFactory only when it points at this
 * factory, so GetPluginFactory cannot hand out a destroyed object.
 */
#include "platform/vst3/PluginFactory.h"

#include "platform/vst3/ResultGuard.h"
#include "platform/vst3/TextFields.h"

#include <cstring>
#include <new>

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
    : factoryInfo_(info)
{
}

CPluginFactory::~CPluginFactory()
{
    // Another factory stored in the global is left alone; only a pointer to this object is
    // cleared.
    if (gPluginFactory == this)
        gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context)
{
    if (info == nullptr || createFunc == nullptr)
        return false;
    try {
        // The description is copied, so the caller's info need not outlive the call; a bad_alloc
        // from push_back is caught so no exception leaves the method.
        classes_.push_back(ClassEntry { *info, createFunc, context });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPluginFactory::iid)
        || TuidEquals(iid, IPluginFactory2::iid) || TuidEquals(iid, IPluginFactory3::iid)) {
        // The reference is added before returning, so the caller owns one for every listed ID, all
        // served by the same pointer.
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    // Taking a reference needs no ordering; the acq_rel in release is what makes writes through
    // other references visible before delete.
    return refCount_.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    const uint32 remaining = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;
    *info = factoryInfo_;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes_.size());
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    // A negative or past-the-end index gives null, which every caller turns into kInvalidArgument.
    if (index < 0 || static_cast<std::size_t>(index) >= classes_.size())
        return nullptr;
    return &classes_[static_cast<std::size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr)
        return kInvalidArgument;
    // PClassInfo holds only these four fields, each taken from the stored PClassInfo2.
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr)
        return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr)
        return kInvalidArgument;
    const PClassInfo2& from = entry->info;
    std::memcpy(info->cid, from.cid, sizeof(TUID));
    info->cardinality = from.cardinality;
    std::memcpy(info->category, from.category, sizeof(info->category));
    // The stored name, vendor and version are 8-bit fields: each is read up to its first zero,
    // then stored as UTF-16 with malformed bytes becoming U+FFFD and long text cut to fit, while
    // category and subCategories stay byte copies.
    Utf8ToField(info->name, FieldToString(from.name));
    info->classFlags = from.classFlags;
    std::memcpy(info->subCategories, from.subCategories, sizeof(info->subCategories));
    Utf8ToField(info->vendor, FieldToString(from.vendor));
    Utf8ToField(info->version, FieldToString(from.version));
    Utf8ToField(info->sdkVersion, FieldToString(from.sdkVersion));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr)
        return kInvalidArgument;
    // The first entry whose ID matches wins; a later registration of the same ID is never reached.
    for (const ClassEntry& entry : classes_) {
        if (!TuidEquals(entry.info.cid, cid))
            continue;
        FUnknown* instance = nullptr;
        const tresult created = ResultOf([&]() -> tresult {
            instance = entry.create(entry.context);
            return kResultOk;
        });
        if (created != kResultOk)
            return created;
        if (instance == nullptr)
            return kNoInterface;
        // queryInterface adds its own reference; releasing the callback's one leaves the caller
        // with one, or destroys the instance when the query failed.
        const tresult result = instance->queryInterface(iid, obj);
        instance->release();
        // A success code with a null pointer is treated as a missing interface too.
        if (result != kResultOk || *obj == nullptr) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
    return kNotImplemented;
}

} // namespace Steinberg
