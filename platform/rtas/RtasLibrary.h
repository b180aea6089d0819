// The library's side of loading a deliverable: the load path, the open and close procedures
// it hands to the host's DAE library, and what it keeps meanwhile (the module handle, the
// resource-file path, the plug-in group).
//
// Load: the module handle is recorded; the procedure "SetPlugInOpenAndCloseProcs" is looked
// up by name in the "DAE.DLL" that the host has already loaded (none is ever loaded here) and
// handed the open and close procedures; where that library or the procedure is missing, the
// open procedure runs at once and the load fails when it reports an error.
// First open: the resource-file path becomes the module's own path with ".rsr" appended, and
// the deliverable's NewPlugIn makes the group (see RtasEntryPoints.h). Later opens only count.
// Last close: the group is deleted.
//
// Threads: the host loads, opens and closes on one thread; nothing here is locked.
#pragma once

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/RtasPlatform.h"

#include <cstdint>
#include <string>

inline constexpr const char* kRtasHostLibrary = "DAE.DLL";
inline constexpr const char* kRtasSetOpenCloseProcsName = "SetPlugInOpenAndCloseProcs";
inline constexpr const char* kRtasResourceFileSuffix = ".rsr";
// The error code of an open that could not get the memory it needs.
inline constexpr int32_t kRtasOutOfMemory = -7003;

// The open and close procedures (C calling convention): 0 for success, an error code otherwise.
using RtasOpenCloseProc = int32_t (*)();
// The DAE library's procedure that takes them.
using RtasSetOpenCloseProcs = void (*)(RtasOpenCloseProc open, RtasOpenCloseProc close);

// The load path, run when the module is loaded. False when the load must fail.
bool RtasLibraryLoad(RtasModuleHandle module);
// Run when the module is unloaded: closes the open that the load ran itself (no DAE library),
// so the group goes with the module.
void RtasLibraryUnload();

// The open and close procedures (exported as WinPlugInOpen and WinPlugInClose).
int32_t RtasPlugInOpen();
int32_t RtasPlugInClose();

// What the library keeps.
RtasModuleHandle RtasModule();
const std::string& RtasResourceFilePath();
int RtasOpenCount();
// The plug-in group: set by NewPlugIn, deleted at the last close. Null before the first open.
CEffectGroup* RtasGroup();
void SetRtasGroup(CEffectGroup* group);
