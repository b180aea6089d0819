/*
 * Stores the module handle globally, then passes it to the platform's graphics layer.
 */
#include "platform/iplug/IPlugRTASModule.h"

RtasModuleHandle gIPlugRtasEditorModule = nullptr;

void RecordRtasModule(RtasModuleHandle module)
{
    gIPlugRtasEditorModule = module;
    RecordRtasGraphicsModule(module);
}
