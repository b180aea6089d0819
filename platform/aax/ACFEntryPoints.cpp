/*
 * Implements the exported entry points. Only ACFRegisterPlugin does real work. The others clear
 * their output and report not implemented, write the layer version, or decide unloading from the
 * live object count.
 */
#include "platform/aax/ACFEntryPoints.h"

#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/aax/AAX_VCollection.h"

extern "C" {

ACFRESULT AAX_CALLBACK ACFRegisterPlugin(AAX_IDescriptionHost* host, AAX_HostObject* definition)
{
    try {
        // Cleared first so that an error return or an exception leaves the host a null definition.
        if (definition != nullptr)
            *definition = nullptr;
        // The wrappers die when this returns; the definition handed back is the host's own object.
        AAX_VCollection collection(host);
        const AAX_Result result = RegisterAaxEffect(&collection);
        // A non-zero result from the binding goes back to the host unchanged, as an ACFRESULT.
        if (result != AAX_SUCCESS)
            return result;
        if (definition == nullptr || collection.PluginDefinition() == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        *definition = collection.PluginDefinition();
        return ACF_OK;
    } catch (...) {
        // Catches anything the binding or the wrappers' allocations throw, such as std::bad_alloc.
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT AAX_CALLBACK ACFRegisterComponent(void* /*host*/, std::uint32_t /*index*/, AAX_HostObject* component)
{
    if (component != nullptr)
        *component = nullptr;
    return ACF_E_NOTIMPL;
}

ACFRESULT AAX_CALLBACK ACFGetClassFactory(void* /*host*/, const void* /*classId*/, const void* /*interfaceId*/,
                                          void** factory)
{
    if (factory != nullptr)
        *factory = nullptr;
    return ACF_E_NOTIMPL;
}

ACFRESULT AAX_CALLBACK ACFGetSDKVersion(std::uint64_t* version)
{
    if (version == nullptr)
        return ACF_E_POINTER;
    *version = kACFLayerVersion;
    return ACF_OK;
}

ACFRESULT AAX_CALLBACK ACFCanUnloadNow(void* /*host*/) { return AAX_LiveObjectCount() == 0 ? ACF_OK : ACF_FALSE; }

ACFRESULT AAX_CALLBACK ACFStartup(void* /*host*/) { return ACF_OK; }

ACFRESULT AAX_CALLBACK ACFShutdown(void* /*host*/) { return ACF_OK; }

} // extern "C"
