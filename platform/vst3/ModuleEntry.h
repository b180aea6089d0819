// The three functions a VST3 module exports and a host looks up by name after loading it:
// their names, their types, and how the module marks them for export.
//   Linux: ModuleEntry, ModuleExit, GetPluginFactory, exported from a module built with hidden
//   visibility (a linker version script keeps everything else local).
//   Windows: InitDll, ExitDll, GetPluginFactory, exported undecorated through the module's
//   definition (.def) file only: with dllexport as well, x86 would also export the decorated
//   names.
#pragma once

#include "platform/vst3/IPluginFactory.h"

namespace Steinberg {

#if defined(_WIN32)
// Called after LoadLibrary; false makes the host refuse the module.
using ModuleEntryFunction = bool(PLUGIN_API*)();
// Called just before FreeLibrary.
using ModuleExitFunction = bool(PLUGIN_API*)();
inline constexpr const char* kModuleEntryName = "InitDll";
inline constexpr const char* kModuleExitName = "ExitDll";
#else
// Called right after dlopen with the dlopen handle; false makes the host refuse the module.
// May be called more than once; each call pairs with one ModuleExit.
using ModuleEntryFunction = bool (*)(void* sharedLibraryHandle);
// Called just before dlclose.
using ModuleExitFunction = bool (*)();
inline constexpr const char* kModuleEntryName = "ModuleEntry";
inline constexpr const char* kModuleExitName = "ModuleExit";
#endif
// Returns the module's factory with one reference for the caller, on every call.
using GetFactoryFunction = IPluginFactory*(PLUGIN_API*)();
inline constexpr const char* kGetFactoryName = "GetPluginFactory";

} // namespace Steinberg

#if defined(_WIN32)
#define TDL_VST3_EXPORT extern "C"
#else
#define TDL_VST3_EXPORT extern "C" __attribute__((visibility("default")))
#endif
