// The three functions a Linux VST3 module exports and a host looks up by name after
// dlopen: their names, their types, and the attribute that exports them from a module
// built with hidden visibility.
#pragma once

#include "platform/vst3/IPluginFactory.h"

namespace Steinberg {

// Called right after dlopen with the dlopen handle; false makes the host refuse the module.
// May be called more than once; each call pairs with one ModuleExit.
using ModuleEntryFunction = bool (*)(void* sharedLibraryHandle);
// Called just before dlclose.
using ModuleExitFunction = bool (*)();
// Returns the module's factory with one reference for the caller, on every call.
using GetFactoryFunction = IPluginFactory* (*)();

inline constexpr const char* kModuleEntryName = "ModuleEntry";
inline constexpr const char* kModuleExitName = "ModuleExit";
inline constexpr const char* kGetFactoryName = "GetPluginFactory";

} // namespace Steinberg

#define TDL_VST3_EXPORT extern "C" __attribute__((visibility("default")))
