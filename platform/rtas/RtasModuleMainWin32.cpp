// The entry point Windows calls when it loads and unloads the RTAS deliverable: the library's
// load path (RtasLibrary.h). A load whose open fails makes LoadLibrary fail. Windows holds its
// loader lock here, so the load path loads no library: it only looks among the loaded ones.
#include "platform/rtas/RtasLibrary.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        return RtasLibraryLoad(instance) ? TRUE : FALSE;
    }
    // At process exit (reserved not null) nothing is released: the process takes it all.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        RtasLibraryUnload();
    return TRUE;
}
