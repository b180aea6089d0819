// What the library's load path asks of the operating system, behind one small seam:
// the file of a loaded module, and a procedure of another library found by name at run
// time (so the deliverable imports nothing from the host's libraries and loads where they
// are missing). One implementation per build:
//   Windows: RtasPlatformWin32.cpp (GetModuleFileName, LoadLibrary, GetProcAddress).
//   Linux test build: RtasPlatformStandIn.cpp, whose answers a test installs.
#pragma once

#include <string>

// A loaded module (the instance handle of a Windows DLL).
using RtasModuleHandle = void*;
// Any procedure, until it is cast to its real type.
using RtasProc = void (*)();

// The full path of the module's file; empty when it cannot be found.
std::string RtasModuleFileName(RtasModuleHandle module);
// The procedure procName of the library named library, loading the library when needed;
// null when the library or the procedure is missing. A library loaded only to find that the
// procedure is missing is let go again.
RtasProc RtasFindLibraryProc(const char* library, const char* procName);
