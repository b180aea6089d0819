#include "core/CreationLock.h"

#include <windows.h>

#include <cstdlib>

namespace {
INIT_ONCE created = INIT_ONCE_STATIC_INIT;
CRITICAL_SECTION section;

void DeleteSection() { DeleteCriticalSection(&section); }

BOOL CALLBACK CreateSection(PINIT_ONCE, PVOID, PVOID*)
{
    InitializeCriticalSection(&section);
    // The C runtime of a DLL runs these when the library is unloaded.
    std::atexit(DeleteSection);
    return TRUE;
}

CRITICAL_SECTION& TheLock()
{
    InitOnceExecuteOnce(&created, CreateSection, nullptr, nullptr);
    return section;
}
} // namespace

CreationLock::CreationLock() { EnterCriticalSection(&TheLock()); }

CreationLock::~CreationLock() { LeaveCriticalSection(&TheLock()); }
