// Helpers of the RTAS tests: an operating-system stand-in for the library's load path whose
// DAE library can be present or missing, and which records what it is handed; and a guard
// that leaves the library closed after a test.
#pragma once

#include "platform/rtas/RtasLibrary.h"
#include "platform/rtas/RtasPlatformStandIn.h"

#include <cstring>
#include <string>

namespace rtas_test {

inline constexpr const char* kModulePath = "/plugins/TarvixDuskline.dpm";

// What the stand-in DAE library's "SetPlugInOpenAndCloseProcs" received.
struct DaeRecord {
    bool present = true; // whether a loaded "DAE.DLL" offers the procedure
    int calls = 0;
    RtasOpenCloseProc open = nullptr;
    RtasOpenCloseProc close = nullptr;
    // Every lookup (kept without allocating, so lookups work while allocations are made to fail).
    int lookups = 0;
    const char* lastLibrary = nullptr;
    const char* lastProc = nullptr;
};

inline DaeRecord& Dae()
{
    static DaeRecord record;
    return record;
}

inline void StandInSetProcs(RtasOpenCloseProc open, RtasOpenCloseProc close)
{
    ++Dae().calls;
    Dae().open = open;
    Dae().close = close;
}

inline RtasProc StandInFindProc(const char* library, const char* procName)
{
    ++Dae().lookups;
    Dae().lastLibrary = library;
    Dae().lastProc = procName;
    if (Dae().present && std::strcmp(library, "DAE.DLL") == 0 && std::strcmp(procName, "SetPlugInOpenAndCloseProcs") == 0)
        return reinterpret_cast<RtasProc>(&StandInSetProcs);
    return nullptr;
}

inline std::string StandInModuleFileName(RtasModuleHandle) { return kModulePath; }

// Installs the stand-in with a fresh record for the test's life, and closes whatever the
// test left open, so the group never outlives it.
class StandInScope {
public:
    explicit StandInScope(bool daePresent = true)
    {
        Dae() = DaeRecord{};
        Dae().present = daePresent;
        standIn_.moduleFileName = &StandInModuleFileName;
        standIn_.findLoadedLibraryProc = &StandInFindProc;
        InstallRtasPlatformStandIn(&standIn_);
    }
    ~StandInScope()
    {
        RtasLibraryUnload();
        while (RtasOpenCount() > 0)
            RtasPlugInClose();
        InstallRtasPlatformStandIn(nullptr);
    }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

private:
    RtasPlatformStandIn standIn_;
};

} // namespace rtas_test
