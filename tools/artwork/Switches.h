// Switch-like images: the two-state buttons of the main window, the module
// on/off and move buttons, the dynamics type selector and the fader handle.
#pragma once

#include "tools/artwork/Painter.h"

#include <cairo.h>

#include <string>

namespace art {

// Print on a two-state button: a large main word with an optional small line
// above it, and the colour of its LED when on.
struct ButtonFace {
    std::string main;
    std::string over;
    Colour led;
};

// Frame 0 is "off" (LED dark, print dimmed), frame 1 "on".
void DrawButtonFrame(cairo_t* cr, int frame, const ButtonFace& face);
void DrawModuleOnOff(cairo_t* cr);
void DrawModuleMove(cairo_t* cr);
// Frame i highlights row i of the four type names.
void DrawTypeSelectorFrame(cairo_t* cr, int frame);
void DrawFaderHandle(cairo_t* cr);

} // namespace art
