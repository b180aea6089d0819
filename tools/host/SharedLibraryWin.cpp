/*
 * Windows side of SharedLibrary, built on LoadLibraryW, GetProcAddress and FreeLibrary. The bundle
 * folder is chosen by pointer width, and the entry function takes no argument.
 */
#include "platform/vst3/ModuleEntry.h"
#include "tools/host/SharedLibrary.h"

#include <windows.h>

namespace tdl::host::SharedLibrary {

std::string PathInBundle(const std::string& stem)
{
    const char* arch = sizeof(void*) == 8 ? "x86_64-win" : "x86-win";
    return std::string("Contents/") + arch + "/" + stem + ".vst3";
}

void* Open(const std::string& path, std::string* why)
{
    // With length -1 the first call returns the size needed, including the terminating null. A
    // failed conversion returns 0, and the buffer then still gets one character.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    // The second call fills `wide` with the converted path and its terminating null.
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
    HMODULE library = LoadLibraryW(wide.c_str());
    if (library == nullptr)
        *why = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* Find(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void Close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool Enter(void* entryFunction, void* /*library*/)
{
    return reinterpret_cast<Steinberg::ModuleEntryFunction>(entryFunction)();
}

} // namespace tdl::host::SharedLibrary
