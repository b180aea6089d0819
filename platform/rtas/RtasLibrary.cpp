/*
 * Keeps the module, resource path, open count and group as file-level state shared by the load
 * path, the counted open and close procedures and the descriptor's accessors. The first open
 * builds the group through NewPlugIn, which stores it with SetRtasGroup; the last close deletes
 * it.
 */
#include "platform/rtas/RtasLibrary.h"

#include "platform/rtas/RtasEntryPoints.h"

namespace {

RtasModuleHandle recordedModule = nullptr;
std::string resourceFilePath;
int openCount = 0;
// Set only when the load ran the open itself, so unload closes exactly that open.
bool openedByLoad = false;
CEffectGroup* group = nullptr;

void DeleteGroup()
{
    delete group;
    group = nullptr;
}

} // namespace

bool RtasLibraryLoad(RtasModuleHandle module)
{
    recordedModule = module;
    const auto setProcs = reinterpret_cast<RtasSetOpenCloseProcs>(
        RtasFindLoadedLibraryProc(kRtasHostLibrary, kRtasSetOpenCloseProcsName));
    if (setProcs) {
        setProcs(&WinPlugInOpen, &WinPlugInClose);
        return true;
    }
    if (WinPlugInOpen() != 0)
        return false;
    openedByLoad = true;
    return true;
}

void RtasLibraryUnload()
{
    if (openedByLoad) {
        openedByLoad = false;
        WinPlugInClose();
    }
}

int32_t RtasPlugInOpen()
{
    // Later opens only count: open, open, close leaves the count at 1 and the group alive.
    if (openCount > 0) {
        ++openCount;
        return 0;
    }
    try {
        resourceFilePath = RtasModuleFileName(recordedModule) + kRtasResourceFileSuffix;
    } catch (...) {
        return kRtasOutOfMemory;
    }
    const int32_t result = NewPlugIn();
    // A failing NewPlugIn may already have stored a group, so it is deleted and the count stays 0.
    if (result != 0) {
        DeleteGroup();
        return result;
    }
    openCount = 1;
    return 0;
}

int32_t RtasPlugInClose()
{
    // Extra closes are ignored, so the count never goes below 0.
    if (openCount == 0)
        return 0;
    if (--openCount == 0)
        DeleteGroup();
    return 0;
}

RtasModuleHandle RtasModule() { return recordedModule; }
const std::string& RtasResourceFilePath() { return resourceFilePath; }
int RtasOpenCount() { return openCount; }
CEffectGroup* RtasGroup() { return group; }
void SetRtasGroup(CEffectGroup* newGroup) { group = newGroup; }

namespace {
CEffectGroup* CurrentGroup() { return group; }
const char* CurrentResourceFilePath() { return resourceFilePath.c_str(); }
const RtasRoutineDescriptor routineDescriptor = {RtasRoutineDescriptor::kVersion, &CurrentGroup,
                                                 &CurrentResourceFilePath};
} // namespace

TDL_RTAS_EXPORT int32_t WinPlugInOpen() { return RtasPlugInOpen(); }
TDL_RTAS_EXPORT int32_t WinPlugInClose() { return RtasPlugInClose(); }
TDL_RTAS_EXPORT const RtasRoutineDescriptor* _PI_GetRoutineDescriptor() { return &routineDescriptor; }
