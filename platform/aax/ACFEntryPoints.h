// The library's entry points that an AAX host calls, and the one function the plug-in's
// binding supplies to them.
//
// On 32-bit Windows they are standard calls, exported with the decoration of that
// convention (a leading underscore and the size of the arguments: _ACFRegisterPlugin@8).
// No exception leaves an entry point: one that would is answered with ACF_E_UNEXPECTED.
#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IDescriptionHost.h"

#include <cstdint>

// Marks an entry point for export: on Windows the module's definition file lists them (with
// their decorated names on x86); elsewhere they are the library's visible symbols.
#if defined(_WIN32)
#define ACF_EXPORT
#else
#define ACF_EXPORT __attribute__((visibility("default")))
#endif

using ACFRESULT = std::int32_t;

enum : ACFRESULT {
    ACF_OK = 0,
    ACF_FALSE = 1,
    ACF_E_NOTIMPL = static_cast<ACFRESULT>(0x80004001u),
    ACF_E_POINTER = static_cast<ACFRESULT>(0x80004003u),
    ACF_E_UNEXPECTED = static_cast<ACFRESULT>(0x8000FFFFu),
};

// The version of this layer that ACFGetSDKVersion reports: major in the upper 32 bits.
inline constexpr std::uint64_t kACFLayerVersion = 0x0000000100000000ull;

// Supplied by the plug-in's binding: describes its effects into the collection. 0 for success.
AAX_Result RegisterAaxEffect(AAX_ICollection* collection);

extern "C" {

// Wraps the host's description interface in a collection, has the binding describe the
// plug-in into it and, when that returns 0, hands back the collection's plug-in definition
// (AAX_ERROR_NULL_OBJECT when there is none or nowhere to put it). Otherwise returns the
// binding's result. *definition is null unless the description succeeded.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFRegisterPlugin(AAX_IDescriptionHost* host, AAX_HostObject* definition);
// The library registers no components besides the plug-in: ACF_E_NOTIMPL.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFRegisterComponent(void* host, std::uint32_t index, AAX_HostObject* component);
// The library has no class factories: ACF_E_NOTIMPL, *factory null.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFGetClassFactory(void* host, const void* classId, const void* interfaceId, void** factory);
// Writes kACFLayerVersion.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFGetSDKVersion(std::uint64_t* version);
// ACF_OK when no effect-parameter or editor object is alive, ACF_FALSE otherwise.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFCanUnloadNow(void* host);
// Nothing to start or stop: the library keeps no state between registrations.
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFStartup(void* host);
ACF_EXPORT ACFRESULT AAX_CALLBACK ACFShutdown(void* host);

} // extern "C"
