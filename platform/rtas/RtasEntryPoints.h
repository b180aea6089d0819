// The RTAS deliverable's exports, undecorated C names:
//   NewPlugIn                  defined by the deliverable's binding: makes the plug-in group,
//                              keeps it through SetRtasGroup and sets it up; 0 or an error code.
//   WinPlugInOpen, WinPlugInClose   the library's open and close procedures.
//   _PI_GetRoutineDescriptor   the library's descriptor through which the host reaches the
//                              group after the open.
#pragma once

#include "platform/rtas/CEffectGroup.h"

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define TDL_RTAS_EXPORT extern "C" __declspec(dllexport)
#else
#define TDL_RTAS_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// What _PI_GetRoutineDescriptor hands the host.
struct RtasRoutineDescriptor {
    static constexpr int32_t kVersion = 1;
    int32_t version;
    // The plug-in group, or null while the library is not open.
    CEffectGroup* (*group)();
    // The plug-in's resource file (the module's path with ".rsr" appended) as a UTF-8 string;
    // empty before the first open.
    const char* (*resourceFilePath)();
};
// Hosts read the record by these offsets: 4-byte version, then one pointer each.
static_assert(offsetof(RtasRoutineDescriptor, group) == sizeof(void*));
static_assert(offsetof(RtasRoutineDescriptor, resourceFilePath) == 2 * sizeof(void*));
static_assert(sizeof(RtasRoutineDescriptor) == 3 * sizeof(void*));

TDL_RTAS_EXPORT int32_t NewPlugIn();
TDL_RTAS_EXPORT int32_t WinPlugInOpen();
TDL_RTAS_EXPORT int32_t WinPlugInClose();
TDL_RTAS_EXPORT const RtasRoutineDescriptor* _PI_GetRoutineDescriptor();
