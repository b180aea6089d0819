#include "platform/rtas/RtasPlatformStandIn.h"

namespace {
const RtasPlatformStandIn* installed = nullptr;
}

void InstallRtasPlatformStandIn(const RtasPlatformStandIn* standIn) { installed = standIn; }

std::string RtasModuleFileName(RtasModuleHandle module)
{
    return installed && installed->moduleFileName ? installed->moduleFileName(module) : std::string();
}

RtasProc RtasFindLibraryProc(const char* library, const char* procName)
{
    return installed && installed->findLibraryProc ? installed->findLibraryProc(library, procName) : nullptr;
}
