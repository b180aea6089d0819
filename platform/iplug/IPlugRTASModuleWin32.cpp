// The graphics layer loads the editor's images from the resources of the recorded module.
#include "platform/iplug/IPlugRTASModule.h"

#include "platform/graphics/win/PluginModule.h"

void RecordRtasGraphicsModule(RtasModuleHandle module) { RecordPluginModule(static_cast<HMODULE>(module)); }
