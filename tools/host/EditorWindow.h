// The host's editor window, one per platform, chosen by the build: a top-level X11 window with
// the host's run loop on Linux (EditorWindowX11.h), a top-level Win32 window with the thread's
// message loop on Windows (EditorWindowWin.h). Both offer the same calls to the editor
// commands: construction from a controller and a title, Width, Height, View, Run,
// RunUntilClosed and Capture.
#pragma once

#if defined(_WIN32)
#include "tools/host/EditorWindowWin.h"
#else
#include "tools/host/EditorWindowX11.h"
#endif
