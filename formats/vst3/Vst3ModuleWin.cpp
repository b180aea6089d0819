// The Windows module entry points around GetPluginFactory. As on Linux the module keeps no
// state of its own to set up or tear down; the library's DllMain (tdl_windows_plugin_module)
// records the module handle.
#include "platform/vst3/ModuleEntry.h"

TDL_VST3_EXPORT bool PLUGIN_API InitDll() { return true; }

TDL_VST3_EXPORT bool PLUGIN_API ExitDll() { return true; }
