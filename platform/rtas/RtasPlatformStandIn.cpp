#include "platform/rtas/RtasPlatformStandIn.h"

namespace {
const RtasPlatformStandIn* installed = nullptr;
}

void InstallRtasPlatformStandIn(const RtasPlatformStandIn* standIn) { installed = standIn; }

std::string RtasModuleFileName(RtasModuleHandle module)
{
    return installed && installed->moduleFileName ? installed->moduleFileName(module) : std::string();
}

RtasProc RtasFindLoadedLibraryProc(const char* library, const char* procName)
{
    return installed && installed->findLoadedLibraryProc ? installed->findLoadedLibraryProc(library, procName)
                                                         : nullptr;
}
