// The tests' stand-in for the host's DAE library on Windows (DAE.DLL): it exports
// "SetPlugInOpenAndCloseProcs", which records what it receives, and "StandInDaeRecord",
// through which the test host reads that record.
#pragma once

#include "platform/rtas/RtasLibrary.h"

struct StandInDaeRecord {
    int calls = 0;
    RtasOpenCloseProc open = nullptr;
    RtasOpenCloseProc close = nullptr;
};

using StandInDaeRecordProc = StandInDaeRecord* (*)();
inline constexpr const char* kStandInDaeRecordName = "GetStandInDaeRecord";
