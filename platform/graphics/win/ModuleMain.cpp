// The entry point Windows calls when it loads a plug-in library: records the library's module
// handle, from whose resources the graphics layer loads the editor's images. Compiled into
// each plug-in library (see tdl_windows_plugin_module), never into a program.
#include "platform/graphics/win/PluginModule.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        RecordPluginModule(instance);
    return TRUE;
}
