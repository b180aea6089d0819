// The images are built into the library here: the graphics layer needs no module.
#include "platform/iplug/IPlugRTASModule.h"

void RecordRtasGraphicsModule(RtasModuleHandle /*module*/) {}
