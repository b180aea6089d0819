// The Windows module (DLL) of the plug-in: the library's DllMain records its handle when the
// library is loaded, and the graphics layer loads the editor's images from its resources.
// A program that links the graphics layer directly (the tests) records nothing and gets its
// own executable's module.
//
// Threads: recorded under the loader lock before any other code of the module runs; read-only
// afterwards.
#pragma once

#include <windows.h>

void RecordPluginModule(HMODULE module);
HMODULE PluginModule();
