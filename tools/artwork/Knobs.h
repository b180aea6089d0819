// Rotary knob filmstrips: a shaded cap on a metal skirt inside a printed tick
// ring; only the pointer turns, by the same angle from frame to frame, from
// -135 degrees (frame 0) to +135 degrees (last frame).
#pragma once

#include <cairo.h>

namespace art {

enum class KnobStyle { Black, Purple, Green, Blue, Yellow };

// Pointer angle of a frame in degrees, clockwise from twelve o'clock.
double KnobAngleDeg(int frame, int frames);
void DrawKnobFrame(cairo_t* cr, int size, int frame, int frames, KnobStyle style);

} // namespace art
