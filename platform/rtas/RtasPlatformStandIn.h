// The Linux test build's stand-in for the operating system behind RtasPlatform.h: a test
// installs the answers, and the library's load path runs natively. Without one installed,
// every module has an empty path and every procedure is missing.
#pragma once

#include "platform/rtas/RtasPlatform.h"

struct RtasPlatformStandIn {
    std::string (*moduleFileName)(RtasModuleHandle module) = nullptr;
    RtasProc (*findLoadedLibraryProc)(const char* library, const char* procName) = nullptr;
};

// Installs standIn (kept by pointer; null removes it). Test thread only.
void InstallRtasPlatformStandIn(const RtasPlatformStandIn* standIn);
