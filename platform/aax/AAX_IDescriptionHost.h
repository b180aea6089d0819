// The host's side of a plug-in's description: the host implements it and hands it to
// ACFRegisterPlugin; AAX_VCollection and the descriptors it makes turn every description
// call of the plug-in into one call here, in the order the plug-in makes them.
//
// Objects are the host's own (AAX_HostObject); a "New" call returns null when the host has
// none to give. Every other call returns AAX_SUCCESS or an error of the host's choosing.
// Names are zero-terminated texts that live only for the call.
#pragma once

#include "platform/aax/AAX.h"

class AAX_IDescriptionHost {
public:
    // The collection that the plug-in fills; it is also the plug-in definition handed back
    // when the description succeeds.
    virtual AAX_HostObject AAX_CALLBACK NewCollection() = 0;

    // Collection.
    virtual AAX_HostObject AAX_CALLBACK NewEffectDescriptor(AAX_HostObject collection) = 0;
    virtual AAX_Result AAX_CALLBACK AddEffect(AAX_HostObject collection, const char* effectId,
                                              AAX_HostObject effect) = 0;
    virtual AAX_Result AAX_CALLBACK AddPackageName(AAX_HostObject collection, const char* name) = 0;
    virtual AAX_Result AAX_CALLBACK AddManufacturerName(AAX_HostObject collection, const char* name) = 0;
    virtual AAX_Result AAX_CALLBACK SetPackageVersion(AAX_HostObject collection, std::uint32_t version) = 0;

    // Effect descriptor.
    virtual AAX_Result AAX_CALLBACK AddName(AAX_HostObject effect, const char* name) = 0;
    virtual AAX_Result AAX_CALLBACK AddCategory(AAX_HostObject effect, std::uint32_t category) = 0;
    virtual AAX_Result AAX_CALLBACK AddProcPtr(AAX_HostObject effect, AAX_CreateObjectProc creator,
                                               AAX_ProcPtrID id) = 0;
    virtual AAX_HostObject AAX_CALLBACK NewComponentDescriptor(AAX_HostObject effect) = 0;
    virtual AAX_Result AAX_CALLBACK AddComponent(AAX_HostObject effect, AAX_HostObject component) = 0;

    // Component descriptor: the fields of its algorithm context, its property map and its
    // process procedure.
    virtual AAX_Result AAX_CALLBACK AddAudioIn(AAX_HostObject component, AAX_CFieldIndex field) = 0;
    virtual AAX_Result AAX_CALLBACK AddAudioOut(AAX_HostObject component, AAX_CFieldIndex field) = 0;
    virtual AAX_Result AAX_CALLBACK AddAudioBufferLength(AAX_HostObject component, AAX_CFieldIndex field) = 0;
    virtual AAX_Result AAX_CALLBACK AddNode(AAX_HostObject component, AAX_CFieldIndex field, AAX_NodeKind kind,
                                            const char* name, std::uint32_t channelMask) = 0;
    virtual AAX_Result AAX_CALLBACK AddMeters(AAX_HostObject component, AAX_CFieldIndex field,
                                              const AAX_CTypeID* meterIds, std::uint32_t meterCount) = 0;
    virtual AAX_Result AAX_CALLBACK AddPrivateData(AAX_HostObject component, AAX_CFieldIndex field,
                                                   std::int32_t sizeBytes) = 0;
    virtual AAX_HostObject AAX_CALLBACK NewPropertyMap(AAX_HostObject component) = 0;
    virtual AAX_Result AAX_CALLBACK AddProcessProc(AAX_HostObject component, AAX_ProcessProc proc,
                                                   AAX_HostObject propertyMap) = 0;

    // Property map.
    virtual AAX_Result AAX_CALLBACK AddProperty(AAX_HostObject propertyMap, AAX_CPropertyID id,
                                                AAX_CPropertyValue value) = 0;

protected:
    ~AAX_IDescriptionHost() = default;
};
