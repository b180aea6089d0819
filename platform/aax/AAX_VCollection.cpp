/*
 * Passes each description call of the plug-in on to the host's description interface, with the
 * host object that the wrapper stands for as the first argument, and returns the host's result
 * unchanged. The collection makes effect descriptors, which make component descriptors, which make
 * property maps. Each maker keeps what it makes in a vector of unique_ptr, so the pointer it hands
 * out lives as long as the maker. Objects handed back (an effect, a component, a property map) are
 * turned into their host object again by a dynamic_cast.
 */
#include "platform/aax/AAX_VCollection.h"

AAX_Result AAX_VPropertyMap::AddProperty(AAX_CPropertyID id, AAX_CPropertyValue value)
{
    return host_.AddProperty(map_, id, value);
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex field) { return host_.AddAudioIn(component_, field); }

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
    return host_.AddAudioOut(component_, field);
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
    return host_.AddAudioBufferLength(component_, field);
}

AAX_Result AAX_VComponentDescriptor::AddNode(AAX_CFieldIndex field, AAX_NodeKind kind, const char* name,
                                             std::uint32_t channelMask)
{
    return host_.AddNode(component_, field, kind, name, channelMask);
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds,
                                               std::uint32_t meterCount)
{
    return host_.AddMeters(component_, field, meterIds, meterCount);
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes)
{
    return host_.AddPrivateData(component_, field, sizeBytes);
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    // A null from the host returns null and stores nothing.
    AAX_HostObject map = host_.NewPropertyMap(component_);
    if (map == nullptr)
        return nullptr;
    // The vector holds unique_ptrs, so growing it moves only the pointers: a map handed out
    // earlier keeps its address.
    maps_.push_back(std::make_unique<AAX_VPropertyMap>(host_, map));
    return maps_.back().get();
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc(AAX_ProcessProc proc, AAX_IPropertyMap* properties)
{
    // A null pointer, or a map of another implementation, fails the cast and gets
    // AAX_ERROR_NULL_OBJECT without the host being called.
    auto* map = dynamic_cast<AAX_VPropertyMap*>(properties);
    if (map == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return host_.AddProcessProc(component_, proc, map->HostObject());
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    AAX_HostObject component = host_.NewComponentDescriptor(effect_);
    if (component == nullptr)
        return nullptr;
    components_.push_back(std::make_unique<AAX_VComponentDescriptor>(host_, component));
    return components_.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
    // Same rule as for property maps: only an AAX_VComponentDescriptor yields a host object to
    // add.
    auto* ours = dynamic_cast<AAX_VComponentDescriptor*>(component);
    if (ours == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return host_.AddComponent(effect_, ours->HostObject());
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name) { return host_.AddName(effect_, name); }

AAX_Result AAX_VEffectDescriptor::AddCategory(std::uint32_t category) { return host_.AddCategory(effect_, category); }

AAX_Result AAX_VEffectDescriptor::AddProcPtr(AAX_CreateObjectProc creator, AAX_ProcPtrID id)
{
    return host_.AddProcPtr(effect_, creator, id);
}

// collection_ stays null when host is null or NewCollection gives none, and every call below then
// returns null or AAX_ERROR_NULL_OBJECT.
AAX_VCollection::AAX_VCollection(AAX_IDescriptionHost* host) : host_(host)
{
    if (host_ != nullptr)
        collection_ = host_->NewCollection();
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    // A non-null collection_ implies a non-null host_, so this test also keeps host_ from being
    // dereferenced when it is null.
    if (collection_ == nullptr)
        return nullptr;
    AAX_HostObject effect = host_->NewEffectDescriptor(collection_);
    if (effect == nullptr)
        return nullptr;
    // Descriptors hold the host by reference, so the host must outlive them and this collection.
    effects_.push_back(std::make_unique<AAX_VEffectDescriptor>(*host_, effect));
    return effects_.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* effect)
{
    auto* ours = dynamic_cast<AAX_VEffectDescriptor*>(effect);
    if (collection_ == nullptr || ours == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return host_->AddEffect(collection_, effectId, ours->HostObject());
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
    return collection_ ? host_->AddPackageName(collection_, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddManufacturerName(const char* name)
{
    return collection_ ? host_->AddManufacturerName(collection_, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(std::uint32_t version)
{
    return collection_ ? host_->SetPackageVersion(collection_, version) : AAX_ERROR_NULL_OBJECT;
}
