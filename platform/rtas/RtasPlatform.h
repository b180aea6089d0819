// What the library's load path asks of the operating system, behind one small seam:
// the file of a loaded module, and a procedure of a library that the host has already loaded,
// found by name at run time (so the deliverable imports nothing from the host's libraries and
// loads where they are missing). One implementation per build:
//   Windows: RtasPlatformWin32.cpp (GetModuleFileName, GetModuleHandle, GetProcAddress).
//   Linux test build: RtasPlatformStandIn.cpp, whose answers a test installs.
#pragma once

#include <string>

// A loaded module (the instance handle of a Windows DLL).
using RtasModuleHandle = void*;
// Any procedure, until it is cast to its real type.
using RtasProc = void (*)();

// The full path of the module's file; empty when it cannot be found.
std::string RtasModuleFileName(RtasModuleHandle module);
// The procedure procName of the library named library when the process has that library
// loaded already; null when it has not, or when the library lacks the procedure. Never loads
// a library: the load path runs under the loader lock, and a library searched for by name
// could be any file of that name on the search path.
RtasProc RtasFindLoadedLibraryProc(const char* library, const char* procName);
