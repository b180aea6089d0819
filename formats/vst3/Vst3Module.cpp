// The Linux module entry points around GetPluginFactory. The module keeps no state of its own
// to set up or tear down: the factory lives by its references, the creation lock by the
// library.
#include "platform/vst3/ModuleEntry.h"

TDL_VST3_EXPORT bool ModuleEntry(void* /*sharedLibraryHandle*/) { return true; }

TDL_VST3_EXPORT bool ModuleExit() { return true; }
