/*
 * Records each call the plug-in makes to the exported procedure-setting entry in one static record
 * that the test host reads back.
 */
#include "tests/rtas/dae_standin.h"

namespace {
StandInDaeRecord record;
}

extern "C" __declspec(dllexport) void SetPlugInOpenAndCloseProcs(RtasOpenCloseProc open, RtasOpenCloseProc close)
{
    ++record.calls;
    record.open = open;
    record.close = close;
}

extern "C" __declspec(dllexport) StandInDaeRecord* GetStandInDaeRecord() { return &record; }
