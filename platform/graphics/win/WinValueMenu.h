// The value menu as a Win32 pop-up menu: one item per entry of the graphics context's pending
// menu, the ticked entry checked. Editor thread only.
#pragma once

#include "platform/graphics/IValuePopups.h"

#include <windows.h>

// Shows the menu with its top-left corner at the screen point (x, y), owned by window, and
// waits for the user (TrackPopupMenu's modal loop, which goes on dispatching the thread's
// other messages). The chosen entry's index, or -1 when the menu was closed without a choice
// or could not be shown.
int TrackValueMenu(HWND window, const IValueMenu& menu, int x, int y);
