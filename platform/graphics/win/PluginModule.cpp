/*
 * Stores the module handle recorded at load; without one, returns the executable's own module.
 */
#include "platform/graphics/win/PluginModule.h"

namespace {
HMODULE recordedModule = nullptr;
}

void RecordPluginModule(HMODULE module) { recordedModule = module; }

HMODULE PluginModule() { return recordedModule != nullptr ? recordedModule : GetModuleHandleW(nullptr); }
