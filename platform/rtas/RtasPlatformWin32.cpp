// The Windows side of the load path's operating-system seam.
#include "platform/rtas/RtasPlatform.h"

#include <windows.h>

#include <vector>

std::string RtasModuleFileName(RtasModuleHandle module)
{
    // Paths may be longer than MAX_PATH: grow until the name fits.
    std::vector<wchar_t> wide(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), wide.data(), static_cast<DWORD>(wide.size()));
        if (length == 0)
            return std::string();
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(wide.size() * 2);
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string path(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), path.data(), bytes, nullptr, nullptr);
    return path;
}

RtasProc RtasFindLoadedLibraryProc(const char* library, const char* procName)
{
    // The host loaded its library before it loads ours and keeps it while ours is loaded, so
    // the lookup takes no reference of its own.
    const HMODULE module = GetModuleHandleA(library);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<RtasProc>(GetProcAddress(module, procName));
}
