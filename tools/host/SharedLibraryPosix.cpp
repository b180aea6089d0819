/*
 * Linux side of SharedLibrary, built on dlopen, dlsym and dlclose. Enter passes the dlopen handle
 * to the module entry function.
 */
#include "platform/vst3/ModuleEntry.h"
#include "tools/host/SharedLibrary.h"

#include <dlfcn.h>

namespace tdl::host::SharedLibrary {

std::string PathInBundle(const std::string& stem) { return "Contents/x86_64-linux/" + stem + ".so"; }

void* Open(const std::string& path, std::string* why)
{
    // RTLD_NOW resolves every symbol at load time, so unresolved symbols fail here. RTLD_LOCAL
    // keeps the plug-in's symbols out of the global scope.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror can return null, hence the fallback text.
        const char* error = dlerror();
        *why = error != nullptr ? error : "unknown dlopen error";
    }
    return library;
}

void* Find(void* library, const char* name) { return dlsym(library, name); }

void Close(void* library) { dlclose(library); }

bool Enter(void* entryFunction, void* library)
{
    return reinterpret_cast<Steinberg::ModuleEntryFunction>(entryFunction)(library);
}

} // namespace tdl::host::SharedLibrary
