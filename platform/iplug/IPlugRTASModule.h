// The deliverable's module as the framework's RTAS side reaches it: the RTAS editor (its
// window belongs to the module) and the graphics layer (which loads the editor's images from
// the module's resources where the platform keeps them there). The plug-in group records it
// from the handle the library recorded at load.
//
// Threads: recorded on the host's thread during the library's first open, read afterwards.
#pragma once

#include "platform/rtas/RtasPlatform.h"

extern RtasModuleHandle gIPlugRtasEditorModule;

// Sets gIPlugRtasEditorModule and hands the module to the graphics layer.
void RecordRtasModule(RtasModuleHandle module);

// The graphics layer's part, one per platform: Windows records the module whose "PNG"
// resources hold the images (IPlugRTASModuleWin32.cpp); elsewhere the images are built into
// the library and nothing is recorded (IPlugRTASModulePosix.cpp).
void RecordRtasGraphicsModule(RtasModuleHandle module);
