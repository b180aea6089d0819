// The description interfaces over the host's description interface: each object holds the
// host's object it stands for and passes every call on, unchanged and at once, so the host
// sees the calls in the plug-in's order. Objects made by a "New" call belong to their maker.
//
// Objects given back to these classes (a component to add, a property map to register) must
// be ones they made; anything else is answered with AAX_ERROR_NULL_OBJECT.
#pragma once

#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IDescriptionHost.h"

#include <memory>
#include <vector>

class AAX_VPropertyMap final : public AAX_IPropertyMap {
public:
    AAX_VPropertyMap(AAX_IDescriptionHost& host, AAX_HostObject map) : host_(host), map_(map) {}
    AAX_Result AddProperty(AAX_CPropertyID id, AAX_CPropertyValue value) override;
    AAX_HostObject HostObject() const { return map_; }

private:
    AAX_IDescriptionHost& host_;
    AAX_HostObject map_;
};

class AAX_VComponentDescriptor final : public AAX_IComponentDescriptor {
public:
    AAX_VComponentDescriptor(AAX_IDescriptionHost& host, AAX_HostObject component)
        : host_(host), component_(component)
    {
    }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddNode(AAX_CFieldIndex field, AAX_NodeKind kind, const char* name, std::uint32_t channelMask) override;
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, std::uint32_t meterCount) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc(AAX_ProcessProc proc, AAX_IPropertyMap* properties) override;
    AAX_HostObject HostObject() const { return component_; }

private:
    AAX_IDescriptionHost& host_;
    AAX_HostObject component_;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> maps_;
};

class AAX_VEffectDescriptor final : public AAX_IEffectDescriptor {
public:
    AAX_VEffectDescriptor(AAX_IDescriptionHost& host, AAX_HostObject effect) : host_(host), effect_(effect) {}
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(std::uint32_t category) override;
    AAX_Result AddProcPtr(AAX_CreateObjectProc creator, AAX_ProcPtrID id) override;
    AAX_HostObject HostObject() const { return effect_; }

private:
    AAX_IDescriptionHost& host_;
    AAX_HostObject effect_;
    std::vector<std::unique_ptr<AAX_VComponentDescriptor>> components_;
};

class AAX_VCollection final : public AAX_ICollection {
public:
    // Asks the host for the collection to fill. A null host, or a host without a collection,
    // leaves a collection that makes no descriptors.
    explicit AAX_VCollection(AAX_IDescriptionHost* host);

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result AddManufacturerName(const char* name) override;
    AAX_Result SetPackageVersion(std::uint32_t version) override;

    // The plug-in definition handed back to the host: the host's collection (null if none).
    AAX_HostObject PluginDefinition() const { return collection_; }

private:
    AAX_IDescriptionHost* host_;
    AAX_HostObject collection_ = nullptr;
    std::vector<std::unique_ptr<AAX_VEffectDescriptor>> effects_;
};
