// The description interfaces a plug-in fills when it describes its effects: the collection,
// the effect descriptor, the component descriptor and the property map. AAX_VCollection
// implements them over the host's description interface; a descriptor made by a "New" call
// belongs to the object that made it and lives as long as that object.
//
// Every call is made on the host's thread that registers the plug-in.
#pragma once

#include "platform/aax/AAX.h"

class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_CPropertyID id, AAX_CPropertyValue value) = 0;
};

class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() = default;

    // Fields of the algorithm context, each at the index given.
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddNode(AAX_CFieldIndex field, AAX_NodeKind kind, const char* name,
                               std::uint32_t channelMask) = 0;
    virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, std::uint32_t meterCount) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes) = 0;

    // A new, empty property map owned by this descriptor; null when the host has none.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    // Registers the process procedure together with a property map of this descriptor.
    virtual AAX_Result AddProcessProc(AAX_ProcessProc proc, AAX_IPropertyMap* properties) = 0;
};

class AAX_IEffectDescriptor {
public:
    virtual ~AAX_IEffectDescriptor() = default;

    // A new component descriptor owned by this descriptor; null when the host has none.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(std::uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(AAX_CreateObjectProc creator, AAX_ProcPtrID id) = 0;
};

class AAX_ICollection {
public:
    virtual ~AAX_ICollection() = default;

    // A new effect descriptor owned by the collection; null when the host has none.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result AddManufacturerName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;
};
