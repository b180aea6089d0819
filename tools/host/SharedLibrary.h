// What differs between platforms in loading a VST3 module: where the library sits inside a
// bundle, loading and unloading it, finding an exported function and calling the module's
// entry function. One implementation per platform, chosen by the build:
//   Linux: Contents/x86_64-linux/<name>.so, dlopen, ModuleEntry(handle).
//   Windows: Contents/x86_64-win/<name>.vst3 (x86-win on 32-bit x86), LoadLibrary, InitDll().
#pragma once

#include <string>

namespace tdl::host::SharedLibrary {

// The library's path relative to the bundle directory, for a bundle named <stem>.vst3.
std::string PathInBundle(const std::string& stem);

// The loaded library, or null with the loader's reason in *why.
void* Open(const std::string& path, std::string* why);
// An exported function by its plain name, or null.
void* Find(void* library, const char* name);
void Close(void* library);

// Calls the module entry function found under kModuleEntryName with what this platform passes.
bool Enter(void* entryFunction, void* library);

} // namespace tdl::host::SharedLibrary
